// The kitchen as a player sees it: drawn headless, sampled where the scene puts things.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "customers/customer_controller.h"
#include "effects/cooking_dial.h"
#include "kitchen/grill_controller.h"
#include "kitchen/side_request_mover.h"
#include "platform/draw_list_file.h"
#include "platform/sdl/sdl_backend.h"
#include "play/pause_manager.h"
#include "scenes/picture_list.h"
#include "tests/station_fixture.h"

namespace gv {
namespace {

using testing::KitchenTest;
using testing::StationTest;
namespace fs = std::filesystem;

int differing(const PngImage& a, const PngImage& b, Vec2 at, int radius, int tolerance = 0);

// Draws the kitchen of the fixture `Base` the way the window would.
template <class Base>
class Rendered : public Base {
protected:
    using Base::engine;

    fs::path png =
        fs::temp_directory_path() / ("grillvane-render-" + std::to_string(::getpid()) + ".png");
    ~Rendered() override { fs::remove(png); }

    PngImage draw() {
        DrawList frame;
        engine.buildDrawList(frame);
        std::string error;
        EXPECT_TRUE(renderFrameToPng(frame, engine.assetsDir(), {}, png.string(), error)) << error;
        PngImage image;
        EXPECT_TRUE(readPng(png.string(), image, error)) << error;
        return image;
    }
    Vec2 screenOf(const SceneObject& o) {
        const Camera cam = o.inScreenSpace() ? engine.camera().screenSpace() : engine.camera();
        return cam.worldToScreen(o.position());
    }
    // How many of the pixels around `at` change when `object` is hidden.
    int changedAround(SceneObject& object, Vec2 at, int radius = 6) {
        const PngImage shown = draw();
        object.setActive(false);
        const PngImage hidden = draw();
        object.setActive(true);
        return differing(shown, hidden, at, radius);
    }
    // The frame with `object` shrunk out of sight: unlike deactivating it, this leaves its
    // scripts and routines running (a customer keeps walking, a product keeps flying).
    PngImage drawWithout(std::initializer_list<SceneObject*> objects) {
        std::vector<Vec3> scales;
        for (SceneObject* o : objects) {
            scales.push_back(o->localScale());
            o->setLocalScale({0, 0, 0});
        }
        PngImage image = draw();
        auto scale = scales.begin();
        for (SceneObject* o : objects)
            o->setLocalScale(*scale++);
        return image;
    }
};

// The pixels around `at` (every third one in a square of `radius`) whose colours in `a` and `b`
// differ by more than `tolerance` in some channel.
int differing(const PngImage& a, const PngImage& b, Vec2 at, int radius, int tolerance) {
    int count = 0;
    for (int dy = -radius; dy <= radius; dy += 3)
        for (int dx = -radius; dx <= radius; dx += 3) {
            const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
            const std::uint32_t p = a.at(x, y), q = b.at(x, y);
            for (int shift = 8; shift < 32; shift += 8)
                if (std::abs(static_cast<int>(p >> shift & 0xff) -
                             static_cast<int>(q >> shift & 0xff)) > tolerance) {
                    ++count;
                    break;
                }
        }
    return count;
}
using KitchenRenderTest = Rendered<KitchenTest>;

TEST_F(KitchenRenderTest, StationsACustomerAndTheGoalTextsAreDrawnWhereTheSceneHasThem) {
    start(level(1));
    CustomerController* seated = nullptr;
    for (int i = 0; i < 50 * 20 && !seated; ++i) {
        frame();
        for (const ObjectRef& r : engine.findAllWithTag("customer"))
            if (auto* c = r->get<CustomerController>(); c->isOnSeat) seated = c;
    }
    ASSERT_NE(seated, nullptr);
    const PngImage image = draw();
    ASSERT_EQ(image.width, engine.camera().screenWidth());

    const char* objects[] = {"BurgerGrill1", "BurgerPlate1", "BunCan",
                             "PattyCan",     "TrashBin",     "PauseBtn"};
    for (const char* name : objects) {
        SceneObject& o = *engine.find(name);
        EXPECT_GT(changedAround(o, screenOf(o)), 10) << name << " is not drawn where it stands";
    }
    SceneObject& customer = seated->object();
    EXPECT_GT(changedAround(customer, screenOf(customer), 12), 20) << "the seated customer";
    // The customers goal text shows its count.
    SceneObject& goal = *engine.find("CustomersBarText");
    ASSERT_FALSE(goal.get<Text>()->text.empty());
    EXPECT_GT(changedAround(goal, screenOf(goal), 9), 3) << "the customers goal text";
    // Nothing is drawn from a picture that failed to load.
    EXPECT_TRUE(failedPictures().empty()) << failedPictures().front();
}

TEST_F(KitchenRenderTest, APanelHidesWhatItCoversAndDimsTheRest) {
    start(level(1));
    frame();
    SceneObject& covered = *engine.find("HotDogGrill1");  // under the board
    SceneObject& beside = *engine.find("BunCan");         // outside it
    const Vec2 under = screenOf(covered), aside = screenOf(beside);
    const std::uint32_t before = draw().at(static_cast<int>(aside.x), static_cast<int>(aside.y));
    controller->Failed->setActive(true);
    EXPECT_EQ(changedAround(covered, under, 12), 0) << "the grill shows through the board";
    const PngImage shown = draw();
    // The board's own wood, not the kitchen's dark grill.
    const std::uint32_t board = shown.at(static_cast<int>(under.x), static_cast<int>(under.y));
    EXPECT_GT((board >> 24) & 0xff, 0x80u);
    // Outside the board the kitchen shows, darker.
    const std::uint32_t dimmed = shown.at(static_cast<int>(aside.x), static_cast<int>(aside.y));
    auto brightness = [](std::uint32_t p) {
        return (p >> 24 & 0xff) + (p >> 16 & 0xff) + (p >> 8 & 0xff);
    };
    EXPECT_LT(brightness(dimmed), brightness(before) * 0.7);
    EXPECT_GT(brightness(dimmed), 0u);
}

TEST_F(KitchenRenderTest, ThePauseDimsTheBarsWithTheKitchenAndKeepsItsButtonsOnTop) {
    start(level(1));
    frame();
    // The mean brightness of the square of `radius` around `at`.
    const auto brightness = [](const PngImage& image, Vec2 at, int radius) {
        double sum = 0;
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx, ++n) {
                const std::uint32_t p =
                    image.at(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                sum += (p >> 24 & 0xff) + (p >> 16 & 0xff) + (p >> 8 & 0xff);
            }
        return sum / n;
    };
    const char* bars[] = {"CustomersBarText", "CustomersBarLabel", "MoneyBarText", "MissionText"};
    // A served customer's thanks, made from its customer's template where a customer's would
    // rise, in front of the whole kitchen.
    const auto* controller = engine.findScript<MainGameController>();
    ASSERT_FALSE(controller->customers.empty());
    SceneObject* thanksTemplate =
        controller->customers.front()->get<CustomerController>()->money3dText.get();
    ASSERT_NE(thanksTemplate, nullptr);
    SceneObject& thanks = engine.instantiate(*thanksTemplate, {}, Vec3{-5.2f, 3.4f, -80});
    frame();
    const PngImage playing = draw();
    engine.findScript<PauseManager>()->PauseGame();
    frame(20);
    const PngImage paused = draw();
    for (const char* name : bars) {
        SceneObject& o = *engine.find(name);
        ASSERT_TRUE(o.inScreenSpace()) << name;
        const Vec2 at = screenOf(o);
        EXPECT_LT(brightness(paused, at, 8), brightness(playing, at, 8) * 0.7)
            << name << " is drawn over the pause panel's dimming";
    }
    // The words' own pixels: the brightest around them.
    const auto brightest = [](const PngImage& image, Vec2 at, int radius) {
        std::uint32_t best = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const std::uint32_t p =
                    image.at(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                best = std::max(best, (p >> 24 & 0xff) + (p >> 16 & 0xff) + (p >> 8 & 0xff));
            }
        return best;
    };
    const Vec2 said = screenOf(thanks);
    EXPECT_LT(brightest(paused, said, 12), brightest(playing, said, 12) * 0.7)
        << "a customer's thanks are drawn over the pause panel's dimming";
    const Vec2 kitchen = screenOf(*engine.find("BunCan"));
    EXPECT_LT(brightness(paused, kitchen, 8), brightness(playing, kitchen, 8) * 0.7);
    // The panel's buttons are drawn over the dimming, and take presses.
    for (const char* name : {"Btn-Resume", "Btn-ResumeLabel", "Btn-Restart"}) {
        SceneObject& o = *engine.find(name);
        EXPECT_GT(changedAround(o, screenOf(o), 12), 10) << name << " is not drawn on top";
    }
    const Vec2 resume = screenOf(*engine.find("Btn-Resume"));
    push(InputEvent::Kind::PointerDown, resume.x, resume.y);
    frame();
    push(InputEvent::Kind::PointerUp, resume.x, resume.y);
    frame();
    EXPECT_EQ(engine.time().timeScale, 1.f);
    EXPECT_FALSE(engine.find("PausePanel"));
    // Playing again, the bars are drawn as bright as before the pause.
    const Vec2 bar = screenOf(*engine.find("CustomersBarLabel"));
    EXPECT_NEAR(brightness(draw(), bar, 8), brightness(playing, bar, 8), 1);
}

TEST_F(KitchenRenderTest, ABusyLevelDrawnOverItsCachedBackgroundLooksTheSameAsDrawnWhole) {
    start(level(20));
    auto seated = [this] {
        int n = 0;
        for (const ObjectRef& r : engine.findAllWithTag("customer"))
            n += r->get<CustomerController>()->isOnSeat;
        return n;
    };
    for (int i = 0; i < 50 * 60 && seated() < 2; ++i)
        frame();
    ASSERT_GE(seated(), 2);
    // A window draws frame after frame with one drawer; the last of these comes partly from the
    // background the steady leading items were drawn into.
    std::vector<StoredDrawList> played;
    for (int i = 0; i < 8; ++i) {
        frame();
        DrawList list;
        engine.buildDrawList(list);
        played.push_back(storedCopy(list));
    }
    std::vector<const DrawList*> frames;
    for (const StoredDrawList& f : played)
        frames.push_back(&f.frame);
    std::string error;
    std::size_t fromBackground = 0;
    ASSERT_TRUE(
        renderFramesToPng(frames, engine.assetsDir(), {}, png.string(), error, &fromBackground))
        << error;
    PngImage cached, whole;
    ASSERT_TRUE(readPng(png.string(), cached, error)) << error;
    EXPECT_GE(fromBackground, 4u) << "the clear, wall, floor and counter at least";
    EXPECT_LT(fromBackground, frames.back()->items.size()) << "customers wait, so items change";
    ASSERT_TRUE(renderFrameToPng(*frames.back(), engine.assetsDir(), {}, png.string(), error))
        << error;
    ASSERT_TRUE(readPng(png.string(), whole, error)) << error;
    ASSERT_EQ(cached.pixels.size(), whole.pixels.size());
    std::size_t differ = 0;
    for (std::size_t i = 0; i < whole.pixels.size(); ++i)
        differ += cached.pixels[i] != whole.pixels[i];
    EXPECT_EQ(differ, 0u);
}

TEST_F(KitchenRenderTest, ABurntItemSmokesAndTheDialThrobsBeforeItBurns) {
    start(level(1));
    frame();
    SceneObject& grill = *engine.find("BurgerGrill1");
    auto* gc = grill.get<GrillController>();
    SceneObject& dial = *grill.findChild("Dial");
    dial.setActive(true);
    dial.get<CookingDial>()->Change = true;  // the burn phase
    float biggest = 1;
    for (int i = 0; i < 50; ++i) {
        frame();
        biggest = std::max(biggest, dial.localScale().x);
    }
    EXPECT_GT(biggest, 1.1f) << "the dial does not throb in its burn phase";
    gc->isOverburned = true;
    frame(10);
    SceneObject& smoke = *grill.findChild("Smoke");
    ASSERT_TRUE(smoke.activeSelf());
    EXPECT_GT(changedAround(smoke, screenOf(grill) + Vec2{0, -40}, 15), 5) << "no smoke shows";
    EXPECT_EQ(dial.localScale().x, 1.f);  // burnt: the warning is over
    gc->isOverburned = false;
    frame();
    EXPECT_FALSE(smoke.activeSelf());
}

TEST_F(KitchenRenderTest, ASideProductsOrderIconIsItsPictureNotABlockOfItsColourAndReadsAtAGlance) {
    engine.random().seed(4);
    start(level(13));
    // Customers order sides; an order icon's fill child is filled to the top.
    CustomerController* withSide = nullptr;
    for (int i = 0; i < 50 * 120 && !withSide; ++i) {
        frame();
        for (const ObjectRef& r : engine.findAllWithTag("customer"))
            if (auto* c = r->get<CustomerController>(); c->isOnSeat && !c->sideReq.empty())
                withSide = c;
    }
    ASSERT_NE(withSide, nullptr);
    for (const ObjectRef& icon : withSide->sideReq) {
        SceneObject* fill = icon->child(0).get();
        ASSERT_NE(fill, nullptr);
        const Image& img = *fill->get<Image>();
        EXPECT_EQ(img.fillAmount, 1.f);
        // Drawn only when it is a picture of its own (a cup's fill); else it stays clear.
        EXPECT_TRUE(!img.picture.empty() || img.color.a == 0) << icon->name();
    }
    // Each side icon is drawn about as tall as a burger's icon (0.58 units), all of it above the
    // bubble's lower edge.
    const float ppu = engine.camera().pixelsPerUnit();
    const PngImage all = draw();
    for (const ObjectRef& icon : withSide->sideReq) {
        const PngImage without = drawWithout({icon.get()});
        const Vec2 at = screenOf(*icon);
        // The bubble's outline below the icon: the first dark pixel down from its middle.
        int bodyBottom = static_cast<int>(at.y);
        const auto dark = [](std::uint32_t p) { return (p >> 24 & 0xff) < 0x80; };
        while (bodyBottom < without.height - 1 &&
               !dark(without.at(static_cast<int>(at.x), bodyBottom)))
            ++bodyBottom;
        int top = 100000, bottom = -1;
        for (int y = static_cast<int>(at.y - ppu); y <= static_cast<int>(at.y + ppu); ++y)
            for (int dx = -4; dx <= 4; dx += 4)
                if (differing(all, without, {at.x + static_cast<float>(dx), static_cast<float>(y)},
                              0, 30)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GE(static_cast<float>(bottom - top), 0.48f * ppu) << icon->name() << " is small";
        EXPECT_LT(bottom, bodyBottom - 1) << icon->name() << " hangs out of its bubble";
    }
}

TEST_F(KitchenRenderTest, DispensersAreLabelledInAPlayersWords) {
    start(level(20));
    frame();
    EXPECT_EQ(
        engine.find("HotDogBunCan")->findChild("HotDogBun")->findChild("Label")->get<Text>()->text,
        "Hot dog bun");
    EXPECT_EQ(
        engine.find("RawChipsCan")->findChild("RawChips")->findChild("Label")->get<Text>()->text,
        "Chips");
}

// Is the pixel a bar (the frame's clear colour) or the bare play area, not the kitchen?
bool bare(const PngImage& image, int x, int y) {
    const std::uint32_t rgb = image.at(x, y) >> 8;
    return rgb == 0x000000 || rgb == 0x1f1f24;
}

TEST_F(KitchenRenderTest, ALetterboxedScreenKeepsTheWholeKitchenAndBlackBars) {
    start(level(1));
    frame();
    engine.camera().fillScreen = false;
    // A window and the whole of a 16:10 screen: the design fits each, bars fill the rest.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1200}}) {
        engine.camera().setScreen(w, h);
        const PngImage image = draw();
        ASSERT_EQ(image.width, w);
        ASSERT_EQ(image.height, h);
        const int top = static_cast<int>(engine.camera().viewportY());
        EXPECT_EQ(top, (h - w * 9 / 16) / 2);
        // The top bar and the pause button lie wholly on the screen and are drawn.
        for (const char* name : {"MoneyBar", "CustomersBar", "PauseBtn"}) {
            SceneObject& o = *engine.find(name);
            const Vec2 at = screenOf(o);
            EXPECT_GT(at.y, top + 10) << name << " at " << w << "x" << h;
            EXPECT_GT(changedAround(o, at), 5) << name << " at " << w << "x" << h;
        }
        for (int x = 0; x < w; x += 97) {
            if (top > 0) {
                EXPECT_TRUE(bare(image, x, top / 2)) << x;
                EXPECT_TRUE(bare(image, x, h - 1 - top / 2)) << x;
            }
            EXPECT_FALSE(bare(image, x, h / 2)) << x;
        }
    }
}

TEST_F(KitchenRenderTest, APhoneShapedScreenIsFilledAndWhatCanBePressedStaysInTheDesign) {
    start(level(1));
    frame();
    for (auto [w, h] : {std::pair{1560, 720}, std::pair{960, 720}}) {  // 19.5:9 and 4:3
        engine.camera().setScreen(w, h);
        const PngImage image = draw();
        for (int y = 0; y < h; y += 37) {
            EXPECT_FALSE(bare(image, 1, y)) << w << "x" << h << " at y " << y;
            EXPECT_FALSE(bare(image, w - 2, y)) << w << "x" << h << " at y " << y;
        }
        for (int x = 0; x < w; x += 53) {
            EXPECT_FALSE(bare(image, x, 1)) << w << "x" << h << " at x " << x;
            EXPECT_FALSE(bare(image, x, h - 2)) << w << "x" << h << " at x " << x;
        }
        // A panel's dim reaches the corners too.
        controller->Failed->setActive(true);
        const PngImage dimmed = draw();
        EXPECT_LT(dimmed.at(1, 1) >> 24, image.at(1, 1) >> 24);
        controller->Failed->setActive(false);
        const Camera& cam = engine.camera();
        for (const SceneObject* o : engine.colliderObjects()) {
            const Vec2 at = screenOf(*o);
            EXPECT_GE(at.x, cam.viewportX()) << o->name();
            EXPECT_LE(at.x, cam.viewportX() + cam.viewportWidth()) << o->name();
            EXPECT_GE(at.y, cam.viewportY()) << o->name();
            EXPECT_LE(at.y, cam.viewportY() + cam.viewportHeight()) << o->name();
        }
    }
}

TEST_F(KitchenRenderTest, EveryPictureTheGameUsesCanBeDrawnAndABrokenOneIsNamed) {
    const std::vector<std::string> all = picturesInUse(testing::shippedData());
    EXPECT_GT(all.size(), 100u);
    EXPECT_TRUE(unreadablePictures(engine.assetsDir(), all).empty());
    // The start only reads each picture's root element; drawing them proves they decode.
    DrawList sheet;
    sheet.reset(640, 480);
    for (std::size_t i = 0; i < all.size(); ++i)
        sheet.items.push_back(
            {.center = {static_cast<float>(i % 20) * 32 + 16, static_cast<float>(i / 20) * 32 + 16},
             .size = {30, 30},
             .picture = &all[i]});
    std::string error;
    ASSERT_TRUE(renderFrameToPng(sheet, engine.assetsDir(), {}, png.string(), error)) << error;
    EXPECT_TRUE(failedPictures().empty()) << failedPictures().front();

    const fs::path dir =
        fs::temp_directory_path() / ("grillvane-bad-assets-" + std::to_string(::getpid()));
    fs::create_directories(dir / "pictures");
    std::ofstream(dir / "pictures" / "broken.svg") << "<svg this is not";
    std::ofstream(dir / "pictures" / "sizeless.svg") << "<svg xmlns=\"x\"><rect/></svg>";
    std::ofstream(dir / "pictures" / "text.svg") << "width=\"10\" height=\"10\"";
    std::ofstream(dir / "pictures" / "good.svg")
        << "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 "
           "4\"><rect width=\"8\" height=\"4\"/></svg>";
    const std::vector<std::string> bad = unreadablePictures(
        dir, {"pictures/broken.svg", "pictures/missing.svg", "pictures/sizeless.svg",
              "pictures/good.svg", "pictures/text.svg"});
    EXPECT_EQ(bad, (std::vector<std::string>{"pictures/broken.svg", "pictures/missing.svg",
                                             "pictures/sizeless.svg", "pictures/text.svg"}));
    fs::remove_all(dir);
}

// ---- customers walking past seated ones, products flying past other orders ----

class StationRenderTest : public Rendered<StationTest> {
protected:
    void SetUp() override {
        StationTest::SetUp();
        // The level's goals, shown over the kitchen at its start.
        if (ObjectRef goals = engine.find("TargetPanel")) goals->setActive(false);
    }
    // A customer walking in on its way to seat 3, `behind` units left of seat 1.
    SceneObject& walkingToSeat3(float behind) {
        const Vec3 seat1 = controller->seatPositions[1];
        SceneObject& walker = engine.instantiate(*controller->customers[1], controller->CustPar,
                                                 Vec3{seat1.x - behind, seat1.y, 0});
        auto* w = walker.get<CustomerController>();
        w->mySeat = 3;
        w->destination = controller->seatPositions[3];
        w->onSeatFreed = controller->seatFreer();
        return walker;
    }
    // A customer at seat 0 who orders a chips bag (among one item).
    CustomerController* bagOrderAtSeat0() {
        const auto& sides = testing::shippedData().sides;
        const auto bag = std::find_if(sides.begin(), sides.end(),
                                      [](const SideKind& k) { return k.name == "ChipsBag"; });
        if (bag == sides.end()) return nullptr;
        store.writeInt(keys::kAvailableSideProducts, 1);
        store.writeInt(std::string(keys::kCareerSideProductPrefix) + "0",
                       static_cast<int>(bag - sides.begin()));
        const Vec3 seat0 = controller->seatPositions[0];
        CustomerController* target = nullptr;
        for (int i = 0; i < 40 && !target; ++i) {
            SceneObject& c = engine.instantiate(*controller->customers[0], controller->CustPar,
                                                Vec3{seat0.x - 0.01f, seat0.y, 0});
            auto* cc = c.get<CustomerController>();
            if (!cc->isSideOrder) {
                engine.destroy(c.ref());
                continue;
            }
            cc->mySeat = 0;
            cc->destination = seat0;
            cc->onSeatFreed = controller->seatFreer();
            target = cc;
        }
        frame(2);
        return target && target->isOnSeat ? target : nullptr;
    }
    // Steps until `passer` reaches `body` on the screen, then looks where both pictures are
    // drawn: the passer must not be seen there.
    void expectPassesBehind(SceneObject& passer, SceneObject& body, const char* what) {
        for (int i = 0; i < 50 * 6 && passer.position().x < body.position().x - 0.1f; ++i)
            frame();
        ASSERT_NEAR(passer.position().x, body.position().x, 0.2f) << what << " never came by";
        const PngImage all = draw(), noPasser = drawWithout({&passer}),
                       noSeated = drawWithout({&body}), neither = drawWithout({&passer, &body});
        const Vec2 at = screenOf(body);
        int both = 0, over = 0;
        for (int y = static_cast<int>(at.y) - 80; y <= static_cast<int>(at.y) + 80; y += 2)
            for (int x = static_cast<int>(at.x) - 50; x <= static_cast<int>(at.x) + 50; x += 2) {
                const Vec2 p{static_cast<float>(x), static_cast<float>(y)};
                // Inside both pictures, clear of their outlines.
                if (differing(noPasser, neither, p, 3, 40) < 9 ||
                    differing(noSeated, neither, p, 3, 40) < 9)
                    continue;
                ++both;
                over += differing(all, noPasser, p, 0, 40);
            }
        EXPECT_GT(both, 300) << what << " does not pass the seated customer";
        EXPECT_EQ(over, 0) << what << " is drawn over the seated customer";
    }
};

// Where a seated customer is drawn, a customer walking in or out behind it changes no pixel: it
// passes behind, never over or through the seated one.
TEST_F(StationRenderTest, CustomersWalkingInOrOutPassBehindSeatedOnes) {
    CustomerController& seated = seat(1, {1, 2}, 25);
    SceneObject& body = seated.object();
    // One walks in from the left of seat 1 on its way to seat 3; one leaves seat 0 once its
    // patience has run out, walking off to the right.
    SceneObject& walker = walkingToSeat3(2.5f);
    expectPassesBehind(walker, body, "a customer walking in");
    engine.destroy(walker.ref());
    CustomerController& leaving = seat(0, {1, 2}, 0.05f);
    expectPassesBehind(leaving.object(), body, "a customer walking out");
    EXPECT_TRUE(leaving.isLeaving);
}

// A customer that has just been served, or has run out of patience, stands at its seat a moment
// before it walks off: one walking past then goes behind it, as behind any seated one.
TEST_F(StationRenderTest, ACustomerAboutToLeaveItsSeatStaysInFrontOfOneWalkingPast) {
    CustomerController& leaving = seat(1, {1, 2}, 0.05f);
    for (int i = 0; i < 10 && !leaving.isLeaving; ++i)
        frame();
    ASSERT_TRUE(leaving.isLeaving);
    const float standsAt = leaving.object().position().x;
    SceneObject& walker = walkingToSeat3(0.6f);
    expectPassesBehind(walker, leaving.object(), "a customer walking in");
    EXPECT_EQ(leaving.object().position().x, standsAt) << "it walked off meanwhile";
}

// A chips bag handed to the customer at one end of the counter flies across the order of the
// customer beside it: it passes under that bubble, and lands over its own customer's.
TEST_F(StationRenderTest, AFlyingProductPassesUnderOtherOrdersAndLandsOverItsOwn) {
    CustomerController& beside = seat(1, {1, 2}, 25);
    CustomerController* target = bagOrderAtSeat0();
    ASSERT_NE(target, nullptr);

    SceneObject& holder = *engine.find("ChipsBagHolder");
    const ObjectRef product = holder.child(holder.childCount() - 1);
    ASSERT_TRUE(product && product->get<SideRequestMover>());
    press(product);
    ASSERT_TRUE(product->get<SideRequestMover>()->GIVE);
    // Well inside a bubble's picture, clear of its outline and its tail.
    const auto deepIn = [](const CustomerController& c, Vec3 p) {
        const SceneObject& b = *c.requestBubble;
        const Vec2 size = b.get<Image>()->size;
        const Vec3 s = b.lossyScale(), at = b.position();
        return std::fabs(p.x - at.x) < 0.4f * size.x * s.x &&
               std::fabs(p.y - at.y) < 0.3f * size.y * s.y;
    };
    int under = 0, over = 0;
    for (int i = 0; i < 50 && product; ++i) {
        const Vec3 p = product->position();
        if (deepIn(beside, p) || deepIn(*target, p)) {
            const int shows =
                differing(draw(), drawWithout({product.get()}), screenOf(*product), 6, 20);
            if (deepIn(beside, p)) {
                ++under;
                EXPECT_EQ(shows, 0) << "the bag covers the order beside at " << p.x;
            } else {
                ++over;
                EXPECT_GT(shows, 5) << "the bag is hidden by its own order at " << p.x;
            }
        }
        frame();
    }
    EXPECT_GT(under, 0) << "the flight never crossed the order beside";
    EXPECT_GT(over, 0) << "the flight never reached its own order";
    EXPECT_EQ(target->SideFulfill, 1);
}

// The bag, three times the size of its order's icon in its holder, shrinks on its way and lands
// the size of that icon, so it covers no more of the bubble than the icon does.
TEST_F(StationRenderTest, AFlyingProductLandsTheSizeOfItsOrdersIcon) {
    CustomerController* target = bagOrderAtSeat0();
    ASSERT_NE(target, nullptr);
    ASSERT_FALSE(target->sideReq.empty());
    const SceneObject& icon = *target->sideReq.front();
    const auto drawn = [](const SceneObject& o) {
        const Vec3 s = o.lossyScale();
        const Vec2 size = o.get<Image>()->size;
        return Vec2{std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
    };
    SceneObject& holder = *engine.find("ChipsBagHolder");
    const ObjectRef product = holder.child(holder.childCount() - 1);
    ASSERT_TRUE(product && product->get<SideRequestMover>());
    const Vec2 before = drawn(*product);
    ASSERT_GT(before.y, 1.5f * drawn(icon).y) << "the bag in its holder is as small as its icon";
    press(product);
    ASSERT_TRUE(product->get<SideRequestMover>()->GIVE);
    // Followed to its last frame, once it has flown the most of its way.
    Vec2 landed = before;
    float progress = 0;
    for (int i = 0; i < 50 && product; ++i) {
        const Vec2 now = drawn(*product);
        EXPECT_LE(now.y, landed.y + 1e-4f) << "it grows again on its way";
        landed = now;
        progress = product->get<SideRequestMover>()->count;
        frame();
    }
    EXPECT_FALSE(product);
    ASSERT_GT(progress, 0.9f);
    const Vec2 want = drawn(icon);
    EXPECT_NEAR(landed.x, want.x, 0.1f * want.x);
    EXPECT_NEAR(landed.y, want.y, 0.1f * want.y);
}

// An order bubble is opaque: the wall behind it does not show through.
TEST_F(StationRenderTest, AnOrderBubbleHidesTheWallBehindIt) {
    CustomerController& c = seat(0, {1, 2}, 25);
    SceneObject& bubble = *c.requestBubble;
    SceneObject& wall = *engine.find("Wall");
    const PngImage shown = draw(), noWall = drawWithout({&wall});
    // Left of the bubble's icons, well inside its outline.
    const Vec2 at = screenOf(bubble);
    const float w = bubble.get<Image>()->size.x * engine.camera().pixelsPerUnit();
    const Vec2 inside{at.x + 0.3f * w, at.y - 8};
    EXPECT_EQ(differing(shown, noWall, inside, 8), 0) << "the wall shows through the bubble";
    // Beside the bubble, the wall is what is drawn there.
    EXPECT_GT(differing(shown, noWall, {at.x + 0.7f * w, at.y}, 8), 10);
}

}  // namespace
}  // namespace gv
