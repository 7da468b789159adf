// Every button of the screens takes a fingertip's press on a phone: on an 800x360 screen a press
// within 22 CSS pixels of a button's centre (a 44-pixel square) reaches it, however small the
// button is drawn, unless it falls on another button's picture or nearer another button's centre
// (buttons closer than a fingertip share the space between them). The screens keep their buttons
// far enough apart that none shares: each button's whole fingertip square is its own. Checked in
// the real career map, its store, the kitchen's store and panels, and the shop screens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/store_panel.h"
#include "platform/widgets.h"
#include "play/dialogue_manager.h"
#include "tests/career_map_fixture.h"

namespace gv::testing {
namespace {

using K = InputEvent::Kind;
constexpr float kHalfFingertip = 22;  // CSS pixels of the phone, one each side of the centre

class ButtonPressAreaTest : public CareerMapTest {
protected:
    void SetUp() override { engine.camera().setScreen(800, 360); }

    Vec2 centre(const SceneObject& o) {
        const Camera cam = o.inScreenSpace() ? engine.camera().screenSpace() : engine.camera();
        return cam.worldToScreen(o.position());
    }
    Vec2 drawnSize(const SceneObject& o) {
        const Image* image = o.get<Image>();
        const Vec3 s = o.lossyScale();
        const float ppu = engine.camera().screenSpace().pixelsPerUnit();
        return {std::fabs(image->size.x * s.x) * ppu, std::fabs(image->size.y * s.y) * ppu};
    }
    std::string buttonAt(Vec2 p) {
        const ObjectRef hit = engine.screenButtonAt(p);
        return hit ? hit->name() : "";
    }
    // What a press at the point reaches: the screen's panels first, then the world's colliders
    // (the shop screens' goods and their Back, which the screens pick by name).
    std::string pressedAt(Vec2 p) {
        if (engine.screenSpaceAt(p)) return buttonAt(p);
        const auto hit = engine.picker().pickFirst(p);
        return hit && hit->object ? hit->object->name() : "";
    }
    void pressAt(Vec2 p) {
        push(K::PointerDown, p.x, p.y);
        frame();
        push(K::PointerUp, p.x, p.y);
        frame();
    }
    // Every screen button a press at its centre reaches (not one a panel covers), and with
    // `world`, every thing in the world a press at its centre picks.
    std::vector<SceneObject*> pressables(bool world = false) {
        std::vector<SceneObject*> out;
        for (const ObjectRef& r : engine.sceneOrder()) {
            SceneObject* o = r.get();
            if (!o || !o->activeInHierarchy()) continue;
            const bool onScreen = o->inScreenSpace() && o->get<Button>() && o->get<Image>();
            const bool inWorld = world && !o->inScreenSpace() && o->get<BoxCollider>();
            if ((onScreen || inWorld) && pressedAt(centre(*o)) == o->name()) out.push_back(o);
        }
        return out;
    }
    // A fingertip square around each one's centre, 44 pixels a side (less where the screen ends),
    // reaches it at every point: no neighbour, picture or panel takes a part of it. The message
    // gives the room it keeps along its centre lines and what takes the first point it loses.
    void expectFingertipRoom(const char* screen, bool world = false) {
        const std::vector<SceneObject*> targets = pressables(world);
        EXPECT_FALSE(targets.empty()) << screen;
        const Camera& cam = engine.camera();
        const float d = kHalfFingertip - 0.5f;
        auto onScreen = [&](Vec2 p) {
            return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(cam.screenWidth()) &&
                   p.y < static_cast<float>(cam.screenHeight());
        };
        for (SceneObject* b : targets) {
            const Vec2 c = centre(*b);
            // How far from the centre a press still reaches it, along a line.
            auto reach = [&](float dx, float dy) {
                float kept = 0;
                for (float t = 0.5f; t <= d; t += 0.5f) {
                    const Vec2 p{c.x + dx * t, c.y + dy * t};
                    if (onScreen(p) && pressedAt(p) != b->name()) break;
                    kept = t;
                }
                return kept;
            };
            std::string taker;
            Vec2 lost{};
            for (float y = -d; y <= d && taker.empty(); y += 1)
                for (float x = -d; x <= d && taker.empty(); x += 1)
                    if (const Vec2 p{c.x + x, c.y + y}; onScreen(p))
                        if (const std::string got = pressedAt(p); got != b->name()) {
                            taker = got.empty() ? "nothing" : "'" + got + "'";
                            lost = p;
                        }
            EXPECT_TRUE(taker.empty())
                << screen << ": " << b->name() << " takes presses "
                << reach(-1, 0) + reach(1, 0) + 1 << " x " << reach(0, -1) + reach(0, 1) + 1
                << " px around its centre, less than a fingertip; " << taker << " takes "
                << std::lround(lost.x) << ", " << std::lround(lost.y);
        }
    }
};

// The smallest of them: each is drawn less than a fingertip high, and a press just above or
// below its picture does what a press on it does; a press beyond the fingertip does not.
TEST_F(ButtonPressAreaTest, TheMapsBackTheStoresCloseAndItsTabsTakeAFingertipsPress) {
    store.writeInt(keys::kStoreUnlocked, 1);
    openMap(20);
    StorePanel* inapp = nullptr;
    const struct {
        const char* name;
        std::function<bool()> done;  // what a press on it does
    } cases[] = {
        {"StoreButton", [&] { return active("Store"); }},
        {"GemsTab", [&] { return inapp->tab() == "gems"; }},
        {"BoostTab", [&] { return inapp->tab() == "boosts"; }},
        {"CoinsTab", [&] { return inapp->tab() == "coins"; }},
        {"StoreClose", [&] { return !active("Store"); }},
        {"BackButton", [&] { return !map->canTapLevels(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name == std::string("BackButton") && active("StarterPack")) tap("StarterPackClose");
        SceneObject* b = engine.find(c.name).get();
        ASSERT_NE(b, nullptr);
        const Vec2 drawn = drawnSize(*b);
        ASSERT_LT(drawn.y, 2 * kHalfFingertip) << "drawn " << drawn.x << " x " << drawn.y;
        const Vec2 at = centre(*b);
        const float beyondPicture = drawn.y / 2 + 3;
        ASSERT_LT(beyondPicture, kHalfFingertip);
        EXPECT_NE(buttonAt({at.x, at.y + kHalfFingertip + 2}), c.name) << "beyond the fingertip";
        EXPECT_EQ(buttonAt({at.x, at.y - beyondPicture}), c.name) << "just above the picture";
        pressAt({at.x, at.y + beyondPicture});
        inapp = StorePanel::instance;
        EXPECT_TRUE(c.done()) << "a press just below the picture did nothing";
    }
}

TEST_F(ButtonPressAreaTest, EveryButtonOfTheMapAndItsStoreTakesAFingertipsPress) {
    store.writeInt(keys::kStoreUnlocked, 1);
    openMap(20);
    expectFingertipRoom("the map");
    tap("StoreButton");
    for (const char* tab : {"CoinsTab", "GemsTab", "BoostTab"}) {
        tap(tab);
        expectFingertipRoom(tab);
    }
    // The store's pop-ups, each alone over the map.
    tap("StoreClose");
    ASSERT_TRUE(active("StarterPack"));
    expectFingertipRoom("StarterPack");
    tap("StarterPackClose");
    StorePanel& inapp = *StorePanel::instance;
    inapp.SpecialOffer->setActive(true);
    for (const ObjectRef& popUp : {inapp.SpecialOffer->findChild("UnlockAllOffer"),
                                   inapp.SpecialOffer->findChild("UnlockLevelsOffer"),
                                   inapp.internetnotAvailable, inapp.VideoNotAvailable}) {
        ASSERT_TRUE(popUp);
        popUp->setActive(true);
        expectFingertipRoom(popUp->name().c_str());
        popUp->setActive(false);
    }
}

// The kitchen's store is laid out as the map's, over the kitchen and its panels.
TEST_F(ButtonPressAreaTest, EveryButtonOfTheKitchensStoreTakesAFingertipsPress) {
    start(KitchenTest::level(6));
    engine.findScript<DialogueManager>()->ShowStore();
    frame();
    for (const char* tab : {"CoinsTab", "GemsTab", "BoostTab"}) {
        tap(tab);
        expectFingertipRoom(tab);
    }
}

// The coin pack screen's packs and its pack panel, and the kitchen shop: their goods and Back
// are things in the world, which take presses on their pictures only.
TEST_F(ButtonPressAreaTest, EveryButtonOfTheShopScreensAndThePackPanelTakesAFingertipsPress) {
    engine.loadScene("CoinPackScene");
    frame();
    expectFingertipRoom("CoinPackScene", true);
    tap("MorePacks");
    for (const char* tab : {"PacksCoinsTab", "PacksGemsTab", "PacksBoostTab"}) {
        tap(tab);
        expectFingertipRoom(tab);
    }
    engine.loadScene("ShopScene");
    frame();
    expectFingertipRoom("ShopScene", true);
}

TEST_F(ButtonPressAreaTest, EveryButtonOfTheKitchensPanelsTakesAFingertipsPress) {
    start(KitchenTest::level(1));
    for (ObjectRef panel : {controller->Failed, controller->Lost}) {
        panel->setActive(true);
        seconds(2);  // the panel has sprung open
        expectFingertipRoom(panel->name().c_str());
        panel->setActive(false);
    }
}

}  // namespace
}  // namespace gv::testing
