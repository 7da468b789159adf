#pragma once
// Every picture the game can show: the scenes' own and those the game's tables name.
#include <string>
#include <vector>

namespace gv {
struct GameData;
std::vector<std::string> picturesInUse(const GameData& data);
}  // namespace gv
