// Analytics start-up and remote configuration through the local providers: the start-up
// sequence, the defaults and the one fetch, what each fetch outcome leaves behind, and the
// values read on the main thread.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "sound/music_controller.h"
#include "tests/services_fixture.h"
#include "tests/temp_files.h"

namespace gv::testing {
namespace {

TEST_F(ServicesTest, StartUpConfiguresAnalyticsThenFetchesOnceAndReadsTheValuesTwice) {
    startServices();
    start(level(6));
    frame();
    // Until the fetch completes the records hold zero, not their defaults.
    EXPECT_EQ(ads().offerWaitSeconds(), 0);
    EXPECT_EQ(ads().dependencyStatus, 7);
    seconds(1.5);
    EXPECT_EQ(ads().dependencyStatus, 0);
    const int enabling = at("Enabling data collection.");
    const int properties = at("Set user properties.");
    const int ready = at("RemoteConfig configured and ready!");
    const int fetched = at("Fetch completed successfully!");
    ASSERT_GE(enabling, 0);
    EXPECT_LT(enabling, properties);
    EXPECT_LT(properties, ready);
    EXPECT_LT(ready, fetched);
    bool loaded = false;
    for (const std::string& l : logs.lines())
        loaded = loaded || l.starts_with("Remote data loaded and ready (last fetch time ");
    EXPECT_TRUE(loaded);
    // The local service's file: data/remote_values.json.
    EXPECT_FLOAT_EQ(ads().offerWaitSeconds(), 180);
    EXPECT_FLOAT_EQ(ads().delayed_Interstitial_value, 60);
    EXPECT_EQ(ads().stringValues[0].value, "served by the local remote configuration");
    EXPECT_TRUE(ads().boolValues[0].value);
    seconds(5);
    EXPECT_EQ(count("Fetch completed successfully!"), 1);  // one fetch per run
}

// One row for each way a fetch can end. The task's line and the fetch record's line are separate,
// since a task can complete while the record still says the fetch is pending.
struct FetchCase {
    const char* name;
    FetchOutcome outcome;
    const char* first;   // the task's line
    const char* second;  // the fetch record's line, or nullptr
    float offerWait;     // what the first float holds afterwards
};

class FetchOutcomeTest : public ServicesTest, public ::testing::WithParamInterface<FetchCase> {};

// Values are copied only after a completed task: before activation they read the defaults.
TEST_P(FetchOutcomeTest, AFetchThatDoesNotSucceedIsOnlyLoggedAndLeavesNoFetchedValue) {
    // The outcome has to be in the settings before startServices().
    settings.analytics.fetchOutcome = GetParam().outcome;
    startServices();
    start(level(6));
    seconds(2);
    EXPECT_TRUE(logs.contains(GetParam().first)) << GetParam().first;
    // A cancelled fetch has no record line to look for. The others are matched by their beginning,
    // as the throttled line goes on after "until ".
    if (GetParam().second) {
        bool seen = false;
        for (const std::string& l : logs.lines())
            seen = seen || l.starts_with(GetParam().second);
        EXPECT_TRUE(seen) << GetParam().second;
    }
    // Failed, throttled and cancelled fetches never reach the copy, so the value is still 0. In
    // the pending case the task completes and the copy runs, but nothing fetched is active, so it
    // reads the default 120 and not the file's 180.
    EXPECT_EQ(ads().offerWaitSeconds(), GetParam().offerWait);
}

// The last argument names each test after its row. GoogleTest requires these names to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Remote, FetchOutcomeTest,
    ::testing::Values(FetchCase{"Failure", FetchOutcome::Failure, "Fetch encountered an error.",
                                "Fetch failed for unknown reason", 0},
                      FetchCase{"Throttled", FetchOutcome::Throttled, "Fetch encountered an error.",
                                "Fetch throttled until ", 0},
                      FetchCase{"Cancelled", FetchOutcome::Cancelled, "Fetch canceled.", nullptr,
                                0},
                      FetchCase{"Pending", FetchOutcome::Pending, "Fetch completed successfully!",
                                "Latest Fetch call still pending.", 120}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, AFailedDependencyCheckSkipsAnalyticsAndTheRemoteValuesForTheRun) {
    settings.analytics.dependencyStatus = 3;
    startServices();
    start(level(6));
    seconds(3);
    EXPECT_EQ(ads().dependencyStatus, 3);
    EXPECT_TRUE(logs.contains("error: Could not resolve all analytics dependencies: status 3"));
    EXPECT_FALSE(logs.contains("Enabling data collection."));
    EXPECT_FALSE(logs.contains("RemoteConfig configured and ready!"));
    // Zero, not the default 90: with the check failed, even the defaults are never copied into the
    // records.
    EXPECT_EQ(ads().delayed_Interstitial_value, 0);
    // Events still go out: the kitchen's own event was sent.
    EXPECT_EQ(services->analytics().events().front(), "level_6");
}

TEST_F(ServicesTest, AnUnreadableRemoteValueStopsTheCopyWhereItIsAndIsLogged) {
    TempDir dir;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the services start.
    std::ofstream(dir.path() / "values.json")
        << R"({"offer_wait_seconds": 30, "delay_gamename": "soon"})";
    settings.analytics.valuesFile = dir.path() / "values.json";
    startServices();
    start(level(6));
    seconds(2);
    EXPECT_FLOAT_EQ(ads().offerWaitSeconds(), 30);          // copied before the bad one
    // Values are copied one by one and the first bad one ends the copy. The 30 before it stays,
    // and this record keeps 90, neither reset to 0 nor set from the text.
    EXPECT_FLOAT_EQ(ads().delayed_Interstitial_value, 90);  // still the default read first
    EXPECT_TRUE(
        logs.contains("Exception Generatedremote value delay_gamename = \"soon\" is not a number"));
}

// The special offer's wait is a remote number: 1e30 s is a wait of a day, not one that has
// ended already.
TEST_F(ServicesTest, AnAbsurdRemoteOfferWaitIsHeldToADay) {
    TempDir dir;
    std::ofstream(dir.path() / "values.json") << R"({"offer_wait_seconds": 1e30})";
    settings.analytics.valuesFile = dir.path() / "values.json";
    startServices();
    start(level(6));
    seconds(2);
    ASSERT_FLOAT_EQ(ads().offerWaitSeconds(), 1e30f);
    EXPECT_EQ(MusicController::offerWaitSeconds(), MusicController::kLongestOfferWait);
    SceneObject& music = engine.create("Music");
    music.add<AudioSource>();
    MusicController& player = music.add<MusicController>();
    seconds(MusicController::kStartLead + 20);
    EXPECT_TRUE(player.offerWaitRunning());
    EXPECT_FALSE(player.CanShowOffer);
    engine.destroy(music.ref());
    frame();
}

// A missing file is reported with the same two lines as FetchOutcome::Failure.
TEST_F(ServicesTest, AMissingValuesFileIsAFailedFetchAndTheGameGoesOn) {
    settings.analytics.valuesFile = "/nonexistent/remote.json";
    startServices();
    start(level(6));
    seconds(2);
    EXPECT_TRUE(logs.contains("Fetch encountered an error."));
    EXPECT_TRUE(logs.contains("Fetch failed for unknown reason"));
}

// The settings refuse them at start; one put in the file's place later is a failed fetch, not a
// worker thread that aborts the game or blocks it for good.
class ReplacedValuesFileTest : public ServicesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReplacedValuesFileTest, IsAFailedFetch) {
    const bool fifo = GetParam();
    TempDir dir;
    const std::filesystem::path values = dir.path() / "values.json";
    if (fifo)
        ASSERT_EQ(::mkfifo(values.c_str(), 0600), 0);
    else
        std::filesystem::create_directory(values);
    settings.analytics.valuesFile = values;
    startServices();
    start(level(6));
    seconds(2);
    EXPECT_TRUE(logs.contains("Fetch encountered an error."));
    EXPECT_TRUE(logs.contains("remote configuration: cannot read " + values.string() + ": " +
                              (fifo ? "it is a FIFO, not a regular file" : "it is a folder")));
    seconds(1);  // the game goes on
    EXPECT_GT(sceneTime(), 2.5);
}

INSTANTIATE_TEST_SUITE_P(Remote, ReplacedValuesFileTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fifo" : "Folder"; });

TEST_F(ServicesTest, RepeatedRemoteKeysGiveNoDefaultsAndNoFetch) {
    // The key is already in use for a number, so adding it as a string shows that keys must be
    // unique across all value types.
    settings.analytics.strings.push_back({"delay_gamename", "x"});
    startServices();
    start(level(6));
    // Twice the time in which the start-up test sees its fetch complete, so the missing line means
    // no fetch and not a late one.
    seconds(3);
    EXPECT_TRUE(logs.contains("error: a remote key is given twice; no defaults and no fetch"));
    EXPECT_FALSE(logs.contains("Fetch completed successfully!"));
}

TEST_F(ServicesTest, EventsGoToTheLogAndAsJsonLinesToTheFile) {
    TempDir dir;
    startServices();
    std::string why;
    // The file is opened before the level starts; otherwise level_6, sent as the kitchen starts,
    // would not be in it.
    ASSERT_TRUE(services->openAnalyticsFile(dir.path() / "analytics.jsonl", why)) << why;
    start(level(6));
    seconds(1.5);
    ads().ShowInterstitialMediation();
    frame(2);
    // The services are still running and hold the file open, so this also relies on events being
    // written out as they happen.
    std::ifstream in(dir.path() / "analytics.jsonl");
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line);
        ASSERT_TRUE(j.contains("t"));
        // Every line must carry "t", but lines without "event" are allowed and skipped.
        if (j.contains("event")) events.push_back(j["event"]);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"level_6", "interstitial_showed", "interstitial_clicked"}));
    EXPECT_TRUE(logs.contains("Logging an Event: interstitial_showed"));
    nlohmann::json trace = nlohmann::json::object();
    engine.collectTrace(trace);
    // The trace reports the same three events as the file, the last one being the click.
    EXPECT_EQ(trace["analytics"]["count"], 3);
    EXPECT_EQ(trace["analytics"]["last"], "interstitial_clicked");
}

}  // namespace
}  // namespace gv::testing
