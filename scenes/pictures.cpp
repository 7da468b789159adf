/*
 * Returns the picture constants of the header as one flat list, which picturesInUse merges with
 * the paths from the game's tables. The list is kept by hand, so a constant added to the header
 * must be pushed here as well, or it is missing from the result.
 */
#include "scenes/pictures.h"

namespace gv::pictures {

// The views point at string literals, so they stay valid after the vector is gone. The order has
// no effect on picturesInUse, which sorts its result.
std::vector<std::string_view> scenePictures() {
    std::vector<std::string_view> out;
    out.push_back(kWall);
    out.push_back(kFloor);
    out.push_back(kCounter);
    out.push_back(kStool);
    // The braces work in the loop because all the names have the same type, string_view.
    for (std::string_view p :
         {kWallLeft, kWallRight, kWallTop, kFloorLeft, kFloorRight, kFloorBottom, kCounterSide})
        out.push_back(p);
    out.push_back(kGrill);
    out.push_back(kGrillHotDog);
    out.push_back(kFryer);
    out.push_back(kFryerFrying);
    out.push_back(kGrillInUse);
    out.push_back(kNoBurnMark);
    out.push_back(kCover);
    out.push_back(kPlate);
    out.push_back(kStandOpen);
    out.push_back(kStandClosed);
    out.push_back(kDoubleProfit);
    out.push_back(kCoffeeMaker);
    out.push_back(kCoffeeMakerDouble);
    out.push_back(kLightOff);
    out.push_back(kLightOn);
    out.push_back(kPour);
    out.push_back(kFilling);
    out.push_back(kHolder);
    out.push_back(kTrashClosed);
    out.push_back(kTrashOpen);
    out.push_back(kCandyJar);
    out.push_back(kCandy);
    out.push_back(kBuyCandy);
    // An array rather than a single path, so a fourth shop item added in the header is picked up
    // without a change here.
    for (std::string_view p : kShopItems)
        out.push_back(p);
    out.push_back(kBubble);
    out.push_back(kTick);
    out.push_back(kHeart);
    out.push_back(kCoins);
    out.push_back(kCoin);
    for (std::string_view p : {kClock, kCustomerIcon, kPlateIcon, kSmoke, kHand, kHoverGlow})
        out.push_back(p);
    out.push_back(kPatienceBg);
    out.push_back(kPatienceFg);
    out.push_back(kBarBg);
    out.push_back(kBarFill);
    out.push_back(kPanel);
    out.push_back(kGoalSign);
    out.push_back(kTitleSign);
    out.push_back(kChef);
    out.push_back(kButton);
    out.push_back(kPause);
    out.push_back(kDial);
    // The map has its own star and bubble files, so kMapStar and kMapBubble are listed besides
    // kStar and kBubble.
    out.push_back(kMapGround);
    out.push_back(kMapPathStone);
    out.push_back(kMapLevelOpen);
    out.push_back(kMapLevelLocked);
    out.push_back(kMapStar);
    out.push_back(kMapStarSlots);
    out.push_back(kMapMarker);
    out.push_back(kMapBubble);
    out.push_back(kMapVideo);
    out.push_back(kMapStoreBuilding);
    out.push_back(kMapBoostBurn);
    out.push_back(kMapBoostProfit);
    out.push_back(kMapBoostCook);
    out.push_back(kMapLock);
    out.push_back(kMapGem);
    out.push_back(kStar);
    out.push_back(kStarEmpty);
    out.push_back(kGift);
    out.push_back(kRateButton);
    out.push_back(kThanksButton);
    out.push_back(kUpgradeBuy);
    out.push_back(kUpgradeBuyOff);
    out.push_back(kTab);
    out.push_back(kTabPressed);
    return out;
}

}  // namespace gv::pictures
