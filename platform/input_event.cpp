/*
 * Maps keys to names and back with linear searches over one table, so a new row serves both
 * directions.
 */
#include "platform/input_event.h"

#include <array>
#include <cctype>
#include <string_view>

namespace gv {

namespace {

struct KeyNameEntry {
    Key key;
    std::string_view name;
};

// The first entry for a key is its canonical name; later ones are accepted aliases.
constexpr std::array kKeyNames{
    KeyNameEntry{Key::Back, "Escape"}, KeyNameEntry{Key::Back, "Back"},
    KeyNameEntry{Key::Space, "Space"}, KeyNameEntry{Key::Enter, "Enter"},
    KeyNameEntry{Key::Pause, "Pause"}, KeyNameEntry{Key::F11, "F11"},
    KeyNameEntry{Key::Up, "Up"},       KeyNameEntry{Key::Down, "Down"},
    KeyNameEntry{Key::Left, "Left"},   KeyNameEntry{Key::Right, "Right"},
    KeyNameEntry{Key::P, "P"},         KeyNameEntry{Key::R, "R"},
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, which a plain char above 127
        // may be.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (std::tolower(ca) != std::tolower(cb)) return false;
    }
    return true;
}

}  // namespace

// Back has two rows, so it reads as "Escape". The names come from string literals, so data() ends
// in a zero byte.
const char* keyName(Key key) {
    for (const KeyNameEntry& entry : kKeyNames) {
        if (entry.key == key) return entry.name.data();
    }
    return key == Key::Other ? "Other" : "None";
}

// "Other" has no row, so the name keyName gives for Key::Other reads back as Key::None.
Key keyFromName(const std::string& name) {
    for (const KeyNameEntry& entry : kKeyNames) {
        if (equalsIgnoringCase(entry.name, name)) return entry.key;
    }
    return Key::None;
}

}  // namespace gv
