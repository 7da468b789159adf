#pragma once
// A frame's draw list written to a JSON file and read back, so a drawing benchmark can draw
// exactly what the game drew.
#include <deque>
#include <string>

#include "platform/draw_list.h"

namespace gv {

// A draw list read from a file owns the pictures and texts its items point at.
struct StoredDrawList {
    StoredDrawList() = default;
    // Moves keep the strings where they are; a copy would leave the items pointing at the
    // original's, so there is none.
    StoredDrawList(StoredDrawList&&) = default;
    StoredDrawList& operator=(StoredDrawList&&) = default;
    StoredDrawList(const StoredDrawList&) = delete;
    StoredDrawList& operator=(const StoredDrawList&) = delete;

    DrawList frame;
    std::deque<std::string> strings;  // a deque keeps the items' pointers valid as it grows
};

// A copy that keeps its own strings, still valid after the scene has changed.
StoredDrawList storedCopy(const DrawList& frame);

// False with `error` naming the file when it cannot be written.
bool writeDrawList(const DrawList& frame, const std::string& path, std::string& error);
// False with `error` naming the file (and the item) when it is missing or malformed.
bool readDrawList(const std::string& path, StoredDrawList& out, std::string& error);

}  // namespace gv
