/*
 * Turns SVG files into textures of the pixel size asked for and keeps them in a
 * least-recently-used list, found again through a map keyed by name and size. A miss takes the
 * file's bytes from a second map, kept per name, so another size of the same picture needs no
 * second read. Names that fail go into one list for the whole process, behind a mutex, which
 * outlives every cache.
 */
#include "platform/sdl/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/sdl/sdl_backend.h"

namespace gv::sdl {

namespace {

std::mutex failedMutex;
std::vector<std::string>& failedList() {
    static std::vector<std::string> list;
    return list;
}

// Beyond this a picture is stretched from a smaller raster rather than eating memory.
constexpr int kMaxRaster = 4096;

}  // namespace

void recordFailedPicture(const std::string& picture) {
    std::lock_guard lock(failedMutex);
    auto& list = failedList();
    if (std::find(list.begin(), list.end(), picture) == list.end()) list.push_back(picture);
}

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir,
                           std::size_t capacity)
    : renderer_(renderer),
      assetsDir_(std::move(assetsDir)),
      capacity_(std::max<std::size_t>(capacity, 1)) {}

// Must run before the renderer is destroyed, because SDL_DestroyRenderer frees the textures made
// from it.
PictureCache::~PictureCache() {
    for (Entry& e : entries_)
        SDL_DestroyTexture(e.texture);
}

const std::vector<char>* PictureCache::source(const std::string& picture) {
    auto found = sources_.find(picture);
    if (found == sources_.end()) {
        std::vector<char> bytes;
        std::ifstream in(assetsDir_ / picture, std::ios::binary);
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), {});
        // An empty entry is stored for a failed read too, so a missing file is tried once per
        // cache. The returned pointer leads into the map, whose elements stay put when it grows.
        found = sources_.emplace(picture, std::move(bytes)).first;
        if (found->second.empty()) recordFailedPicture(picture);
    }
    return found->second.empty() ? nullptr : &found->second;
}

SDL_Texture* PictureCache::get(const std::string& picture, int width, int height) {
    // Clamped before the key is built, so widths 5000 and 4096 share one texture.
    width = std::clamp(width, 1, kMaxRaster);
    height = std::clamp(height, 1, kMaxRaster);
    keyBuffer_.assign(picture);
    keyBuffer_ += '\x1f';
    keyBuffer_ += std::to_string(width);
    keyBuffer_ += 'x';
    keyBuffer_ += std::to_string(height);
    if (auto hit = byKey_.find(keyBuffer_); hit != byKey_.end()) {
        // Splicing moves the node without invalidating the iterator held in byKey_.
        entries_.splice(entries_.begin(), entries_, hit->second);
        return hit->second->texture;
    }

    const std::vector<char>* bytes = source(picture);
    if (!bytes) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    if (!texture) {
        // Unreadable as SVG: forget the bytes so later sizes fail straight away.
        sources_[picture].clear();
        recordFailedPicture(picture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);

    // The capacity is at least 1, so back() exists here. Callers must not hold a texture across
    // later calls, since any miss may evict it.
    if (entries_.size() >= capacity_) {
        // The key lives in the list node, so the map entry goes first.
        byKey_.erase(entries_.back().key);
        SDL_DestroyTexture(entries_.back().texture);
        entries_.pop_back();
    }
    entries_.push_front({keyBuffer_, texture});
    byKey_.emplace(keyBuffer_, entries_.begin());
    return texture;
}

}  // namespace gv::sdl

namespace gv {

std::vector<std::string> failedPictures() {
    std::lock_guard lock(sdl::failedMutex);
    return sdl::failedList();
}

}  // namespace gv
