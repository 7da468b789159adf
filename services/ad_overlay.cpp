/*
 * Draws advertisements inside the scene: banner strips, one full-screen ad with a countdown, a
 * mediation test suite screen and two short notices. `build` makes everything but the strips once;
 * strips are made by `setBanner` when first needed. `presentFullScreen` records the ad in
 * `shown_`, `onFrame` runs its countdown from there, and `dismissFullScreen` clears it, a handle
 * of 0 meaning that no ad is up. Presses and the countdown's end are reported to `network` if one
 * is set. The full-screen ad and the test suite each become the engine's modal while open and must
 * release it when they close.
 */
#include "services/ad_overlay.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "services/local_ad_network.h"

namespace gv {

namespace {

// Screen space is the main camera's view: 10 units high, 16:9. Ad sizes come in the network's
// device-independent units, of which a ten-inch tablet held sideways is about 720 high.
constexpr float kHalfW = 8.8889f, kHalfH = 5;
// One dp is 10 / 720, about 0.0139 units, so a 320 by 50 banner is drawn about 4.44 by 0.69.
constexpr float kUnitsPerDp = 2 * kHalfH / 720;

SceneObject& child(Engine& e, const char* name, ObjectRef parent, Vec3 at) {
    SceneObject& o = e.create(name, parent);
    o.setLocalPosition(at);
    return o;
}

Image& addImage(SceneObject& o, Vec2 size, Color color) {
    Image& i = o.add<Image>();
    i.size = size;
    i.color = color;
    return i;
}

Text& addText(SceneObject& o, Vec2 box, float font, const std::string& text,
              Color color = Color::white()) {
    Text& t = o.add<Text>();
    t.size = box;
    t.fontSize = font;
    t.text = text;
    t.color = color;
    return t;
}

SceneObject& labelledButton(Engine& e, const char* name, ObjectRef parent, Vec3 at, Vec2 size,
                            Color color, const std::string& label, ComponentRef<Text>* text) {
    SceneObject& b = child(e, name, parent, at);
    addImage(b, size, color);
    b.add<Button>();
    SceneObject& l = child(e, (std::string(name) + "Label").c_str(), b.ref(), {});
    Text& t = addText(l, size, size.y * 0.5f, label);
    if (text) *text = ComponentRef<Text>(&t);
    return b;
}

SceneObject& notice(Engine& e, const char* name, ObjectRef parent, const std::string& line) {
    SceneObject& n = child(e, name, parent, {0, 0, 0});
    addImage(n, {8, 2.4f}, Color::rgb(0x2d3436, 0.95f));
    SceneObject& t = child(e, (std::string(name) + "Text").c_str(), n.ref(), {0, 0.3f, 0});
    addText(t, {7.5f, 0.8f}, 0.5f, line);
    SceneObject& hint = child(e, (std::string(name) + "Hint").c_str(), n.ref(), {0, -0.6f, 0});
    addText(hint, {7.5f, 0.5f}, 0.3f, "Try again in a moment", Color::rgb(0xb2bec3));
    n.setActive(false);
    return n;
}

}  // namespace

AdOverlay& AdOverlay::build(Engine& e, SceneObject& root) {
    const ObjectRef r = root.ref();
    AdOverlay& o = root.add<AdOverlay>();
    // Children draw in order: banners under the notices, everything under a full-screen ad.
    o.banners = child(e, "AdBanners", r, {}).ref();
    o.internetNotice = notice(e, "InternetNotAvailable", r, "No internet connection").ref();
    o.videoNotice = notice(e, "VideoNotAvailable", r, "No video available right now").ref();

    SceneObject& screen = child(e, "AdScreen", r, {});
    // Wider than the 16:9 view, so a screen of another shape is covered to its edges too.
    addImage(screen, {8 * kHalfW, 2 * kHalfH}, Color::rgb(0x0b0b12));
    const ObjectRef s = screen.ref();
    o.screen = s;
    SceneObject& art = child(e, "AdArt", s, {0, 0.3f, 0});
    addImage(art, {9, 4.6f}, Color::rgb(0xe17055));
    SceneObject& artText = child(e, "AdArtText", art.ref(), {0, 0.4f, 0});
    addText(artText, {8.5f, 1}, 0.7f, "Grillvane Deluxe Kitchen");
    SceneObject& artSub = child(e, "AdArtSub", art.ref(), {0, -0.7f, 0});
    addText(artSub, {8.5f, 0.6f}, 0.4f, "Two grills, one chef. Play now!");
    SceneObject& t = child(e, "AdTitle", s, {0, 4.2f, 0});
    o.title = ComponentRef<Text>(&addText(t, {12, 0.6f}, 0.4f, "Advertisement"));
    SceneObject& c = child(e, "AdCountdown", s, {0, -3, 0});
    o.countdown = ComponentRef<Text>(&addText(c, {12, 0.6f}, 0.45f, ""));
    SceneObject& close = labelledButton(e, "AdClose", s, {kHalfW - 1.3f, kHalfH - 0.6f, 0},
                                        {2.2f, 0.8f}, Color::rgb(0x636e72), "Close", &o.closeLabel);
    o.closeButton = close.ref();
    screen.setActive(false);

    SceneObject& suite = child(e, "MediationTestSuite", r, {});
    addImage(suite, {8 * kHalfW, 2 * kHalfH}, Color::rgb(0x1e272e));
    SceneObject& suiteText = child(e, "MediationTestSuiteText", suite.ref(), {0, 0.5f, 0});
    o.testSuiteText = ComponentRef<Text>(&addText(suiteText, {16, 4}, 0.4f, ""));
    SceneObject& suiteClose = labelledButton(e, "TestSuiteClose", suite.ref(), {0, -3.5f, 0},
                                             {3, 0.8f}, Color::rgb(0x636e72), "Close", nullptr);
    o.testSuite = suite.ref();
    suite.setActive(false);
    // Each handler keeps a reference to the root and looks the overlay up again when pressed, so a
    // press after the root is gone does nothing instead of using a dead pointer.
    suiteClose.get<Button>()->onClick = [r] {
        if (SceneObject* root = r.get())
            if (AdOverlay* ov = root->get<AdOverlay>()) {
                if (SceneObject* ts = ov->testSuite.get()) ts->setActive(false);
                // The modal is released before the network is told, so a modal set in answer to
                // that call is not cleared again here.
                ov->engine().setModal({});
                if (ov->network) ov->network->testSuiteClosed();
            }
    };
    close.get<Button>()->onClick = [r] {
        if (SceneObject* root = r.get())
            if (AdOverlay* ov = root->get<AdOverlay>()) ov->closePressed();
    };
    // A press anywhere on a notice puts it away early. `noticeUp_` stays set until its time runs
    // out, when `onFrame` switches the already hidden notice off once more, which changes nothing.
    for (ObjectRef n : {o.internetNotice, o.videoNotice}) {
        n->add<Button>().onClick = [n] {
            if (SceneObject* p = n.get()) p->setActive(false);
        };
    }
    return o;
}

void AdOverlay::onCreate() {
    setDefaultStoreNotices(this);
}

// Withdraws the pointer that `onCreate` handed out, so that store code is not left calling a
// destroyed overlay.
void AdOverlay::onDestroy() {
    setDefaultStoreNotices(nullptr);
}

// Replaces whatever ad was up and restarts the clock. Resetting `ended_` matters: left true from
// the previous ad, it would keep this one's countdown from running or being reported.
void AdOverlay::presentFullScreen(const FullScreenAd& ad) {
    shown_ = ad;
    shownAt_ = time().realMicros;
    ended_ = false;
    const bool video = ad.format == AdFormat::RewardedVideo;
    if (Text* t = title.get()) t->text = video ? "Rewarded video" : "Advertisement";
    if (Text* l = closeLabel.get()) l->text = video ? "Skip" : "Close";
    // An interstitial can be closed once its countdown ends; a video can be skipped at once.
    if (SceneObject* c = closeButton.get()) c->setActive(video);
    if (SceneObject* s = screen.get()) {
        s->setActive(true);
        engine().setModal(screen);
    }
    // Sets the countdown text at once, so the previous ad's last line is not seen for a frame. An
    // ad of 0 seconds therefore ends within this call, and the network hears of it before
    // `presentFullScreen` returns.
    onFrame();
}

void AdOverlay::dismissFullScreen(AdHandle ad) {
    // A late call for an ad that has since been replaced must not close the one now on screen.
    if (ad != shown_.ad) return;
    shown_ = {};
    if (SceneObject* s = screen.get()) s->setActive(false);
    engine().setModal({});
}

// With a network the press is only reported, and the ad stays up until `dismissFullScreen` is
// called; without one the overlay closes the ad itself. The handle is copied first because
// `shown_` may be cleared during the call.
void AdOverlay::closePressed() {
    if (!shown_.ad) return;
    const AdHandle ad = shown_.ad;
    if (network)
        network->closePressed(ad);
    else
        dismissFullScreen(ad);
}

void AdOverlay::onFrame() {
    if (noticeUp_ && time().realMicros >= noticeUntil_) {
        if (SceneObject* n = noticeUp_.get()) n->setActive(false);
        noticeUp_ = {};
    }
    if (!shown_.ad) return;
    const double elapsed = (time().realMicros - shownAt_) * 1e-6;
    const bool video = shown_.format == AdFormat::RewardedVideo;
    // `ended_` lets this block run once for each ad. It turns a video's "Skip" into "Close", and
    // for an interstitial it is what brings up the close button.
    if (!ended_ && elapsed >= shown_.seconds) {
        ended_ = true;
        if (Text* l = closeLabel.get()) l->text = "Close";
        if (SceneObject* c = closeButton.get()) c->setActive(true);
        if (Text* t = countdown.get()) t->text = video ? "Reward earned" : "";
        // The network may dismiss the ad during this call, which is why `shown_.ad` is tested
        // again before the early close below.
        if (network) network->countdownEnded(shown_.ad);
    }
    if (!ended_)
        if (Text* t = countdown.get()) {
            // Rounding up keeps the count from reaching 0 while the ad still runs: of 5 seconds,
            // 0.2 elapsed shows 5 and 4.1 elapsed shows 1.
            const int left = static_cast<int>(std::ceil(shown_.seconds - elapsed));
            t->text = (video ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s";
        }
    // A viewer who skips closes the video before its end.
    if (shown_.ad && shown_.viewerClosesAfter > 0 && elapsed >= shown_.viewerClosesAfter)
        closePressed();
}

// The first call for a handle builds the strip; later calls only show or hide it, so a changed
// `place` has no effect until `removeBanner` has been called. A strip whose object is gone is
// built again.
void AdOverlay::setBanner(AdHandle ad, const std::string& unit, const BannerPlace& place,
                          bool visible) {
    ObjectRef& strip = bannerStrips_[ad];
    if (!strip.get()) {
        SceneObject& b = engine().create("AdBanner", banners);
        const Vec2 size{place.width * kUnitsPerDp, place.height * kUnitsPerDp};
        Vec3 at;
        if (place.anchored) {
            // Half the banner's height in from the edge: at 50 dp, y is about 4.65 at the top and
            // -4.65 at the bottom.
            const float y = kHalfH - size.y / 2;
            at = {0, place.anchor == BannerAnchor::Top ? y : -y, 0};
        } else {
            // Positions count right and down from the view's top-left corner, while the scene
            // places objects by their centre with y upwards. A 300 by 250 banner at 0, 0 is about
            // 4.17 by 3.47 units, so its centre lands near -6.81, 3.26.
            at = {-kHalfW + place.x * kUnitsPerDp + size.x / 2,
                  kHalfH - place.y * kUnitsPerDp - size.y / 2, 0};
        }
        b.setLocalPosition(at);
        addImage(b, size, Color::rgb(0xfdfdfd));
        // The layout follows from how the banner is placed, not from its size: a banner at a
        // position gets the tall layout whatever its shape.
        const bool rect = !place.anchored;
        // A coloured band, a badge and one line, as a network's house ad looks.
        SceneObject& band = engine().create("AdBannerBand", b.ref());
        band.setLocalPosition(rect ? Vec3{0, size.y * 0.2f, 0} : Vec3{});
        addImage(band,
                 rect ? Vec2{size.x * 0.92f, size.y * 0.45f} : Vec2{size.x * 0.98f, size.y * 0.84f},
                 Color::rgb(0xe17055))
            .raycastTarget = false;
        SceneObject& badge = engine().create("AdBannerBadge", b.ref());
        badge.setLocalPosition({-size.x / 2 + 0.3f, size.y / 2 - 0.15f, 0});
        // Neither the band nor the badge takes presses, so that they reach the button on the strip
        // itself.
        addImage(badge, {0.45f, 0.24f}, Color::rgb(0xfdcb6e)).raycastTarget = false;
        SceneObject& badgeText = engine().create("AdBannerBadgeText", badge.ref());
        addText(badgeText, {0.45f, 0.24f}, 0.18f, "Ad", Color::rgb(0x2d3436));
        // The rectangle's line is broken in two, so it fits its white part on any screen.
        SceneObject& text = engine().create("AdBannerText", b.ref());
        text.setLocalPosition(rect ? Vec3{0, -size.y * 0.25f, 0} : Vec3{});
        addText(text, {size.x * 0.9f, rect ? size.y * 0.4f : 0.5f}, rect ? 0.26f : 0.22f,
                rect ? "Grillvane Deluxe:\nplay now" : "Grillvane Deluxe - play now",
                rect ? Color::rgb(0x2d3436) : Color::white());
        const ObjectRef self = objectRef();
        b.add<Button>().onClick = [self, ad] {
            if (SceneObject* o = self.get())
                if (AdOverlay* ov = o->get<AdOverlay>(); ov && ov->network)
                    ov->network->bannerPressed(ad);
        };
        (void)unit;
        strip = b.ref();
    }
    // Runs for new and existing strips alike, so a banner first set with `visible` false is built
    // but stays hidden.
    strip->setActive(visible);
}

// Does nothing for an unknown handle. Erasing the entry lets a later `setBanner` with the same
// handle build a fresh strip at a new place.
void AdOverlay::removeBanner(AdHandle ad) {
    auto it = bannerStrips_.find(ad);
    if (it == bannerStrips_.end()) return;
    engine().destroy(it->second);
    bannerStrips_.erase(it);
}

bool AdOverlay::bannerVisible(AdHandle ad) const {
    auto it = bannerStrips_.find(ad);
    return it != bannerStrips_.end() && it->second.get() && it->second->activeSelf();
}

void AdOverlay::presentTestSuite(const std::string& appId) {
    if (Text* t = testSuiteText.get())
        t->text = "Mediation test suite\nApp " + appId + "\nAd network: Grillvane local network";
    if (SceneObject* s = testSuite.get()) {
        s->setActive(true);
        engine().setModal(testSuite);
    }
}

void AdOverlay::showNotice(ObjectRef n) {
    // The old notice is hidden before the new one is shown. In the other order, asking for the
    // notice that is already up would hide it; as it is, it stays up and its time starts again.
    if (SceneObject* up = noticeUp_.get()) up->setActive(false);
    if (SceneObject* o = n.get()) o->setActive(true);
    noticeUp_ = n;
    // Kept in microseconds to match `realMicros`: 2 seconds would add 2,000,000.
    noticeUntil_ = time().realMicros + static_cast<std::int64_t>(noticeSeconds * 1e6);
}

void AdOverlay::ShowInternetNotAvailable() {
    showNotice(internetNotice);
}

void AdOverlay::ShowVideoNotAvailable() {
    showNotice(videoNotice);
}

void AdOverlay::writeTrace(nlohmann::json& state) const {
    nlohmann::json screenState = nullptr;
    if (shown_.ad) {
        // Worked out afresh from the clock, so it goes below zero once the countdown is over; the
        // trace then gives 0. Otherwise it is rounded to hundredths, 3.456 becoming 3.46.
        const double left = shown_.seconds - (time().realMicros - shownAt_) * 1e-6;
        screenState = {
            {"format", shown_.format == AdFormat::RewardedVideo ? "rewardedVideo" : "interstitial"},
            {"secondsLeft", std::max(0.0, std::round(left * 100) / 100)}};
    }
    std::string up;
    if (SceneObject* n = noticeUp_.get()) up = n->name();
    state["adScreen"] = screenState;
    // Written as null, not as an empty string, when no notice is up, just as `adScreen` is null
    // without an ad.
    state["notice"] = up.empty() ? nlohmann::json() : nlohmann::json(up);
}

}  // namespace gv
