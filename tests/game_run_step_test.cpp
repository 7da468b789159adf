// The run as the browser drives it: one frame per call, the caller pacing the frames.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "app/runner.h"
#include "temp_files.h"

namespace gv {
namespace {

// Expects one JSON value per line. A newline at the end of the text adds no element, but an empty
// line in the middle would make parse throw.
std::vector<nlohmann::json> traceLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(GameRunStepTest, EachStepIsOneFrameAndTheRunEndsWhereTheFlagsSay) {
    // Declared before the run, so it is destroyed after it: the folder outlives the object whose
    // files lie in it.
    testing::TempDir dir;
    RunOptions options;
    options.headless = true;
    options.seed = 5;
    options.level = 1;
    options.frames = 40;
    options.saveDir = (dir.path() / "save").string();
    options.traceFile = (dir.path() / "trace.jsonl").string();
    options.dumpStoreFile = (dir.path() / "store.json").string();
    std::ostringstream out, err;
    int status = -1;
    std::unique_ptr<GameRun> run = GameRun::start(options, out, err, status);
    ASSERT_TRUE(run) << err.str();

    std::vector<double> announced;
    int steps = 0;
    for (bool more = true; more; ++steps) {
        // Asked before step(), since it tells of the frame about to run. That way announced[i]
        // belongs to trace line i.
        announced.push_back(run->nextFrameSeconds());
        more = run->step();
        // The loop adds to steps only after its body, so the first pass has steps 0 and frame
        // count 1. The step that returns false has run its frame too, which makes 40 in all.
        EXPECT_EQ(run->engine().time().frameCount, static_cast<std::uint64_t>(steps + 1));
    }
    EXPECT_EQ(steps, 40);
    // Trace and store dump are read only after the run has been finished.
    EXPECT_EQ(run->finish(), 0) << err.str();

    // The time the caller is told ahead of a frame is the time that frame runs at.
    const std::vector<nlohmann::json> trace = traceLines(testing::readBytes(options.traceFile));
    ASSERT_EQ(trace.size(), 40u);
    for (std::size_t i = 0; i < trace.size(); ++i)
        EXPECT_NEAR(trace[i]["t"].get<double>(), announced[i], 1e-9) << "frame " << i + 1;
    EXPECT_EQ(trace.back()["scene"], "GameScene");
    const nlohmann::json dump = nlohmann::json::parse(testing::readBytes(options.dumpStoreFile));
    EXPECT_EQ(dump["careerLevelID"], 1);
}

TEST(GameRunStepTest, ARunThatCannotStartSaysWhyAndGivesNoRun) {
    RunOptions options;
    options.headless = true;
    options.scene = "NoSuchScene";
    testing::TempDir dir;
    options.saveDir = (dir.path() / "save").string();
    std::ostringstream out, err;
    // Differs from the expected 2, so the check below passes only if start() sets the status
    // itself.
    int status = -1;
    EXPECT_FALSE(GameRun::start(options, out, err, status));
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.str().find("unknown scene 'NoSuchScene'"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace gv
