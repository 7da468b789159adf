// The game from its first screen to its last, run by the executable with a scripted input: the
// menu's consent and loading panel, the career map, level 1 left to fail, the loss panel, the
// map again, the menu and its exit pop-up, and Quit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/temp_files.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;

// What one trace line shows, in a word.
std::string step(const nlohmann::json& line) {
    const nlohmann::json& s = line["state"];
    const std::string scene = line["scene"];
    const bool loading = s.contains("loading");
    if (scene == "MenuScene") {
        const nlohmann::json& m = s["menu"];
        if (m["consent"]) return "consent";
        if (!m["Loading"].is_null()) return "loading";
        if (!m["AdLoading"].is_null()) return "adLoading";
        if (!m["exit"].is_null()) return "exit";
        return "menu";
    }
    if (scene == "LevelSelectionScene") {
        if (loading && s["loading"].contains("Loading")) return "mapLoading";
        if (s["map"]["popUp"] == "TargetPopUp") return "targetPopUp";
        return s["map"]["popUp"].is_null() ? "map" : "map:" + s["map"]["popUp"].get<std::string>();
    }
    if (scene == "GameScene") {
        if (loading && s["loading"].contains("GameLoading")) return "kitchenLoading";
        return s["panel"].is_null() ? "level" : s["panel"].get<std::string>();
    }
    return scene;
}

TEST(FrontEndRunTest, AScriptedTourGoesFromTheConsentToQuitAndTheTraceShowsEveryStep) {
    const fs::path dir =
        fs::temp_directory_path() / ("grillvane-tour-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path input = fs::path(GRILLVANE_SOURCE_DIR) / "tests/fixtures/front_end_tour.input";
    const std::string cmd =
        std::string(GRILLVANE_BINARY) + " --headless --seed 1 --seconds 200 --save-dir " +
        (dir / "save").string() + " --input " + input.string() + " --trace " +
        (dir / "trace.jsonl").string() + " --trace-every 0.5 --dump-store " +
        (dir / "dump.json").string() + " --log " + (dir / "log.txt").string() + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;

    std::vector<std::string> steps;
    std::vector<nlohmann::json> lines;
    std::istringstream in(readBytes(dir / "trace.jsonl"));
    for (std::string text; std::getline(in, text);) {
        lines.push_back(nlohmann::json::parse(text));
        const std::string s = step(lines.back());
        if (steps.empty() || steps.back() != s) steps.push_back(s);
    }
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> expected = {
        "consent",        "loading", "menu",   "mapLoading", "map",        "targetPopUp",
        "kitchenLoading", "level",   "Failed", "Lost",       "mapLoading", "map",
        "adLoading",      "menu",    "exit",   "menu",       "exit"};
    EXPECT_EQ(steps, expected);

    // The consent is saved once accepted; the map leaves "FromGamePlay" set after a level at
    // this point of the career (its store stays shut), and leaving the game clears it.
    bool storePageOpened = false, backWithTheFlag = false, fiveStars = false;
    for (const nlohmann::json& l : lines) {
        if (l["scene"] != "MenuScene") continue;
        const nlohmann::json& m = l["state"]["menu"];
        if (!m["consent"]) {
            EXPECT_EQ(m["GDPR"], 1) << l.dump();
        }
        if (step(l) == "adLoading") backWithTheFlag |= m["FromGamePlay"] == 1;
        if (!m["exit"].is_null()) fiveStars |= m["exit"]["stars"] == 5;
        for (const auto& url : m["urls"])
            storePageOpened |= url.get<std::string>().starts_with("https://play.google.com/");
    }
    EXPECT_TRUE(backWithTheFlag);
    EXPECT_TRUE(fiveStars);
    EXPECT_TRUE(storePageOpened);
    // Quit ended the run, well before the 200 s it was given.
    EXPECT_LT(lines.back()["t"].get<double>(), 140);
    const auto dump = nlohmann::json::parse(readBytes(dir / "dump.json"));
    EXPECT_EQ(dump["GDPR"], 1);
    EXPECT_EQ(dump["FromGamePlay"], 0);
    EXPECT_EQ(dump["careerLevelID"], 1);
    EXPECT_FALSE(dump.contains("userLevelAdvance") && dump["userLevelAdvance"] != 0);
    const std::string log = readBytes(dir / "log.txt");
    EXPECT_NE(log.find("Application ending after "), std::string::npos);
    EXPECT_NE(log.find("analytics: released"), std::string::npos);
}

}  // namespace
}  // namespace gv
