#pragma once
// Every public operation the game calls by name, in one place: what buttons, delayed calls and
// the panel tables name. A script answers its names in invokeOperation through an operation
// table (platform/operation_table.h). Operations that take an argument are not named: their
// buttons are bound to typed callbacks (Button::onClick) instead.
#include <algorithm>
#include <array>
#include <string_view>

namespace gv::ops {

// The level controller (on "GameController").
inline constexpr std::string_view kGiveReward = "GiveReward";
inline constexpr std::string_view kHideRewardGamePlay = "HideRewardGamePlay";
inline constexpr std::string_view kReward = "Reward";
inline constexpr std::string_view kWinPanelShow = "WinPanelShow";
inline constexpr std::string_view kLossPanelShow = "LossPanelShow";
inline constexpr std::string_view kUlockBurgerPlates = "UlockBurgerPlates";
inline constexpr std::string_view kUlockBurgerStove = "UlockBurgerStove";
inline constexpr std::string_view kUlockHotDogsPlates = "UlockHotDogsPlates";
inline constexpr std::string_view kUlockHotDogStove = "UlockHotDogStove";
inline constexpr std::string_view kUlockchipsPlates = "UlockchipsPlates";
inline constexpr std::string_view kUlockColaMachines = "UlockColaMachines";
inline constexpr std::string_view kStartBgSounds = "StartBgSounds";
inline constexpr std::string_view kStopBgSounds = "StopBgSounds";

// The pause and end screens' dialogs; the pause manager knows the first two and `toggle`.
inline constexpr std::string_view kPauseGame = "PauseGame";
inline constexpr std::string_view kUnPauseGame = "UnPauseGame";
inline constexpr std::string_view kToggle = "toggle";
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kRestart = "Restart";
inline constexpr std::string_view kNext = "Next";
inline constexpr std::string_view kNextLevel = "NextLevel";
inline constexpr std::string_view kShowStore = "ShowStore";
inline constexpr std::string_view kHideStore = "HideStore";
inline constexpr std::string_view kShowSetting = "ShowSetting";
inline constexpr std::string_view kHideSetting = "HideSetting";

// The career map and its level buttons.
inline constexpr std::string_view kHideUnlockNot = "HideUnlockNot";
inline constexpr std::string_view kPlay = "Play";
inline constexpr std::string_view kCloseTargetPopUp = "CloseTargetPopUp";
inline constexpr std::string_view kBackButtonClick = "BackButtonClick";
inline constexpr std::string_view kUlockAllLevels = "UlockAllLevels";
inline constexpr std::string_view kUnlockLevel = "UnlockLevel";  // a level's video unlock

// The boosts of the target pop-up.
inline constexpr std::string_view kBurnBoostClick = "BurnBoostClick";
inline constexpr std::string_view kProfitBoostClick = "ProfitBoostClick";
inline constexpr std::string_view kCookBoostClick = "CookBoostClick";
inline constexpr std::string_view kPurchaseBurnBoost = "PurchaseBurnBoost";
inline constexpr std::string_view kPurchaseProfitBoost = "PurchaseProfitBoost";
inline constexpr std::string_view kPurchaseCookBoost = "PurchaseCookBoost";
inline constexpr std::string_view kHidePurchasedBoost = "HidePurchasedBoost";
inline constexpr std::string_view kShowBurnNot = "ShowBurnNot";
inline constexpr std::string_view kShowProfitNot = "ShowProfitNot";
inline constexpr std::string_view kShowCookNot = "ShowCookNot";
inline constexpr std::string_view kHideBNot = "HideBNot";
inline constexpr std::string_view kBurnBoostVideo = "BurnBoostVideo";
inline constexpr std::string_view kProfitBoostVideo = "ProfitBoostVideo";
inline constexpr std::string_view kCookBoostVideo = "CookBoostVideo";
inline constexpr std::string_view kUnlockBurnBoosts = "unlockBurnBoosts";
inline constexpr std::string_view kUnlockProfitBoost = "UnlockProfitBoost";
inline constexpr std::string_view kUnlockCookBoost = "UnlockCookBoost";
inline constexpr std::string_view kBoostsShowStore = "showStore";  // the boosts' own, not ShowStore

// Music, sound and their settings.
inline constexpr std::string_view kMusicOnOff = "MusicOnOff";
inline constexpr std::string_view kSoundOnOff = "SoundOnOff";
inline constexpr std::string_view kHintsOnOff = "HintsOnOff";  // our own switches
inline constexpr std::string_view kFillScreenOnOff = "FillScreenOnOff";
inline constexpr std::string_view kResetAgain = "ResetAgain";
inline constexpr std::string_view kMuteSound = "MuteSound";
inline constexpr std::string_view kUnmuteSound = "UnmuteSound";

// The main menu and its exit pop-up.
inline constexpr std::string_view kStartClick = "StartClick";
inline constexpr std::string_view kPrivacyClick = "PrivacyClick";
inline constexpr std::string_view kNextScene = "nextScene";
inline constexpr std::string_view kRate = "rate";
inline constexpr std::string_view kMoreGames = "moreGames";
inline constexpr std::string_view kShare = "share";
inline constexpr std::string_view kOnRateClick = "OnRateClick";
inline constexpr std::string_view kExitClick = "ExitClick";
inline constexpr std::string_view kHidePopUp = "HidePopUp";

// Kitchen stations.
inline constexpr std::string_view kManageDeliveryDrag = "manageDeliveryDrag";  // a plate pressed
inline constexpr std::string_view kStartPos = "StartPos";
inline constexpr std::string_view kManageDiscard = "manageDiscard";  // a burnt item pressed
inline constexpr std::string_view kSetGrill = "SetGrill";
inline constexpr std::string_view kSetPlate = "SetPlate";
inline constexpr std::string_view kSetRawPlate = "SetRawPlate";
inline constexpr std::string_view kMoveTrail = "MoveTrail";

// Presentation effects.
inline constexpr std::string_view kDestGame = "DestGame";
inline constexpr std::string_view kSetCookedImageTrue = "SetCookedImageTrue";
inline constexpr std::string_view kOriginalScale = "originalScale";

// The advertising (on "AdsManager"): a finished video's grant, each placement's request (the
// retries are queued by these names) and the shows.
inline constexpr std::string_view kOnRewardedVideoComplete = "OnRewardedVideoComplete";
inline constexpr std::string_view kRequestBannerAd = "RequestBannerAd";
inline constexpr std::string_view kRequestRectBannerAd = "RequestRectBannerAd";
inline constexpr std::string_view kRequestInterstitialMediation = "RequestInterstitialMediation";
inline constexpr std::string_view kRequestInterstitialLoading = "RequestInterstitialLoading";
inline constexpr std::string_view kRequestInterstitialDelayed = "RequestInterstitialDelayed";
inline constexpr std::string_view kRequestRewardedVideoAd = "RequestRewardedVideoAd";
inline constexpr std::string_view kShowBannerAd = "ShowBannerAd";
inline constexpr std::string_view kHideBannerAd = "HideBannerAd";
inline constexpr std::string_view kShowRectBannerAd = "ShowRectBannerAd";
inline constexpr std::string_view kHideRectBannerAd = "HideRectBannerAd";
inline constexpr std::string_view kShowInterstitialMediation = "ShowInterstitialMediation";
inline constexpr std::string_view kShowInterstitialLoading = "ShowInterstitialLoading";
inline constexpr std::string_view kShowInterstitialDelayed = "ShowInterstitialDelayed";
inline constexpr std::string_view kShowRewardedVideoAd = "ShowRewardedVideoAd";
inline constexpr std::string_view kShowMediationTestSuite = "ShowMediationTestSuite";

// The ads test screen's buttons (and kShowMediationTestSuite).
inline constexpr std::string_view kBannerShow = "bannerShow";
inline constexpr std::string_view kBannerHide = "bannerhide";
inline constexpr std::string_view kInterstitialShow = "interstitialshow";
inline constexpr std::string_view kRewardedVideo = "rewardedVideo";

// The engine's demo scene.
inline constexpr std::string_view kCount = "Count";

// The objects the pause manager acts on when its ray hits them, by their names.
inline constexpr std::string_view kPauseBtn = "PauseBtn";
inline constexpr std::string_view kBtnResume = "Btn-Resume";
inline constexpr std::string_view kBtnMenu = "Btn-Menu";
inline constexpr std::string_view kBtnRestart = "Btn-Restart";
inline constexpr std::string_view kEndMenu = "End-Menu";
inline constexpr std::string_view kEndNext = "End-Next";
inline constexpr std::string_view kEndRestart = "End-Restart";
// The pause panel's settings entry, a button of its own (ShowSetting) beside those names.
inline constexpr std::string_view kBtnSettings = "Btn-Settings";
inline constexpr std::string_view kBtnFreeGift = "Btn-FreeGift";  // the free-reward video

// What a table may bind a button to.
inline constexpr std::array kButtonOperations{
    kGiveReward, kHideRewardGamePlay, kReward, kWinPanelShow, kLossPanelShow, kStartBgSounds,
    kStopBgSounds, kPauseGame, kUnPauseGame, kToggle, kMainMenu, kRestart, kNext, kShowStore,
    kHideStore, kShowSetting, kHideSetting, kManageDeliveryDrag, kManageDiscard, kNextLevel,
    // The target pop-up's boosts: their tiles, locks and videos, the purchase pages.
    kBurnBoostClick, kProfitBoostClick, kCookBoostClick, kShowBurnNot, kShowProfitNot, kShowCookNot,
    kBurnBoostVideo, kProfitBoostVideo, kCookBoostVideo, kPurchaseBurnBoost, kPurchaseProfitBoost,
    kPurchaseCookBoost, kHidePurchasedBoost, kHideBNot};

inline bool isButtonOperation(std::string_view name) {
    return std::find(kButtonOperations.begin(), kButtonOperations.end(), name) !=
           kButtonOperations.end();
}

}  // namespace gv::ops
