/*
 * Reads the built-in player's profiles from players.json and finds them by name. Each entry is
 * read field by field against fixed limits, and the first bad one abandons the whole load, so a
 * caller gets either a full table or an error with no profiles. Lookups return pointers into the
 * caller's own table.
 */
#include "app/player_profile.h"

#include "base/game_data.h"
#include "base/json_fields.h"

namespace gv {

namespace {

using data::Fields;

constexpr data::Range kSecondsRange = {0, 10};
constexpr data::Range kChanceRange = {0, 1};
constexpr data::Range kBusyRange = {1, 100};
constexpr data::Range kReserveRange = {0, 1000000};

// Relies on refuse not returning: the size must be settled before v[0] and v[1] are read. Equal
// ends are allowed and mean a fixed time.
SecondsRange seconds(Fields& f, std::string_view key) {
    const std::vector<double> v = f.reals(key, kSecondsRange);
    if (v.size() != 2) f.refuse(key, "expected [least, most] seconds");
    if (v[0] > v[1]) f.refuse(key, "the least seconds are more than the most");
    return {v[0], v[1]};
}

BoostHabit boostHabit(Fields& f, std::string_view key) {
    const std::string v = f.text(key);
    if (v == "never") return BoostHabit::Never;
    if (v == "retry") return BoostHabit::OnRetry;
    if (v == "always") return BoostHabit::Always;
    f.refuse(key, "expected \"never\", \"retry\" or \"always\", found \"" + v + "\"");
}

PlayerProfile readProfile(Fields& f) {
    PlayerProfile p;
    p.name = f.text("name");
    if (p.name.empty()) f.refuse("name", "a player needs a name: --player finds it by it");
    p.pressGap = seconds(f, "pressGap");
    p.glance = f.real("glance", {0.02, 10});
    p.noticeDelay = seconds(f, "noticeDelay");
    p.wrongDispenser = f.real("wrongDispenser", kChanceRange);
    p.busyOrders = f.integer("busyOrders", kBusyRange);
    p.forgetCooked = f.real("forgetCooked", kChanceRange);
    p.boosts = boostHabit(f, "boosts");
    p.reserve = f.integer("reserve", kReserveRange);
    return p;
}

}  // namespace

PlayerProfilesResult loadPlayerProfiles(const std::filesystem::path& dir) {
    const std::string file = data::folderLabel(dir) + "/players.json";
    PlayerProfilesResult out;
    try {
        const data::json root = data::readFile(dir / "players.json", file);
        Fields top(root, file, "");
        const data::json& list = top.list("players");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Entries are counted from 1 in messages, so list[0] is "player 1".
            Fields f(list[i], file, "player " + std::to_string(i + 1));
            PlayerProfile p = readProfile(f);
            f.done();
            // Checked before the entry is added, or it would find itself. findProfile stops at the
            // first match, so a second entry of the same name could never be chosen.
            if (findProfile(out.profiles, p.name))
                f.refuse("name", "\"" + p.name + "\" is already a player of this table");
            out.profiles.push_back(std::move(p));
        }
        top.done();
        // RunOptions names "expert" by default, so plain --autoplay depends on it.
        if (!findProfile(out.profiles, "expert"))
            data::fail(file, "", "players", "the table needs the \"expert\" player (--autoplay)");
    } catch (const data::DataError& e) {
        // Entries read before the bad one are dropped too.
        out.profiles.clear();
        out.error = e.message;
    }
    return out;
}

// The pointer is good only while the vector lives and is not changed.
const PlayerProfile* findProfile(const std::vector<PlayerProfile>& profiles,
                                 std::string_view name) {
    for (const PlayerProfile& p : profiles)
        if (p.name == name) return &p;
    return nullptr;
}

std::optional<PlayerProfile> shippedProfile(std::string_view name) {
    const PlayerProfilesResult players = loadPlayerProfiles(defaultDataDir());
    const PlayerProfile* p = findProfile(players.profiles, name);
    // Copied out, because the table it points into ends with this function.
    return p ? std::optional(*p) : std::nullopt;
}

}  // namespace gv
