/*
 * Names the picture files once, as compile-time constants, so that scene builders refer to a
 * constant and a moved file is corrected in one place. The constants are views of string literals
 * and own nothing; code that needs a std::string makes its own copy, as the exit pop-up does for
 * the two faces of its rate button. scenePictures returns them all in a vector, and a new constant
 * must be added to that function by hand.
 */
#pragma once
// The pictures the scene builders use (the game's tables name the food's own pictures), under
// assets/. One list, so the start can check that every one of them can be read.
#include <string_view>
#include <vector>

namespace gv::pictures {

// Being inline, each constant is a single object shared by the sources that include this header,
// and being constexpr it is ready before any code runs.
inline constexpr std::string_view kWall = "pictures/kitchen/wall.svg";
inline constexpr std::string_view kFloor = "pictures/kitchen/floor.svg";
inline constexpr std::string_view kCounter = "pictures/kitchen/counter.svg";
inline constexpr std::string_view kStool = "pictures/kitchen/stool.svg";
// What a screen of another shape shows around the design rectangle (tools/make_backdrop.py).
inline constexpr std::string_view kWallLeft = "pictures/kitchen/wall_left.svg";
inline constexpr std::string_view kWallRight = "pictures/kitchen/wall_right.svg";
inline constexpr std::string_view kWallTop = "pictures/kitchen/wall_top.svg";
inline constexpr std::string_view kFloorLeft = "pictures/kitchen/floor_left.svg";
inline constexpr std::string_view kFloorRight = "pictures/kitchen/floor_right.svg";
inline constexpr std::string_view kFloorBottom = "pictures/kitchen/floor_bottom.svg";
inline constexpr std::string_view kCounterSide = "pictures/kitchen/counter_side.svg";
inline constexpr std::string_view kGrill = "pictures/stations/grill.svg";
inline constexpr std::string_view kGrillHotDog = "pictures/stations/grill_hotdog.svg";
inline constexpr std::string_view kFryer = "pictures/stations/fryer.svg";
inline constexpr std::string_view kFryerFrying = "pictures/stations/fryer_frying.svg";
inline constexpr std::string_view kGrillInUse = "pictures/stations/grill_in_use.svg";
inline constexpr std::string_view kNoBurnMark = "pictures/stations/no_burn_mark.svg";
inline constexpr std::string_view kCover = "pictures/stations/cover.svg";
inline constexpr std::string_view kSmoke = "pictures/stations/smoke.svg";
// Also the icon of the plates goal on the kitchen's goal sign, so a change to this picture shows
// there too.
inline constexpr std::string_view kPlate = "pictures/stations/plate.svg";
inline constexpr std::string_view kStandOpen = "pictures/stations/stand_open.svg";
inline constexpr std::string_view kStandClosed = "pictures/stations/stand_closed.svg";
inline constexpr std::string_view kDoubleProfit = "pictures/stations/double_profit.svg";
inline constexpr std::string_view kCoffeeMaker = "pictures/stations/coffee_maker.svg";
inline constexpr std::string_view kCoffeeMakerDouble = "pictures/stations/coffee_maker_double.svg";
inline constexpr std::string_view kLightOff = "pictures/stations/light_off.svg";
inline constexpr std::string_view kLightOn = "pictures/stations/light_on.svg";
inline constexpr std::string_view kPour = "pictures/stations/pour.svg";
inline constexpr std::string_view kFilling = "pictures/stations/filling.svg";
inline constexpr std::string_view kHolder = "pictures/stations/holder.svg";
inline constexpr std::string_view kTrashClosed = "pictures/stations/trash_closed.svg";
inline constexpr std::string_view kTrashOpen = "pictures/stations/trash_open.svg";
inline constexpr std::string_view kCandyJar = "pictures/stations/candy_jar.svg";
inline constexpr std::string_view kCandy = "pictures/stations/candy.svg";
inline constexpr std::string_view kBuyCandy = "pictures/stations/buy_candy.svg";
// Indexes start at 0 while the file names start at 1: kShopItems[0] is shop_item_1.svg. The array
// takes its size from this list, so code that walks it with a range loop follows when an entry is
// added.
inline constexpr std::string_view kShopItems[] = {"pictures/stations/shop_item_1.svg",
                                                  "pictures/stations/shop_item_2.svg",
                                                  "pictures/stations/shop_item_3.svg"};
inline constexpr std::string_view kBubble = "pictures/ui/bubble.svg";
// Stands in as the icon of the customers goal when the game's data holds no customers, since there
// is then no head picture to show.
inline constexpr std::string_view kTick = "pictures/ui/tick.svg";
// The result panels use it twice, as it is for happy customers and with a grey tint for unhappy
// ones, so it must still read well when tinted.
inline constexpr std::string_view kHeart = "pictures/ui/heart.svg";
// The results show this one beside the coins earned in the level, and kCoin beside the player's
// total.
inline constexpr std::string_view kCoins = "pictures/ui/coins.svg";
inline constexpr std::string_view kCoin = "pictures/ui/coin.svg";
inline constexpr std::string_view kClock = "pictures/ui/clock.svg";
inline constexpr std::string_view kHand = "pictures/ui/hand.svg";
inline constexpr std::string_view kHoverGlow = "pictures/ui/hover_glow.svg";
inline constexpr std::string_view kCustomerIcon = "pictures/ui/customer.svg";
inline constexpr std::string_view kPlateIcon = "pictures/ui/plate.svg";
inline constexpr std::string_view kPatienceBg = "pictures/ui/patience_bg.svg";
inline constexpr std::string_view kPatienceFg = "pictures/ui/patience_fg.svg";
// The bar's empty frame. In the loading panels it is 7 by 0.6 units and the fill lies inside it at
// 6.85 by 0.48, which leaves a rim of 0.075 at each end and 0.06 above and below.
inline constexpr std::string_view kBarBg = "pictures/ui/bar_bg.svg";
// The loading panels reveal it from 0 by a horizontal fill, so it is drawn as a whole bar and not
// as a piece of one.
inline constexpr std::string_view kBarFill = "pictures/ui/bar_fill.svg";  // white, tinted
inline constexpr std::string_view kPanel = "pictures/ui/panel.svg";
// The goal panel draws it 13 by 1.5 units, so a picture of quite another shape would not suit that
// place.
inline constexpr std::string_view kGoalSign = "pictures/ui/goal_sign.svg";  // a long plank
// The front end: the sign the game's name is written on, and the chef.
inline constexpr std::string_view kTitleSign = "pictures/ui/title_sign.svg";
inline constexpr std::string_view kChef = "pictures/ui/chef.svg";
// Serves as more than a button: the loading panels tint it cream for the plaque under their bar.
inline constexpr std::string_view kButton = "pictures/ui/button.svg";  // white, tinted
inline constexpr std::string_view kPause = "pictures/ui/pause.svg";
inline constexpr std::string_view kDial = "pictures/ui/dial.svg";  // white, tinted
// Laid over kStarEmpty at the same size and place in the exit pop-up and the win panel, so the two
// outlines have to match, or the empty star shows around the lit one. The gift box also uses it as
// a small sparkle.
inline constexpr std::string_view kStar = "pictures/ui/star.svg";
inline constexpr std::string_view kStarEmpty = "pictures/ui/star_empty.svg";
inline constexpr std::string_view kGift = "pictures/ui/gift.svg";
// A store tab, not chosen and chosen (the chosen one stands taller).
inline constexpr std::string_view kTab = "pictures/ui/tab.svg";
inline constexpr std::string_view kTabPressed = "pictures/ui/tab_pressed.svg";
// The exit pop-up's rate button: an invitation to rate on the store, and a thank-you.
inline constexpr std::string_view kRateButton = "pictures/ui/rate_button.svg";
inline constexpr std::string_view kThanksButton = "pictures/ui/thanks_button.svg";

// The career map.
inline constexpr std::string_view kMapGround = "pictures/map/ground.svg";
inline constexpr std::string_view kMapPathStone = "pictures/map/path_stone.svg";
inline constexpr std::string_view kMapLevelOpen = "pictures/map/level_open.svg";
inline constexpr std::string_view kMapLevelLocked = "pictures/map/level_locked.svg";
inline constexpr std::string_view kMapStar = "pictures/map/star.svg";
inline constexpr std::string_view kMapStarSlots = "pictures/map/star_slots.svg";
inline constexpr std::string_view kMapMarker = "pictures/map/marker.svg";
inline constexpr std::string_view kMapBubble = "pictures/map/bubble.svg";
inline constexpr std::string_view kMapVideo = "pictures/map/video.svg";
inline constexpr std::string_view kMapStoreBuilding = "pictures/map/store_building.svg";
inline constexpr std::string_view kMapBoostBurn = "pictures/map/boost_burn.svg";
inline constexpr std::string_view kMapBoostProfit = "pictures/map/boost_profit.svg";
inline constexpr std::string_view kMapBoostCook = "pictures/map/boost_cook.svg";
inline constexpr std::string_view kMapLock = "pictures/map/lock.svg";
// Not only for the map: the gift box and the pause reward show it as the icon of a gem reward.
inline constexpr std::string_view kMapGem = "pictures/map/gem.svg";
inline constexpr std::string_view kUpgradeBuy = "pictures/ui/upgrade_buy.svg";
inline constexpr std::string_view kUpgradeBuyOff = "pictures/ui/upgrade_buy_off.svg";

// Every picture above.
std::vector<std::string_view> scenePictures();

}  // namespace gv::pictures
