#include "platform/picture_info.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace gv {

namespace {
std::optional<float> number(const std::string& s) {
    float v = 0;
    const char* b = s.data();
    while (b < s.data() + s.size() && (*b == ' ' || *b == '\t'))
        ++b;
    auto [p, ec] = std::from_chars(b, s.data() + s.size(), v);
    if (ec != std::errc() || !(v > 0)) return std::nullopt;
    return v;
}
}  // namespace

std::optional<Vec2> readPictureSize(const std::filesystem::path& svgFile) {
    std::ifstream in(svgFile, std::ios::binary);
    if (!in) return std::nullopt;
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::smatch root;
    if (!std::regex_search(head, root, std::regex("<svg\\b[^>]*>"))) return std::nullopt;
    const std::string tag = root.str();
    auto attr = [&](const char* name) -> std::string {
        std::smatch m;
        std::regex re(std::string("\\s") + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
        return std::regex_search(tag, m, re) ? m[1].str() : std::string();
    };
    auto w = number(attr("width")), h = number(attr("height"));
    if (w && h) return Vec2{*w, *h};
    std::istringstream box(attr("viewBox"));
    float x, y, bw, bh;
    if (box >> x >> y >> bw >> bh && bw > 0 && bh > 0) return Vec2{bw, bh};
    return std::nullopt;
}

std::optional<double> readWavSeconds(const std::filesystem::path& wavFile) {
    std::ifstream in(wavFile, std::ios::binary);
    if (!in) return std::nullopt;
    auto u32 = [&](std::uint32_t& v) {
        unsigned char b[4];
        if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
        v = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
        return true;
    };
    char id[4];
    std::uint32_t size;
    if (!in.read(id, 4) || std::string(id, 4) != "RIFF" || !u32(size)) return std::nullopt;
    if (!in.read(id, 4) || std::string(id, 4) != "WAVE") return std::nullopt;
    std::uint32_t byteRate = 0;
    while (in.read(id, 4) && u32(size)) {
        std::string chunk(id, 4);
        if (chunk == "fmt ") {
            std::string fmt(size, '\0');
            if (!in.read(fmt.data(), size) || size < 16) return std::nullopt;
            byteRate = static_cast<unsigned char>(fmt[8]) |
                       (static_cast<unsigned char>(fmt[9]) << 8) |
                       (static_cast<unsigned char>(fmt[10]) << 16) |
                       (std::uint32_t(static_cast<unsigned char>(fmt[11])) << 24);
        } else if (chunk == "data") {
            if (byteRate == 0) return std::nullopt;
            return static_cast<double>(size) / byteRate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace gv
