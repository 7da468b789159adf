#pragma once
// The services' settings, read from data/services.json (or the file given with --services):
// the advertising identifiers and switches, the local ad network's behaviour per placement,
// analytics and remote configuration, push and the toast. Numbers a designer or tester tunes
// live there, checked at load.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "services/ad_network.h"
#include "services/purchases.h"

namespace gv {

// How the local ad network treats one ad unit.
struct UnitBehaviour {
    double fillRate = 1;  // chance that a load fills, 0..1
    double latency = 1;   // seconds from the request to the notification
    std::string failure = "No fill";
};

enum class VideoOutcome : std::uint8_t { Completed, Skipped, RewardedAfterClose };

struct AdPlacementSettings {
    std::string unit;
    UnitBehaviour behaviour;
};

struct AdsSettings {
    std::string AdsAppID;
    BannerAnchor BannerAdPosition = BannerAnchor::Bottom;
    bool IsShowTestAds = false;
    bool ShowDebugLogs = true;
    std::string removeAds_InAPPKey = "Removeads";
    std::string delayed_Interstitial_key = "delay_gamename";
    // In the order of the placements' names below.
    AdPlacementSettings banner, rectBanner, interstitialMediation, interstitialLoading,
        interstitialDelayed, rewardedVideo;
    // The rewarded video as the local network plays it.
    VideoOutcome outcome = VideoOutcome::Completed;
    double videoSeconds = 5;      // how long it plays before it pays out
    double skipAfterSeconds = 2;  // Skipped: the viewer closes it this long after it starts
    double rewardAmount = 1;
    std::string rewardType = "reward";
    double interstitialSeconds = 3;  // before an interstitial may be closed
    // A reward that comes after the video closed still counts when it arrives this soon.
    double rewardGraceSeconds = 1;
    bool networkReachable = true;  // false: no connection at all
    // The network's published sample identifiers (test mode) and how sample units behave.
    std::string sampleAppID, sampleBannerID, sampleInterstitialID, sampleRewardedVideoID;
    UnitBehaviour sampleBehaviour;
};

struct RemoteFloat {
    std::string Name;
    float defaultValue = 0;
};
struct RemoteString {
    std::string Name, defaultValue;
};
struct RemoteBool {
    std::string Name;
    bool defaultValue = false;
};

enum class FetchOutcome : std::uint8_t { Success, Failure, Cancelled, Throttled, Pending };

// A remote configuration holds a few dozen values.
inline constexpr std::size_t kMostRemoteValuesBytes = 1024 * 1024;

struct AnalyticsSettings {
    int dependencyStatus = 0;  // what the dependency check reports; 0 = available
    double checkSeconds = 0.2;
    std::string signUpMethod;
    std::string eventsFile = "analytics.jsonl";  // in the save folder
    // Remote configuration.
    std::vector<RemoteFloat> floats;
    std::vector<RemoteString> strings;
    std::vector<RemoteBool> booleans;
    // What the service holds, relative to the settings file: a regular file of at most
    // kMostRemoteValuesBytes.
    std::filesystem::path valuesFile;
    FetchOutcome fetchOutcome = FetchOutcome::Success;
    double fetchSeconds = 1;
};

struct PushSettings {
    std::string PushAppID;
    double registerSeconds = 0.5;
    double openAfterSeconds = 0;  // > 0: a notification is opened this long after start-up
};

// The addresses the menu's buttons open and what its share button hands on. Each must be an
// https:// address (checked at load): they reach the system browser.
struct LinkSettings {
    std::string storePage;      // the game's page in the store (rate, share)
    std::string developerPage;  // the developer's page in the store (more games)
    std::string privacyPolicy;
    std::string shareTitle = "Grillvane";
    std::string shareAddress;  // what share hands on; empty: the store page
};

struct ServicesSettings {
    AdsSettings ads;
    LinkSettings links;
    AnalyticsSettings analytics;
    PushSettings push;
    PurchaseSettings purchases;  // how the local billing answers the store
    double toastSeconds = 2;
};

struct ServicesSettingsResult {
    std::optional<ServicesSettings> settings;
    std::string error;  // one line naming the file, the entry and the field
};

std::filesystem::path defaultServicesFile();
ServicesSettingsResult loadServicesSettings(const std::filesystem::path& file);

}  // namespace gv
