/*
 * Finds the size an SVG file declares by scanning its text, without an XML parser. The start of
 * the file is read into a buffer, the root's opening tag is cut out of it, and attributes are
 * looked up inside that tag. Width and height win when both are usable, otherwise the viewBox
 * decides. Anything missing or malformed on the way ends in nullopt.
 */
#include "platform/picture_info.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "platform/float_chars.h"
#include "platform/regular_file.h"

namespace gv {

namespace {
std::optional<float> number(const std::string& s) {
    float v = 0;
    const char* b = s.data();
    while (b < s.data() + s.size() && (*b == ' ' || *b == '\t'))
        ++b;
    auto [p, ec] = floatFromChars(b, s.data() + s.size(), v);
    // Written as !(v > 0) so that NaN is refused along with zero and negatives. Where parsing
    // stopped is not checked, so text after the number is ignored.
    if (ec != std::errc() || !(v > 0)) return std::nullopt;
    return v;
}
}  // namespace

std::optional<Vec2> readPictureSize(const std::filesystem::path& svgFile) {
    // A picture is a regular file: a FIFO or a device in its place would block or never end.
    if (!regularFileProblem(svgFile, std::numeric_limits<std::size_t>::max()).empty())
        return std::nullopt;
    std::ifstream in(svgFile, std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to the bytes really read; the opening tag must end within these 4096.
    head.resize(static_cast<std::size_t>(in.gcount()));
    // The root element's opening tag: "<svg" followed by a space, and up to its ">".
    std::size_t start = 0;
    for (;;) {
        start = head.find("<svg", start);
        if (start == std::string::npos) return std::nullopt;
        // Refuses longer names that merely begin with "<svg".
        const char next = start + 4 < head.size() ? head[start + 4] : '\0';
        if (next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '>') break;
        start += 4;
    }
    const std::size_t end = head.find('>', start);
    if (end == std::string::npos) return std::nullopt;
    const std::string_view tag(head.data() + start, end - start);
    auto attr = [&](std::string_view name) -> std::string {
        for (std::size_t at = tag.find(name); at != std::string_view::npos;
             at = tag.find(name, at + 1)) {
            // Whitespace must come before the name, so "stroke-width" is not taken for "width".
            const char before = at > 0 ? tag[at - 1] : ' ';
            if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
            std::size_t i = at + name.size();
            while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t'))
                ++i;
            if (i >= tag.size() || tag[i] != '=') continue;
            ++i;
            while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t'))
                ++i;
            if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
            const char quote = tag[i];
            const std::size_t close = tag.find(quote, i + 1);
            if (close == std::string_view::npos) return {};
            return std::string(tag.substr(i + 1, close - i - 1));
        }
        return {};
    };
    auto w = number(attr("width")), h = number(attr("height"));
    // One of the two alone is not enough and falls through to the viewBox.
    if (w && h) return Vec2{*w, *h};
    std::istringstream box(attr("viewBox"));
    float x, y, bw, bh;
    // "0 0 64 32" gives 64 by 32; the origin is read only to get past it.
    if (box >> x >> y >> bw >> bh && bw > 0 && bh > 0) return Vec2{bw, bh};
    return std::nullopt;
}

}  // namespace gv
