/*
 * Turns a level record into one batch of saved keys and hands it to the store in a single write.
 * Flags are saved as 1 or 0, and list elements are numbered from 0.
 */
#include "career/level_choice.h"

#include "base/save_keys.h"

namespace gv {

void writeChosenLevel(KeyValueStore& store, const LevelRecord& l) {
    using namespace keys;
    // One batch: the kitchen must never find one level's goals beside another's number.
    KeyValueStore::Batch record;
    record.writeString(kGameMode, kModeCareer);
    record.writeInt(kCareerLevelId, l.levelID);
    record.writeInt(kDelay, l.Customerdelay);
    record.writeInt(kCareerGoalBallance, l.careerGoalBallance);
    record.writeInt(kCareerAvailableTime, l.careerAvailableTime);
    record.writeInt(kCareerAvailableCustomers, l.careerAvailableCustomers);
    record.writeInt(kCareerHearts, l.careerHearts);
    record.writeInt(kCareerPlates, l.careerPlates);
    record.writeInt(kCanUseCandy, l.canUseCandy ? 1 : 0);
    record.writeInt(kCanMakeChips, l.canMakeChips ? 1 : 0);
    // The count tells a reader where the list ends. After a level with 5 products, one with 3
    // overwrites elements 0 to 2, and this batch leaves the old 3 and 4 as they were.
    record.writeInt(kAvailableProducts, static_cast<int>(l.availableProducts.size()));
    for (std::size_t i = 0; i < l.availableProducts.size(); ++i)
        record.writeInt(dynamicKey(kCareerProductPrefix, static_cast<int>(i)),
                        l.availableProducts[i]);
    record.writeInt(kAvailableSideProducts, static_cast<int>(l.sideReqId.size()));
    for (std::size_t j = 0; j < l.sideReqId.size(); ++j)
        record.writeInt(dynamicKey(kCareerSideProductPrefix, static_cast<int>(j)), l.sideReqId[j]);
    record.writeInt(kNumberOfOrders, l.numberOfOrders);
    record.writeInt(kUnlockIngridents, l.UnlockIngridents);
    record.writeInt(kIsCustomers, l.isCustomers ? 1 : 0);
    record.writeInt(kIsCoins, l.isCoins ? 1 : 0);
    record.writeInt(kIsTime, l.isTime ? 1 : 0);
    record.writeInt(kIsHeart, l.isHeart ? 1 : 0);
    record.writeInt(kIsPlates, l.isPlates ? 1 : 0);
    // The lines above only fill the batch; the saved state changes here.
    store.write(record);
}

}  // namespace gv
