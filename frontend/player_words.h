#pragma once
// A table name as a player says it: "HotDogBun" is "Hot dog bun"; a raw ingredient is named for
// what it becomes ("RawChips" is "Chips").
#include <string>
#include <string_view>

namespace gv {

std::string playerWords(std::string_view name);

}  // namespace gv
