#pragma once
// The built-in player's profiles (data/players.json): how fast a kind of player presses, how
// late it notices an order, which slips it makes, and how it spends between career levels.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gv {

// Seconds drawn uniformly from least to most (the same value every time when they are equal).
struct SecondsRange {
    double least = 0, most = 0;
};

// When a career player takes its boosts into a level.
enum class BoostHabit { Never, OnRetry, Always };

struct PlayerProfile {
    std::string name;
    SecondsRange pressGap;      // from the end of one press to the start of the next
    double glance = 0.1;        // between two looks at a kitchen that needed nothing
    SecondsRange noticeDelay;   // from a customer sitting down to its order being noticed
    double wrongDispenser = 0;  // chance that a dispenser press hits another open dispenser
    int busyOrders = 3;         // orders waiting at once that make the player hurried
    double forgetCooked = 0;    // chance, while hurried, that a cooked item is left to burn
    BoostHabit boosts = BoostHabit::Never;
    int reserve = 0;  // coins kept back when buying upgrades
};

struct PlayerProfilesResult {
    std::vector<PlayerProfile> profiles;
    // Empty on success; otherwise one line naming the file, the entry and the field.
    std::string error;
};

// Reads and checks `dir`/players.json.
PlayerProfilesResult loadPlayerProfiles(const std::filesystem::path& dir);

const PlayerProfile* findProfile(const std::vector<PlayerProfile>& profiles, std::string_view name);

// The named profile of the game's own table (the data folder the game reads), for tests and
// benchmarks; nothing when the table cannot be read or has no such player.
std::optional<PlayerProfile> shippedProfile(std::string_view name);

}  // namespace gv
