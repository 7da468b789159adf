#pragma once
// Every scene tag, in one place, so a typo is a compile error rather than a find that finds
// nothing. The strings are the scene's own: objects and rules elsewhere use them as they are.
#include <string_view>

namespace gv::tags {

// Ingredients: dispensers and cooked ones, raw ones on their way to a grill, ones on a plate and
// burnt ones waiting for the bin.
inline constexpr std::string_view kIngredient = "ingredient";
inline constexpr std::string_view kRawIngredient = "rawIngredient";
inline constexpr std::string_view kDeliveryQueueItem = "deliveryQueueItem";
inline constexpr std::string_view kOverburnedIngredient = "overburnedIngredient";

// Serving plates and grills of each product line (see plateTag and grillTag).
inline constexpr std::string_view kServerPlate = "serverPlate";
inline constexpr std::string_view kServerPlateHotDog = "serverPlateHotDog";
inline constexpr std::string_view kServerPlateChips = "serverPlateChips";
inline constexpr std::string_view kGrill = "grill";
inline constexpr std::string_view kGrillHotDog = "grillHotDog";
inline constexpr std::string_view kGrillChips = "grillChips";

inline constexpr std::string_view kTrashbin = "trashbin";
inline constexpr std::string_view kCustomer = "customer";

// Side products: drinks machines, a product ready to hand over, a cup on its way to a machine,
// a product waiting or flying to its customer.
inline constexpr std::string_view kCoffeeMaker = "coffeeMaker";
inline constexpr std::string_view kSideRequest = "sideRequest";
inline constexpr std::string_view kRawSideRequest = "rawSideRequest";
inline constexpr std::string_view kDeliverySideRequest = "deliverySideRequest";

// The candy jar, its buy button and the candy in hand.
inline constexpr std::string_view kCandy = "candy";
inline constexpr std::string_view kBuyMoreCandy = "buyMoreCandy";
inline constexpr std::string_view kDeliveryCandy = "deliveryCandy";

inline constexpr std::string_view kCoinsPar = "CoinsPar";              // parent of coin effects
inline constexpr std::string_view kGameController = "GameController";  // the level controller
inline constexpr std::string_view kMusicController = "MusicController";
inline constexpr std::string_view kLevelSelectionItem = "levelSelectionItem";  // level buttons

// Objects that scripts find by their name rather than by a tag.
inline constexpr std::string_view kGameControllerName = "GameController";  // also its tag
inline constexpr std::string_view kCanvasName = "Canvas";  // the kitchen's jingle player
// The free-reward pop-up, which a paid-out free-reward video shows.
inline constexpr std::string_view kRewardAnimName = "RewardAnim";
// The career map's controller.
inline constexpr std::string_view kCareerControllerName = "CareerController";

}  // namespace gv::tags
