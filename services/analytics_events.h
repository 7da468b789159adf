#pragma once
// The names of the analytics events the game logs, in one place.
#include <string>
#include <string_view>

namespace gv::events {

inline constexpr std::string_view kMainMenu = "main_menu";
inline constexpr std::string_view kLevelSelection = "level_selection";
inline constexpr std::string_view kInterstitialShowed = "interstitial_showed";
inline constexpr std::string_view kInterstitialClicked = "interstitial_clicked";
inline constexpr std::string_view kRewardedShowed = "rewarded_showed";
inline constexpr std::string_view kRewardedClicked = "rewarded_clicked";

// A career level started, won and lost: "level_7", "level7_win", "level7_failed".
inline std::string levelStarted(int level) {
    return "level_" + std::to_string(level);
}
inline std::string levelWon(int level) {
    return "level" + std::to_string(level) + "_win";
}
inline std::string levelFailed(int level) {
    return "level" + std::to_string(level) + "_failed";
}

}  // namespace gv::events
