// The game's font is cut to the characters it draws: every character of the game's code and
// tables must be in it, or the window would draw a box and the browser another font's letter.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/draw_list.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
const fs::path kSource = GRILLVANE_SOURCE_DIR;

std::vector<unsigned char> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The characters a TrueType font maps to a glyph, from its Windows Unicode cmap (format 4).
class CharacterMap {
public:
    explicit CharacterMap(std::vector<unsigned char> font) : f_(std::move(font)) {
        const std::size_t tables = u16(4);
        for (std::size_t i = 0; i < tables; ++i) {
            const std::size_t record = 12 + 16 * i;
            if (std::string(f_.begin() + record, f_.begin() + record + 4) == "cmap")
                cmap_ = u32(record + 8);
        }
        if (!cmap_) return;
        for (std::size_t i = 0, n = u16(*cmap_ + 2); i < n; ++i) {
            const std::size_t record = *cmap_ + 4 + 8 * i;
            if (u16(record) == 3 && u16(record + 2) == 1 && u16(*cmap_ + u32(record + 4)) == 4)
                format4_ = *cmap_ + u32(record + 4);
        }
    }
    bool read() const { return format4_.has_value(); }

    bool has(std::uint32_t c) const {
        if (!format4_ || c > 0xFFFF) return false;
        const std::size_t t = *format4_, segments = u16(t + 6) / 2;
        const std::size_t ends = t + 14, starts = ends + 2 * segments + 2,
                          deltas = starts + 2 * segments, ranges = deltas + 2 * segments;
        for (std::size_t i = 0; i < segments; ++i) {
            if (c > u16(ends + 2 * i)) continue;
            const std::uint32_t start = u16(starts + 2 * i);
            if (c < start) return false;
            const std::uint16_t delta = u16(deltas + 2 * i);
            const std::size_t range = u16(ranges + 2 * i);
            if (range == 0) return static_cast<std::uint16_t>(c + delta) != 0;
            const std::uint16_t glyph = u16(ranges + 2 * i + range + 2 * (c - start));
            return glyph != 0 && static_cast<std::uint16_t>(glyph + delta) != 0;
        }
        return false;
    }

private:
    std::uint32_t u16(std::size_t at) const {
        return at + 2 <= f_.size() ? (f_[at] << 8) | f_[at + 1] : 0;
    }
    std::uint32_t u32(std::size_t at) const { return (u16(at) << 16) | u16(at + 2); }

    std::vector<unsigned char> f_;
    std::optional<std::size_t> cmap_, format4_;
};

// The code points of a UTF-8 text (a malformed byte counts as itself, so it still shows up).
std::set<std::uint32_t> codePoints(const std::vector<unsigned char>& text) {
    std::set<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = text[i];
        const int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        std::uint32_t c = more ? b & (0x3F >> more) : b;
        for (int k = 1; k <= more && i + k < text.size(); ++k)
            c = (c << 6) | (text[i + k] & 0x3F);
        out.insert(c);
        i += 1 + static_cast<std::size_t>(more);
    }
    return out;
}

TEST(GameFontTest, HoldsEveryCharacterOfTheGamesCodeAndTablesAndLittleElse) {
    const CharacterMap font(readAll(kSource / "assets" / kGameFont));
    ASSERT_TRUE(font.read()) << "no Unicode character map in " << kGameFont;
    for (std::uint32_t c = 0x20; c < 0x7F; ++c)
        EXPECT_TRUE(font.has(c)) << "printable ASCII " << c;
    for (std::uint32_t c = 0xA0; c <= 0xFF; ++c)
        EXPECT_TRUE(font.has(c)) << "Latin-1 " << c;
    // Every text the game shows is written in its code or its tables.
    int files = 0;
    for (const char* folder :
         {"app", "base", "effects", "services", "sound", "customers", "kitchen", "play", "economy",
          "career", "frontend", "scenes", "platform", "data"})
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".json") continue;
            ++files;
            for (std::uint32_t c : codePoints(readAll(entry.path()))) {
                if (c < 0x20) continue;
                EXPECT_TRUE(font.has(c))
                    << entry.path() << " has character " << c
                    << ", which the game's font lacks: add it in tools/make_font.py";
            }
        }
    EXPECT_GT(files, 100);
    // Cut: the whole DejaVu Sans has Cyrillic, Greek and block elements, the game's has none.
    for (std::uint32_t c : {0x0416u, 0x03A9u, 0x2588u})
        EXPECT_FALSE(font.has(c)) << c;
}

}  // namespace
}  // namespace gv
