// The services' settings file: the shipped one reads, and each kind of mistake stops the start
// with one line naming the file, the entry and the field.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "services/services_settings.h"
#include "tests/temp_files.h"

namespace gv::testing {
namespace {

using nlohmann::json;

// Drives loadServicesSettings with real files on disk and checks the result it returns: either the
// settings are set, or the error holds one line. The shipped JSON is the starting point:
// shippedJson parses it, a test changes one entry of it or the file standing at its valuesFile,
// writes the JSON into a TempDir as services.json and loads that copy. With the rest as shipped,
// the expected message can be compared word for word. The copy needs a remote_values.json beside
// it, because the loader checks that file too.
json shippedJson() {
    std::ifstream in(defaultServicesFile());
    return json::parse(in);
}

TEST(ServicesSettingsTest, TheShippedFileReads) {
    const ServicesSettingsResult r = loadServicesSettings(defaultServicesFile());
    // Stops the test on a failed load, since the dereference below needs the settings; the
    // loader's own message is printed with the failure.
    ASSERT_TRUE(r.settings) << r.error;
    const ServicesSettings& s = *r.settings;
    EXPECT_EQ(s.ads.removeAds_InAPPKey, "Removeads");
    EXPECT_EQ(s.ads.delayed_Interstitial_key, "delay_gamename");
    EXPECT_EQ(s.ads.outcome, VideoOutcome::Completed);
    EXPECT_EQ(s.ads.rewardedVideo.behaviour.fillRate, 1);
    // The first float is the special offer's wait; one float carries the Delayed slot's gap.
    ASSERT_GE(s.analytics.floats.size(), 2u);
    // Compared with the key read from the ads section, not with a literal, so renaming the key in
    // only one of the two sections fails here. The size check above keeps index 1 in range.
    EXPECT_EQ(s.analytics.floats[1].Name, s.ads.delayed_Interstitial_key);
    EXPECT_TRUE(std::filesystem::is_regular_file(s.analytics.valuesFile));
    // The store's purchases are approved at once.
    EXPECT_EQ(s.purchases.outcome, PurchaseOutcome::Approved);
    // 0 is the lowest latency accepted; the range ends at 3600, as the cases below show.
    EXPECT_EQ(s.purchases.latency, 0);
    EXPECT_TRUE(s.links.storePage.starts_with("https://"));
    EXPECT_EQ(s.links.shareTitle, "Grillvane");
}

// One mistake and the line it must produce. The edit changes the parsed shipped JSON in place and
// is a plain function pointer, so its lambda can't capture anything. The name becomes part of the
// test's name, so it must be unique and made of letters, digits and underscores.
struct BadCase {
    const char* name;
    void (*edit)(json&);
    const char* message;
};

class BadServicesFileTest : public ::testing::TestWithParam<BadCase> {};

// The settings beside their remote values, as shipped.
void copyRemoteValues(const TempDir& dir) {
    // valuesFile is looked up beside the services.json being loaded. Without this copy a load from
    // the temporary folder could fail on that entry instead of the one under test.
    std::filesystem::copy_file(defaultServicesFile().parent_path() / "remote_values.json",
                               dir.path() / "remote_values.json");
}

TEST_P(BadServicesFileTest, StopsWithOneLine) {
    TempDir dir;
    copyRemoteValues(dir);
    json j = shippedJson();
    GetParam().edit(j);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line reads it. A named stream would have to be closed first.
    std::ofstream(dir.path() / "services.json") << j.dump(2);
    const ServicesSettingsResult r = loadServicesSettings(dir.path() / "services.json");
    EXPECT_FALSE(r.settings);
    EXPECT_EQ(r.error, GetParam().message);
    // Guards the table as well: an expected message with a raw newline in it could pass the
    // comparison above, but not this.
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
}

// Messages follow the path down to the field: 1.5 written to ads, placements, banner, fillRate
// gives "services.json: ads: placements: banner: fillRate: 1.5 is not between 0 and 1". The lambda
// at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Settings, BadServicesFileTest,
    ::testing::Values(
        BadCase{"FillRateAboveOne",
                [](json& j) { j["ads"]["placements"]["banner"]["fillRate"] = 1.5; },
                "services.json: ads: placements: banner: fillRate: 1.5 is not between 0 and 1"},
        BadCase{"NegativeLatency",
                [](json& j) { j["ads"]["placements"]["rewardedVideo"]["latency"] = -1; },
                "services.json: ads: placements: rewardedVideo: latency: -1 is not between 0 and "
                "3600"},
        BadCase{"UnknownOutcome",
                [](json& j) { j["ads"]["placements"]["rewardedVideo"]["outcome"] = "maybe"; },
                "services.json: ads: placements: rewardedVideo: outcome: expected one of "
                "\"completed\", \"skipped\", \"rewardedAfterClose\", found \"maybe\""},
        BadCase{"MissingPlacement",
                [](json& j) { j["ads"]["placements"].erase("interstitialDelayed"); },
                "services.json: ads: placements: interstitialDelayed: missing"},
        BadCase{"MisspelledField", [](json& j) { j["ads"]["ShowDebugLog"] = true; },
                "services.json: ads: ShowDebugLog: unknown field"},
        BadCase{"WrongType", [](json& j) { j["ads"]["IsShowTestAds"] = "yes"; },
                "services.json: ads: IsShowTestAds: expected true or false, found \"yes\""},
        BadCase{"RepeatedRemoteKey",
                [](json& j) {
                    // The shipped floats already use "delay_gamename", so a boolean of that name
                    // repeats a key across two lists. The nested braces build one JSON object with
                    // two members.
                    j["analytics"]["booleans"].push_back(
                        {{"Name", "delay_gamename"}, {"defaultValue", true}});
                },
                "services.json: analytics: booleans: Name: \"delay_gamename\" is used twice (keys "
                "are shared by floats, strings and booleans)"},
        BadCase{"UnknownPurchaseOutcome", [](json& j) { j["purchases"]["outcome"] = "refund"; },
                "services.json: purchases: outcome: expected one of \"approve\", \"decline\", "
                "\"cancel\", found \"refund\""},
        BadCase{"NegativePurchaseLatency", [](json& j) { j["purchases"]["latency"] = -2; },
                "services.json: purchases: latency: -2 is not between 0 and 3600"},
        BadCase{"EventsFileOutsideTheSaveFolder",
                [](json& j) { j["analytics"]["eventsFile"] = "../events.jsonl"; },
                "services.json: analytics: eventsFile: expected a file name in the save folder"},
        // The addresses reach the system browser: only plain https:// addresses pass.
        BadCase{"PlainHttpAddress",
                [](json& j) { j["links"]["storePage"] = "http://example.com/app"; },
                "services.json: links: storePage: not an https:// address: "
                "\"http://example.com/app\""},
        BadCase{"FileAddress", [](json& j) { j["links"]["privacyPolicy"] = "file:///etc/passwd"; },
                "services.json: links: privacyPolicy: not an https:// address: "
                "\"file:///etc/passwd\""},
        BadCase{"AddressWithACommand",
                [](json& j) { j["links"]["developerPage"] = "https://a.example;rm -rf ~"; },
                "services.json: links: developerPage: has a quote, a backslash or a character "
                "a shell reads apart: \"https://a.example;rm -rf ~\""},
        BadCase{"AddressWithAQuote",
                [](json& j) { j["links"]["shareAddress"] = "https://a.example/\"$(id)\""; },
                "services.json: links: shareAddress: has a quote, a backslash or a character a "
                "shell reads apart: \"https://a.example/\"$(id)\"\""},
        // Told on one line, the newline shown as an escape.
        BadCase{"AddressWithANewline",
                [](json& j) { j["links"]["storePage"] = "https://a.example/\nrm -rf ~"; },
                "services.json: links: storePage: has a space, a control or a non-ASCII "
                "character: \"https://a.example/\\nrm -rf ~\""},
        BadCase{"AddressWithoutAHost", [](json& j) { j["links"]["storePage"] = "https://@evil/"; },
                "services.json: links: storePage: has no plain host name: \"https://@evil/\""},
        BadCase{"NoLinks", [](json& j) { j.erase("links"); }, "services.json: links: missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// The remote values are read later on the service's thread, where a folder threw out of the
// thread and a FIFO blocked it for good: what stands there is checked with the settings.
TEST(ServicesSettingsTest, TheRemoteValuesMustBeARegularFileOfBoundedSize) {
    // What stands at the valuesFile path, and the middle part of the message expected for it.
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
        const char* why;  // nullptr: accepted
    };
    const Case cases[] = {
        {"shipped",
         [](const std::filesystem::path& p) {
             std::filesystem::copy_file(defaultServicesFile().parent_path() / "remote_values.json",
                                        p);
         },
         nullptr},
        {"missing", [](const std::filesystem::path&) {}, "no such file"},
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
         "it is a folder"},
        {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "it is a FIFO, not a regular file"},
        {"huge",
         [](const std::filesystem::path& p) {
             // One byte over the limit, the smallest size that must be refused.
             std::ofstream(p) << std::string(kMostRemoteValuesBytes + 1, ' ');
         },
         "it is larger than 1 MB"},
        {"link to a folder",
         [](const std::filesystem::path& p) {
             // The real folder stands beside the link, under the same name with ".d" added. The
             // expected reason is the same as for a plain folder, so the check has to follow the
             // link.
             std::filesystem::create_directory(p.string() + ".d");
             std::filesystem::create_directory_symlink(p.string() + ".d", p);
         },
         "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so nothing left at the path by the previous one gets in the
        // way of make.
        TempDir dir;
        const std::filesystem::path values = dir.path() / "remote_values.json";
        c.make(values);
        std::ofstream(dir.path() / "services.json") << shippedJson().dump(2);
        const ServicesSettingsResult r = loadServicesSettings(dir.path() / "services.json");
        // The null case has to leave the loop body here, because building a std::string from a
        // null pointer below would be undefined.
        if (!c.why) {
            EXPECT_TRUE(r.settings) << r.error;
            continue;
        }
        EXPECT_FALSE(r.settings);
        // The settings file appears by its name alone, the values file by its full path at the
        // end.
        EXPECT_EQ(r.error, "services.json: analytics: valuesFile: " + std::string(c.why) + ": " +
                               values.string());
    }
}

TEST(ServicesSettingsTest, AFileThatIsNotJsonNamesTheSpot) {
    TempDir dir;
    std::ofstream(dir.path() / "mine.json") << "{\n  \"ads\": {,\n}";
    const ServicesSettingsResult r = loadServicesSettings(dir.path() / "mine.json");
    EXPECT_FALSE(r.settings);
    // Only the line is fixed; the column is left to the parser's way of counting.
    EXPECT_TRUE(r.error.starts_with("mine.json: line 2, column ")) << r.error;
}

}  // namespace
}  // namespace gv::testing
