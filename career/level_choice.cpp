#include "career/level_choice.h"

#include "core/save_keys.h"

namespace gv {

void writeChosenLevel(KeyValueStore& store, const LevelRecord& l) {
    using namespace keys;
    store.writeString(kGameMode, kModeCareer);
    store.writeInt(kCareerLevelId, l.levelID);
    store.writeInt(kDelay, l.Customerdelay);
    store.writeInt(kCareerGoalBallance, l.careerGoalBallance);
    store.writeInt(kCareerAvailableTime, l.careerAvailableTime);
    store.writeInt(kCareerAvailableCustomers, l.careerAvailableCustomers);
    store.writeInt(kCareerHearts, l.careerHearts);
    store.writeInt(kCareerPlates, l.careerPlates);
    store.writeInt(kCanUseCandy, l.canUseCandy ? 1 : 0);
    store.writeInt(kCanMakeChips, l.canMakeChips ? 1 : 0);
    store.writeInt(kAvailableProducts, static_cast<int>(l.availableProducts.size()));
    for (std::size_t i = 0; i < l.availableProducts.size(); ++i)
        store.writeInt(dynamicKey(kCareerProductPrefix, static_cast<int>(i)),
                       l.availableProducts[i]);
    store.writeInt(kAvailableSideProducts, static_cast<int>(l.sideReqId.size()));
    for (std::size_t j = 0; j < l.sideReqId.size(); ++j)
        store.writeInt(dynamicKey(kCareerSideProductPrefix, static_cast<int>(j)), l.sideReqId[j]);
    store.writeInt(kNumberOfOrders, l.numberOfOrders);
    store.writeInt(kUnlockIngridents, l.UnlockIngridents);
    store.writeInt(kIsCustomers, l.isCustomers ? 1 : 0);
    store.writeInt(kIsCoins, l.isCoins ? 1 : 0);
    store.writeInt(kIsTime, l.isTime ? 1 : 0);
    store.writeInt(kIsHeart, l.isHeart ? 1 : 0);
    store.writeInt(kIsPlates, l.isPlates ? 1 : 0);
}

}  // namespace gv
