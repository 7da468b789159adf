/*
 * Encodes a surface as PNG into a memory buffer sized for the worst case, then passes the finished
 * bytes to writeOutputFile, so a failed encoding leaves the output path untouched.
 */
#include "platform/sdl/png_file.h"

#include <SDL_image.h>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/output_file.h"

namespace gv::sdl {

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
    // Encoded in memory first: a PNG is never larger than its rows stored uncompressed plus the
    // format's small per-block overhead.
    const std::size_t raw =
        (static_cast<std::size_t>(surface->w) * 4 + 1) * static_cast<std::size_t>(surface->h);
    // The extra byte per row is PNG's filter byte. For 100x50, raw is 401 * 50 = 20050 and the
    // buffer 20050 + 200 + 65536 = 85786 bytes.
    std::vector<char> buffer(raw + raw / 100 + 65536);
    std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> rw(
        SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size())), SDL_RWclose);
    if (!rw) {
        error = "cannot write " + path + ": " + SDL_GetError();
        return false;
    }
    // The 0 keeps the stream open, so its position can still be read as the encoded length.
    if (IMG_SavePNG_RW(surface, rw.get(), 0) != 0) {
        error = "cannot encode " + path + ": " + IMG_GetError();
        return false;
    }
    const Sint64 size = SDL_RWtell(rw.get());
    if (size <= 0) {
        error = "cannot encode " + path + ": " + SDL_GetError();
        return false;
    }
    return writeOutputFile(path, std::string_view(buffer.data(), static_cast<std::size_t>(size)),
                           error);
}

}  // namespace gv::sdl
