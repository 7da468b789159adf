// Every screen and panel a player meets, at the window's 1280x720 and at a phone's 640x360:
// each is reached by the executable with a scripted input, as a player would reach it, and its
// last frame's draw list (--save-draw-list) is read back. Every text on it must lie inside the
// box it is drawn on and inside the screen, clear of every other text and of the pictures on its
// box (tests/text_fit_check.h). Each screen also names a text it shows, so a walk that missed its
// screen fails instead of passing on another.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw_list_file.h"
#include "tests/temp_files.h"
#include "tests/text_fit_check.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

// The texts of the advertisement banners: the strip at the top and the rectangle.
constexpr const char* kTopBanner = "Grillvane Deluxe - play now";
constexpr const char* kRectBanner = "Grillvane Deluxe:\nplay now";

struct Screen {
    const char* name;
    std::vector<std::string> flags;  // after --headless --seed, before --size
    std::vector<std::string> input;  // the lines of the --input file
    double seconds;
    std::string shows;  // a text this screen draws
    // A change to the services' settings: this text of data/services.json becomes the second.
    std::pair<std::string, std::string> services = {};
};

// Test names say which screen; the rest of the record is in the failure's command line.
void PrintTo(const Screen& s, std::ostream* out) {
    *out << s.name;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Money enough for six-digit coins and four-digit gems, wider than any balance of a real career.
const std::vector<std::string> kRich = {"--set", "PlayerMoney=123456", "--set", "Gems=1234"};
const std::vector<std::string> kNoAds = {"--set", "Removeads=1"};
const std::vector<std::string> kConsented = {"--set", "GDPR=1"};
// A player who accepted the privacy notice: the ads and their banners are on.
const std::vector<std::string> kCoinPacks = {"--scene", "CoinPackScene", "--set", "GDPR=1"};
// Past the loading panel (4 s) and its interstitial, closed once its countdown ends.
const std::string kCloseAd = "at 7.5 tap AdClose";

// Level 1 won with three stars by the built-in player, its first: the gift box shows at 72 s.
const std::vector<std::string> kThreeStars = {"--level", "1", "--set",     "Removeads=1",
                                              "--seed",  "7", "--autoplay"};

std::vector<std::string> map(int levelsWon) {
    return {
        "--scene", "LevelSelectionScene", "--set", "userLevelAdvance=" + std::to_string(levelsWon),
        "--set",   "StoreUnlocked=1",     "--set", "GDPR=1"};
}
std::vector<std::string> level(int n) {
    return {"--level", std::to_string(n), "--set", "GDPR=1"};
}

const Screen kScreens[] = {
    // The menu: a first start asks for consent, then loads; later starts load at once, with the
    // rectangle banner.
    {"Consent", {}, {}, 1.5, "Your privacy"},
    {"ConsentLoading", {}, {"at 1.0 tap AcceptButton"}, 3.5, "Loading..."},
    {"MenuLoading", kConsented, {}, 3.0, kRectBanner},
    {"Menu", kConsented + kNoAds, {}, 5.5, "Play"},
    {"MenuSettings", kConsented + kNoAds, {"at 5.0 tap SettingsButton"}, 5.5, "Music: on"},
    {"Exit", kConsented + kNoAds, {"at 5.0 key Escape"}, 5.5, "Leaving already?"},
    {"ExitRated",
     kConsented + kNoAds,
     {"at 5.0 key Escape", "at 5.2 tap StarSlot2"},
     5.5,
     "Leaving already?"},
    // The coin pack screen, its pack panel and the shop screen.
    {"CoinPacks", kCoinPacks + kRich, {}, 2.0, "Coin packs"},
    {"MorePacks", kCoinPacks, {"at 1.0 tap MorePacks"}, 2.0, "PACKS"},
    {"MorePacksGems",
     kCoinPacks,
     {"at 1.0 tap MorePacks", "at 1.3 tap PacksGemsTab"},
     2.0,
     "PACKS"},
    {"MorePacksBoosts",
     kCoinPacks,
     {"at 1.0 tap MorePacks", "at 1.3 tap PacksBoostTab"},
     2.0,
     "PACKS"},
    {"MorePacksStarter",
     kCoinPacks,
     {"at 1.0 tap MorePacks", "at 1.3 tap PacksClose"},
     2.0,
     "STARTER PACK"},
    {"KitchenShop",
     std::vector<std::string>{"--scene", "ShopScene"} + kConsented + kRich,
     {},
     2.0,
     "Kitchen shop"},
    // The career map: its loading panel, the map with the top banner beside the balances, a
    // locked level's offer, a level's targets and boosts.
    {"MapLoading", map(0), {}, 2.0, "Loading..."},
    {"MapStart", map(0), {}, 5.5, kTopBanner},
    // A new player's map: the shop building shut, with the level that opens it.
    {"MapFresh", {"--scene", "LevelSelectionScene", "--set", "GDPR=1"}, {}, 5.5, "Level 5"},
    {"MapTwoDigits", map(12) + kRich, {}, 5.5, "13"},
    {"MapUnlockOffer",
     map(12),
     {"at 5.0 tap 14"},
     5.5,
     "Level 14 is locked.\nA video opens it now"},
    {"TargetPopUp", map(14) + kRich, {"at 5.0 tap 3"}, 6.0, "LEVEL 3"},
    {"TargetPopUpTimed", map(14), {"at 5.0 tap 6"}, 6.0, "LEVEL 6"},
    {"TargetPopUpLocked",
     map(1),
     {"at 5.0 tap 2", "at 5.6 tap BurnLock"},
     6.0,
     "Win level 5 to open it\nor watch a video"},
    {"BoostPurchase",
     map(6) + std::vector<std::string>{"--set", "FirstBoost=1"},
     {"at 5.0 tap 2", "at 5.6 tap BurnBoostBtn"},
     6.0,
     "3 x No burning"},
    {"NotEnoughGems",
     map(6) + std::vector<std::string>{"--set", "FirstBoost=1"},
     {"at 5.0 tap 2", "at 5.6 tap BurnBoostBtn", "at 5.8 tap Buy"},
     6.2,
     "NOT ENOUGH GEMS"},
    {"Upgrades", map(3) + kRich, {"at 5.0 tap UpgradesButton"}, 5.5, "KITCHEN UPGRADES"},
    {"UpgradesLater", map(14) + kRich, {"at 5.0 tap UpgradesButton"}, 5.5, "KITCHEN UPGRADES"},
    {"UpgradeConfirm",
     map(3) + kRich,
     {"at 5.0 tap UpgradesButton", "at 5.3 tap BurgerStove"},
     5.5,
     "Upgrade"},
    {"UpgradeConfirmValues",
     map(3) + kRich,
     {"at 5.0 tap UpgradesButton", "at 5.3 tap BurgerMeat"},
     5.5,
     "Upgrade"},
    {"UpgradeTooDear",
     map(3),
     {"at 5.0 tap UpgradesButton", "at 5.3 tap BurgerStove"},
     5.5,
     "NOT ENOUGH COINS OR GEMS"},
    {"Store", map(3) + kRich, {"at 5.0 tap StoreButton"}, 5.5, "STORE"},
    {"StoreGems", map(3), {"at 5.0 tap StoreButton", "at 5.2 tap GemsTab"}, 5.5, "STORE"},
    {"StoreBoosts", map(3), {"at 5.0 tap StoreButton", "at 5.2 tap BoostTab"}, 5.5, "KITCHEN"},
    {"StoreBoostsOpen", map(14), {"at 5.0 tap StoreButton", "at 5.2 tap BoostTab"}, 5.5, "KITCHEN"},
    {"StarterPack",
     map(3),
     {"at 5.0 tap StoreButton", "at 5.2 tap StoreClose"},
     5.5,
     "STARTER PACK"},
    {"RewardedVideo", map(0), {"at 5.0 tap RewardButton"}, 7.0, "Rewarded video"},
    {"MapFreeGift", map(0), {"at 5.0 tap RewardButton", "at 10.1 tap AdClose"}, 10.5, "FREE GIFT!"},
    {"LevelUnlocked",
     map(0),
     {"at 5.0 tap 2", "at 5.4 tap UnlockVideo", "at 11.0 tap AdClose"},
     11.4,
     "UNLOCKED!"},
    {"NoInternet",
     map(0),
     {"at 5.0 tap RewardButton"},
     5.5,
     "No internet connection.\nTry again when you are online.",
     {"\"networkReachable\": true", "\"networkReachable\": false"}},
    // The special offers show as the map's loading panel closes once the offer timer ran out.
    {"SpecialOfferAll",
     kConsented + kNoAds,
     {"at 191.0 tap PlayButton"},
     196.5,
     "Every level open, more grills, plates\nand machines, and no more ads"},
    {"SpecialOfferLevels",
     kConsented + kNoAds + std::vector<std::string>{"--seed", "3"},
     {"at 191.0 tap PlayButton"},
     196.5,
     "All 30 levels open now, to play in any order"},
    // The kitchen: its loading panel, the goals over the kitchen at work, a busy level, the
    // pause panel and its settings, the continue offer, the results and the gift.
    {"KitchenLoading", level(1), {}, 2.0, "Loading..."},
    {"Interstitial", level(1), {}, 5.0, "Advertisement"},
    {"GoalsCustomers", level(1), {kCloseAd}, 8.5, "LEVEL 1"},
    {"GoalsTimed", level(6), {kCloseAd}, 8.5, "LEVEL 6"},
    {"GoalsHearts", level(17), {kCloseAd}, 8.5, "LEVEL 17"},
    {"GoalsPlates", level(22), {kCloseAd}, 8.5, "LEVEL 22"},
    {"FirstHint", level(1), {kCloseAd}, 14.0, "Tap the bun to put it on a plate"},
    // A customer's thanks rises from its head at 31 s.
    {"BusyKitchen", level(20) + std::vector<std::string>{"--autoplay"}, {}, 31.5, "Time"},
    {"BusyKitchenLater", level(20) + std::vector<std::string>{"--autoplay"}, {}, 47.0, "Time"},
    {"BusyKitchenCandy", level(19) + std::vector<std::string>{"--autoplay"}, {}, 60.0, "Came in"},
    {"Paused", level(1) + kNoAds, {"at 6.0 tap PauseBtn"}, 6.5, "Paused"},
    {"PausedSettings",
     level(1) + kNoAds,
     {"at 6.0 tap PauseBtn", "at 6.3 tap Btn-Settings"},
     6.5,
     "Music: on"},
    {"PausedFreeGift",
     level(1) + kNoAds,
     {"at 6.0 tap PauseBtn", "at 6.3 tap Btn-FreeGift", "at 11.4 tap AdClose"},
     11.8,
     "A free reward!"},
    {"KeepGoing", level(6) + kNoAds, {}, 129.0, "Keep going?"},
    {"KeepGoingNoGems", level(6) + kNoAds, {"at 128.0 tap GemContinue"}, 128.5, "Not enough gems"},
    {"KitchenStore",
     level(6) + kNoAds,
     {"at 128.0 tap GemContinue", "at 128.3 tap OpenStore"},
     128.5,
     "STORE"},
    {"LevelCompleteBanner", kThreeStars, {}, 66.0, "Level complete!"},
    {"WinGift", kThreeStars, {}, 72.0, "Tap the box to open it"},
    {"WinGiftOpen", kThreeStars, {}, 72.2, "Claim"},
    {"Win", kThreeStars, {"at 72.5 tap GiftClaim"}, 74.0, "Career map"},
    {"Lost", level(6) + kNoAds, {"at 128.0 tap DeclineContinue"}, 133.0, "Level failed"},
};

std::string sizeName(int width) {
    return width == 1280 ? "Window" : "Phone";
}

class ScreenTexts : public ::testing::TestWithParam<std::tuple<Screen, int>> {};

TEST_P(ScreenTexts, EveryTextStaysInItsBoxAndOnTheScreenAndClearOfTheOthers) {
    const auto& [screen, width] = GetParam();
    const int height = width * 9 / 16;
    testing::TempDir dir;
    const fs::path input = dir.path() / "walk.input", list = dir.path() / "frame.json";
    std::string lines;
    for (const std::string& l : screen.input)
        lines += l + "\n";
    testing::writeBytes(input, lines);
    std::string cmd = std::string(GRILLVANE_BINARY) + " --headless --seed 1";
    if (!screen.services.first.empty()) {
        std::string settings =
            testing::readBytes(fs::path(GRILLVANE_SOURCE_DIR) / "data/services.json");
        const std::size_t at = settings.find(screen.services.first);
        ASSERT_NE(at, std::string::npos) << screen.services.first;
        settings.replace(at, screen.services.first.size(), screen.services.second);
        testing::writeBytes(dir.path() / "services.json", settings);
        // The remote values are read from beside the settings.
        fs::copy_file(fs::path(GRILLVANE_SOURCE_DIR) / "data/remote_values.json",
                      dir.path() / "remote_values.json");
        cmd += " --services " + (dir.path() / "services.json").string();
    }
    for (const std::string& f : screen.flags)
        cmd += " '" + f + "'";
    cmd += " --size " + std::to_string(width) + "x" + std::to_string(height) + " --save-dir " +
           (dir.path() / "save").string() + " --input " + input.string() + " --seconds " +
           std::to_string(screen.seconds) + " --save-draw-list " + list.string() + " --log " +
           (dir.path() / "log.txt").string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

    StoredDrawList frame;
    std::string error;
    ASSERT_TRUE(readDrawList(list.string(), frame, error)) << error;
    sdl::TextMeasure measure;
    ASSERT_TRUE(measure.ready());
    bool shown = false;
    for (const DrawItem& item : frame.frame.items)
        shown = shown || (item.kind == DrawItem::Kind::Text && item.text &&
                          *item.text == screen.shows && item.color.a > 0.3f);
    EXPECT_TRUE(shown) << "the walk did not reach the screen that shows \"" << screen.shows
                       << "\": " << cmd;
    for (const std::string& problem : testing::textProblems(frame.frame, measure))
        ADD_FAILURE() << problem;
    // The banners come over whatever the screen shows, so they keep a margin (a fiftieth of the
    // screen, from their coloured band) clear of its texts. boxes.
    for (const char* banner : {kTopBanner, kRectBanner})
        for (const std::string& box :
             testing::boxesTouching(frame.frame, measure, banner, height * 0.02f))
            ADD_FAILURE() << "the banner \"" << banner << "\" touches " << box;
}

INSTANTIATE_TEST_SUITE_P(Walk, ScreenTexts,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::Values(1280, 640)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    sizeName(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace gv
