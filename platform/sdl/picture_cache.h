#pragma once
// SVG pictures rasterised at the size they are drawn, one texture per (picture, width, height),
// so a steady frame creates nothing. The least recently drawn sizes go first when it fills up.
#include <SDL.h>

#include <filesystem>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace gv::sdl {

class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir,
                 std::size_t capacity = 384);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture rasterised at width x height pixels, or nullptr when it cannot be read (then it
    // is listed in failedPictures()).
    SDL_Texture* get(const std::string& picture, int width, int height);

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture;
    };
    // The file's bytes, read once; empty when the file is missing or no SVG.
    const std::vector<char>* source(const std::string& picture);

    SDL_Renderer* renderer_;
    std::filesystem::path assetsDir_;
    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
    std::unordered_map<std::string, std::vector<char>> sources_;
    std::string keyBuffer_;  // reused so a lookup allocates nothing
};

// Notes a picture that failed, once per name for the whole process.
void recordFailedPicture(const std::string& picture);

}  // namespace gv::sdl
