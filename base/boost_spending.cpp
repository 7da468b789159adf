#include "base/boost_spending.h"

#include <string_view>

#include "base/save_keys.h"

namespace gv {

namespace {
// The boosts in the order they are spent: count key, picked flag.
struct BoostKeys {
    std::string_view count, picked;
};
constexpr BoostKeys kBoostKeys[] = {{keys::kBurnBoost, keys::kIsBurnBoost},
                                    {keys::kProfitBoost, keys::kIsProfitBoost},
                                    {keys::kCookBoost, keys::kIsCookBoost}};
}  // namespace

void spendPickedBoosts(KeyValueStore& store) {
    // The counts spent and the picks dropped go together.
    KeyValueStore::Batch spend;
    for (const BoostKeys& b : kBoostKeys) {
        if (store.readInt(b.picked) != 1) continue;
        const int owned = store.readInt(b.count);
        if (owned > 0)
            spend.writeInt(b.count, owned - 1);
        else
            spend.writeInt(b.picked, 0);
    }
    if (!spend.writes().empty()) store.write(spend);
}

}  // namespace gv
