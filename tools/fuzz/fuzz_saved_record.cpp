// The kitchen started from a saved game a player may have edited. Each input picks a shipped
// level, writes its record as the career map does, then overwrites saved keys with the input's
// values; the level is then started and played for some seconds by the built-in player. Nothing
// it does may crash or overflow (the sanitizers watch), and the level's earnings never wrap.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay.h"
#include "app/player_profile.h"
#include "base/game_data.h"
#include "base/level_state.h"
#include "base/save_keys.h"
#include "career/level_choice.h"
#include "platform/audio_device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "scenes/scene_list.h"

namespace {

using namespace gv;

// Every int key the kitchen reads, and a few the career reads beside them.
const std::vector<std::string>& intKeys() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> k = {
            std::string(keys::kCareerLevelId),
            std::string(keys::kCareerGoalBallance),
            std::string(keys::kCareerAvailableTime),
            std::string(keys::kCareerAvailableCustomers),
            std::string(keys::kCareerHearts),
            std::string(keys::kCareerPlates),
            std::string(keys::kDelay),
            std::string(keys::kCanUseCandy),
            std::string(keys::kCanMakeChips),
            std::string(keys::kIsCustomers),
            std::string(keys::kIsCoins),
            std::string(keys::kIsTime),
            std::string(keys::kIsHeart),
            std::string(keys::kIsPlates),
            std::string(keys::kUnlockIngridents),
            std::string(keys::kNumberOfOrders),
            std::string(keys::kAvailableProducts),
            std::string(keys::kAvailableSideProducts),
            std::string(keys::kIsBurnBoost),
            std::string(keys::kIsProfitBoost),
            std::string(keys::kIsCookBoost),
            std::string(keys::kUserLevelAdvance),
            std::string(keys::kGems),
            std::string(keys::kPlayerMoney),
        };
        for (const char* upgrade :
             {"BurgerStove", "BurgerPlate", "Burger", "BurgerMeat", "BurgerLeaf", "HotDogStove",
              "HotDogPlate", "HotDog", "HotDogMeat", "Ketchup", "ColaMachine", "ColaGlass", "Cheez",
              "ChipsMachine", "ChipsPack"})
            k.emplace_back(upgrade);
        for (int i = 0; i < 6; ++i) {
            k.push_back(keys::dynamicKey(keys::kCareerProductPrefix, i));
            k.push_back(keys::dynamicKey(keys::kCareerSideProductPrefix, i));
        }
        for (int i = 1; i <= 3; ++i)
            k.push_back(keys::dynamicKey(keys::kShopItemPrefix, i));
        return k;
    }();
    return all;
}

// Values an edit is likely to leave: the edges of an int and small numbers around 0.
std::int32_t valueFrom(const std::uint8_t* bytes) {
    std::int32_t v = 0;
    std::memcpy(&v, bytes, sizeof v);
    switch (bytes[0] & 7) {
        case 0:
            return INT32_MAX;
        case 1:
            return INT32_MIN;
        case 2:
            return static_cast<std::int8_t>(bytes[1]);
        default:
            return v;
    }
}

const GameData& shipped() {
    static const GameData data = [] {
        log::setSink([](std::string_view) {});  // the game's log would drown the fuzzer's
        GameDataResult r = loadGameData(defaultDataDir());
        if (!r.data) __builtin_trap();
        return *r.data;
    }();
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GameData& tables = shipped();
    if (size < 2) return 0;
    MemoryStore store;
    writeChosenLevel(store, tables.levels[data[0] % tables.levels.size()]);
    const bool autoplay = data[1] & 1;
    switch ((data[1] >> 1) & 3) {
        case 0:
            break;
        case 1:
            store.writeString(keys::kGameMode, keys::kModeFreeplay);
            break;
        case 2:
            store.writeString(keys::kGameMode, "");
            break;
        default:
            store.writeInt(keys::kGameMode, 1);  // an int where text belongs
    }
    const std::vector<std::string>& names = intKeys();
    for (std::size_t at = 2; at + 5 <= size; at += 5)
        store.writeInt(names[data[at] % names.size()], valueFrom(data + at + 1));

    SilentAudio audio;
    Engine engine(store, audio);
    engine.random().seed(size);
    registerScenes(engine, tables);
    engine.camera().setScreen(1280, 720);
    engine.loadScene("GameScene");
    // The built-in player as --autoplay has it; its table is read once for the whole run.
    static const std::optional<PlayerProfile> expert = shippedProfile("expert");
    if (!expert) __builtin_trap();
    AutoPlayer player(engine, *expert, size);
    std::vector<InputEvent> events;
    // 40 seconds: customers arrive from 7 s, are served, leave, and short levels end.
    for (int frame = 0; frame < 50 * 40; ++frame) {
        events.clear();
        if (autoplay) player.emit(events);
        engine.runFrame(events, 20000);
        if (levelState(engine).totalMoneyMade < 0) __builtin_trap();
    }
    return 0;
}
