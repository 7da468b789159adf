// The first-level hints in the real kitchen: they point at presses that win level 1, each shows
// until done once, they take no press, and a run with them plays exactly as one without.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "base/save_keys.h"
#include "frontend/first_level_hints.h"
#include "kitchen/ingredients_controller.h"
#include "tests/kitchen_fixture.h"

namespace gv {
namespace {

using testing::KitchenTest;
using K = InputEvent::Kind;
namespace fs = std::filesystem;

struct Tap {
    double at;  // real seconds since the run started, mid-frame
    Vec2 where;
};

class HintsTest : public KitchenTest {
protected:
    FirstLevelHints& hints() { return *engine.findScript<FirstLevelHints>(); }
    std::string panel() {
        for (const char* name : {"Win", "Lost", "Failed"})
            if (engine.find(name)) return name;
        return "";
    }
    // Plays level 1 pressing where the hints point (a candy is dragged, not tapped: skipped),
    // one tap at a time, until the level ends; the taps made.
    std::vector<Tap> followHints(double seconds) {
        std::vector<Tap> taps;
        int wait = 0;
        for (int f = 0; f < seconds * 50 && panel().empty(); ++f) {
            if (wait > 0) {
                --wait;
            } else if (auto h = hints().nextPress(); h.target && h.key != "candy") {
                const Vec2 p = engine.camera().worldToScreen(h.target->position());
                taps.push_back({engine.time().realtimeSinceStartup() + 0.01, p});
                push(K::PointerDown, p.x, p.y);
                frame();
                push(K::PointerUp, p.x, p.y);
                wait = 10;  // a person's pace
            }
            frame();
        }
        return taps;
    }
};

TEST_F(HintsTest, FollowingTheHintsWinsLevelOne) {
    // The run below has the kitchen's loading panel, and no ads to stop the game behind it.
    store.writeInt(keys::kRemoveAds, 1);
    keepLoadingPanel = true;
    engine.random().seed(5);
    start(level(1));
    const std::vector<Tap> taps = followHints(240);
    EXPECT_EQ(panel(), "Win");
    EXPECT_GT(taps.size(), 5u);
}

TEST_F(HintsTest, AHintShowsUntilItsPressIsDoneOnceAndIsRemembered) {
    start(level(1));
    for (int f = 0; f < 50 * 20 && !hints().target(); ++f)
        frame();
    ASSERT_TRUE(hints().target()) << "no hint once a customer sits";
    EXPECT_EQ(hints().target()->name(), "Bun");
    EXPECT_FALSE(hints().line().empty());
    EXPECT_TRUE(engine.find("HintHand"));
    const Vec2 p = engine.camera().worldToScreen(hints().target()->position());
    push(K::PointerDown, p.x, p.y);
    frame();
    push(K::PointerUp, p.x, p.y);
    frame(3);
    // The press went through to the dispenser as ever, and the bun hint is learnt for good.
    EXPECT_FALSE(engine.findAllWithTag("deliveryQueueItem").empty());
    EXPECT_EQ(store.readInt("hintDone-dispense-Bun"), 1);
    if (hints().target()) {
        EXPECT_NE(hints().target()->name(), "Bun");
    }
    start(level(1));
    for (int f = 0; f < 50 * 20; ++f) {
        frame();
        if (hints().target()) {
            EXPECT_NE(hints().target()->name(), "Bun");
        }
    }
}

// The burnt-food hint asks for a press on what the player sees: one near the edge of the burnt
// patty's picture throws it away and the hint is learnt, and one just beside it does neither.
TEST_F(HintsTest, ThePressTheBurntFoodHintAsksForCountsAnywhereOnThePicture) {
    start(level(1));
    frame();
    ObjectRef patty;
    for (const ObjectRef& d : controller->Ingredients)
        if (d->name() == "Patty") {
            d->get<IngredientsController>()->createRawIngredient();
            SceneObject* can = d->get<IngredientsController>()->MyCan.get();
            patty = can->child(can->childCount() - 1);
        }
    ASSERT_TRUE(patty);
    levelState(engine).itemIsInHand = false;
    for (int f = 0; f < 50 * 30 && !(patty && patty->compareTag("overburnedIngredient")); ++f)
        frame();
    ASSERT_TRUE(patty && patty->compareTag("overburnedIngredient"));
    for (int f = 0; f < 50 && hints().target() != patty; ++f)
        frame();
    ASSERT_EQ(hints().target(), patty) << "the hint points at the burnt patty";
    const Image& img = *patty->get<Image>();
    const Vec3 s = patty->lossyScale(), at = patty->position();
    const Vec2 half{img.size.x * s.x / 2, img.size.y * s.y / 2};
    const auto press = [&](Vec2 world) {
        const Vec2 p = engine.camera().worldToScreen({world.x, world.y, 0});
        push(K::PointerDown, p.x, p.y);
        frame();
        push(K::PointerUp, p.x, p.y);
        frame(3);
    };
    press({at.x - half.x - 0.05f, at.y});  // beside it: nothing
    EXPECT_TRUE(patty);
    EXPECT_EQ(store.readInt("hintDone-burnt"), 0);
    press({at.x - half.x * 0.9f, at.y + half.y * 0.8f});  // near its top left corner
    EXPECT_FALSE(patty);
    EXPECT_EQ(store.readInt("hintDone-burnt"), 1);
}

TEST_F(HintsTest, TheSettingAndLaterLevelsShowOnlyWhatTheyShould) {
    store.writeInt("Hints", 1);
    start(level(1));
    frame(50 * 15);
    EXPECT_FALSE(engine.find("HintHand"));
    store.writeInt("Hints", 0);
    start(level(5));  // brings nothing that level 4 did not have
    EXPECT_FALSE(hints().teachesEverything);
    EXPECT_TRUE(hints().teaches.empty());
    frame(50 * 15);
    EXPECT_FALSE(engine.find("HintHand"));
    start(level(11));  // the first with chips
    EXPECT_NE(std::find(hints().teaches.begin(), hints().teaches.end(), "RawChips"),
              hints().teaches.end());
    start(level(14));  // the first with candy
    EXPECT_EQ(hints().teaches, std::vector<std::string>{"Candy"});
}

// What the hints show is, at every moment of a level followed at a slow pace (now and then so
// slow that food burns and customers run short of patience), what a new look at the kitchen
// finds: nothing they keep from frame to frame goes stale.
TEST_F(HintsTest, TheHintShownIsWhatANewLookAtTheKitchenFinds) {
    struct Case {
        int level;
        std::vector<std::string> kinds;  // hints that must have been shown
    };
    for (const Case& c : {Case{1, {"dispense", "cooked", "serve", "burnt"}}, Case{14, {"candy"}}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        engine.random().seed(3);
        start(level(c.level));
        std::set<std::string> shown;
        int wait = 0, patties = 0;
        for (int f = 0; f < 50 * 150 && panel().empty(); ++f) {
            if (wait > 0) {
                --wait;
            } else if (auto h = hints().nextPress(); h.target && h.key != "candy") {
                const Vec2 p = engine.camera().worldToScreen(h.target->position());
                push(K::PointerDown, p.x, p.y);
                frame();
                push(K::PointerUp, p.x, p.y);
                // Every second patty is left to burn while the customers wait.
                wait = h.key == "dispense-Patty" && ++patties % 2 == 0 ? 50 * 25 : 40;
            }
            frame();
            hints().onFrame();  // as the next frame would, with nothing changed in between
            const FirstLevelHints::Hint now = hints().lookNow();
            ASSERT_EQ(hints().target(), now.target)
                << "at " << engine.time().timeSinceLevelLoad() << " s the hint shows \""
                << hints().line() << "\", a new look finds \"" << now.text << '"';
            if (now.target) shown.insert(now.key.substr(0, now.key.find('-')));
        }
        for (const std::string& kind : c.kinds)
            EXPECT_TRUE(shown.count(kind)) << "no " << kind << " hint was shown";
    }
}

// The executable, given the taps a hint follower made as an input script, wins level 1, and the
// same run with the hints switched off gives the very same trace.
TEST_F(HintsTest, AScriptedRunThatFollowsTheHintsWinsAndHintsChangeNoNumber) {
    // The run below has the kitchen's loading panel, and no ads to stop the game behind it.
    store.writeInt(keys::kRemoveAds, 1);
    keepLoadingPanel = true;
    engine.random().seed(5);
    start(level(1));
    const std::vector<Tap> taps = followHints(240);
    ASSERT_EQ(panel(), "Win");
    const fs::path dir =
        fs::temp_directory_path() / ("grillvane-hints-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream in(dir / "input.txt");
        for (const Tap& t : taps)
            in << "at " << t.at << " down " << t.where.x << ' ' << t.where.y << "\nat "
               << t.at + 0.02 << " up\n";
    }
    std::string traces[2];
    for (int off = 0; off < 2; ++off) {
        fs::remove_all(dir / "save");
        const std::string cmd =
            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy '" +
            std::string(GRILLVANE_BINARY) +
            "' --headless --level 1 --seed 5 --seconds 240 --set Removeads=1 --set Hints=" +
            std::to_string(off) + " --save-dir '" + (dir / "save").string() + "' --input '" +
            (dir / "input.txt").string() + "' --trace '" + (dir / "trace.jsonl").string() +
            "' --trace-every 1 >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream t(dir / "trace.jsonl");
        std::stringstream ss;
        ss << t.rdbuf();
        traces[off] = ss.str();
    }
    EXPECT_NE(traces[0].find("\"panel\":\"Win\""), std::string::npos)
        << "the scripted run did not win";
    EXPECT_EQ(traces[0], traces[1]);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gv
