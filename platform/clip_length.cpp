#include "platform/clip_length.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/regular_file.h"

namespace gv {

namespace {

// Far more than any clip of the game (the music is 70 KB).
constexpr std::size_t kMostClipBytes = 64u << 20;

std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t le64(const unsigned char* p) {
    return le32(p) | (static_cast<std::uint64_t>(le32(p + 4)) << 32);
}

double wavSeconds(const std::vector<unsigned char>& f) {
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (at + 8 <= f.size()) {
        std::uint32_t size = le32(&f[at + 4]);
        if (std::memcmp(&f[at], "fmt ", 4) == 0 && at + 8 + 12 <= f.size()) {
            byteRate = le32(&f[at + 8 + 8]);
        } else if (std::memcmp(&f[at], "data", 4) == 0) {
            if (byteRate == 0) return 0;
            // A truncated file plays what it holds.
            std::size_t held = std::min<std::size_t>(size, f.size() - (at + 8));
            return static_cast<double>(held) / byteRate;
        }
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    return 0;
}

double oggSeconds(const std::vector<unsigned char>& f) {
    std::uint32_t rate = 0;
    std::uint64_t lastGranule = 0;
    bool haveGranule = false;
    std::size_t at = 0;
    while (at + 27 <= f.size() && std::memcmp(&f[at], "OggS", 4) == 0) {
        std::size_t segments = f[at + 26];
        if (at + 27 + segments > f.size()) break;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += f[at + 27 + i];
        std::size_t data = at + 27 + segments;
        if (rate == 0 && data + 16 <= f.size() && f[data] == 1 &&
            std::memcmp(&f[data + 1], "vorbis", 6) == 0)
            rate = le32(&f[data + 12]);
        std::uint64_t granule = le64(&f[at + 6]);
        if (granule != ~std::uint64_t{0}) {  // all ones: no packet ends on this page
            lastGranule = granule;
            haveGranule = true;
        }
        at = data + body;
    }
    if (rate == 0 || !haveGranule) return 0;
    return static_cast<double>(lastGranule) / rate;
}

}  // namespace

double clipFileSeconds(const std::filesystem::path& file) {
    // A clip is a regular file: a FIFO or a device in its place would block or never end.
    const RegularFileText read = readRegularFile(file, kMostClipBytes);
    if (!read.error.empty()) return 0;
    const std::vector<unsigned char> bytes(read.text.begin(), read.text.end());
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return wavSeconds(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return oggSeconds(bytes);
    return 0;
}

}  // namespace gv
