// A career played on one save and killed with kill -9 at random moments, as a phone's game is by
// a crash, a flat battery or the system. Each run starts the game again at the menu from what the
// save holds; the career player wins levels, banks their earnings and gifts, buys upgrades, store
// packs, the starter pack and boosts, and spends them. After every kill:
// - the save holds exactly the writes that returned, and perhaps the one under way, whole;
// - every write was one whole thing (tests/save_books.h): no half-written purchase, no level
//   passed without its earnings and stars, no balance moved for nothing;
// - every level the career has passed has its stars.
//
// GRILLVANE_KILL_RUNS sets the number of runs (default 12); tools/kill_soak.sh runs many more.
#include <gtest/gtest.h>
#include <signal.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include "tests/career_child.h"
#include "tests/save_books.h"
#include "tests/temp_files.h"

namespace gv::testing {
namespace {

int runsWanted() {
    const char* text = std::getenv("GRILLVANE_KILL_RUNS");
    int runs = 12;
    if (text && *text) {
        const std::string_view s(text);
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), runs);
        if (ec != std::errc{} || end != s.data() + s.size() || runs < 1) {
            ADD_FAILURE() << "GRILLVANE_KILL_RUNS must be a whole number above 0, got '" << s
                          << "'";
            return 0;
        }
    }
    return runs;
}

// The child: the game from the menu on the save, until the kill; a run the kill never reaches
// quits by itself after half an hour of play.
void playCareer(const fs::path& save, std::uint64_t seed, int journal) {
    ChildGame game({.saveDir = save, .seed = seed, .shop = true, .journal = journal});
    for (int frame = 0; frame < 50 * 60 * 30; ++frame)
        game.frame();
    game.quit();
}

TEST(CareerKillTest, KillsAtRandomMomentsLeaveNoHalfPurchaseAndNoLevelPassedWithoutItsEarnings) {
    const int runs = runsWanted();
    TempDir dir;
    const fs::path save = dir.path() / "save";
    fs::create_directories(save);
    std::mt19937_64 random(20261224);
    // Every other run dies at a random moment: a run plays a level or two in this time. The
    // others die the moment the game starts its n-th write, so the kill lands inside it.
    std::uniform_int_distribution<int> killAfterMillis(1, 150), killAtWrite(1, 60);
    std::map<std::string, int> kinds;
    int killsMidWrite = 0, writes = 0, exited = 0;

    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const SavedState before = savedState(save);
        int journal[2];
        ASSERT_EQ(pipe(journal), 0);
        const pid_t child = forkChild([&] {
            close(journal[0]);
            playCareer(save, static_cast<std::uint64_t>(run) + 1, journal[1]);
        });
        ASSERT_GT(child, 0);
        close(journal[1]);
        const bool atWrite = run % 2 == 1;
        const int write = killAtWrite(random);
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMillis(random));
        Journal j;
        std::string bytes;
        bool open = true;
        const auto due = [&] {
            const std::size_t started = j.done.size() + (j.underWay ? 1 : 0);
            return atWrite ? started >= static_cast<std::size_t>(write)
                           : std::chrono::steady_clock::now() >= deadline;
        };
        while (open && !due()) {
            open = readSome(journal[0], bytes, 1);
            ASSERT_TRUE(j.feed(bytes.data(), bytes.size())) << j.error();
            bytes.clear();
        }
        kill(child, SIGKILL);
        while (open)
            open = readSome(journal[0], bytes, 1000);
        close(journal[0]);
        ASSERT_TRUE(j.feed(bytes.data(), bytes.size())) << j.error();
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Killed, or done and quit on its own before the kill landed; anything else is a fault.
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "status " << status << "; see " << (save / "log.txt");
        exited += !killed;

        SavedState model = before;
        int billed = 0;  // the billing's approvals, counted from the run's start
        const auto check = [&](const JournalWrite& w) {
            std::string problem;
            ++kinds[classify(model, w, shippedData(), billed, problem)];
            EXPECT_EQ(problem, "");
            billed = w.context.billed;
        };
        for (const JournalWrite& w : j.done) {
            check(w);
            applyWrite(model, w);
        }
        writes += static_cast<int>(j.done.size());
        SavedState withUnderWay = model;
        if (j.underWay) {
            check(*j.underWay);
            applyWrite(withUnderWay, *j.underWay);
            ++killsMidWrite;
        }
        const SavedState disk = savedState(save);
        EXPECT_TRUE(disk == model || disk == withUnderWay)
            << "the save holds neither the writes that returned nor those and the one under way";
        for (int k = 1; k <= intIn(disk, std::string(keys::kUserLevelAdvance)); ++k)
            EXPECT_GE(intIn(disk, keys::dynamicKey(keys::kStarsForLevelPrefix, k)), 1)
                << "level " << k << " is passed without its stars";
        if (HasFailure()) break;
    }
    const SavedState end = savedState(save);
    std::cout << "[ kills    ] " << runs << " runs (" << runs - exited << " killed, "
              << killsMidWrite << " of them with a write under way), " << writes
              << " writes checked; the career at " << intIn(end, "userLevelAdvance") << ", "
              << intIn(end, "PlayerMoney") << " coins, " << intIn(end, "Gems") << " gems\n";
    for (const auto& [kind, n] : kinds)
        std::cout << "[ kills    ]   " << n << " x " << kind << "\n";
}

}  // namespace
}  // namespace gv::testing
