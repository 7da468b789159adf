// The game's tables loader. A copy of the shipped data folder is made once; each input picks one
// of its files with its first byte and replaces that file with the rest of the bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "base/game_data.h"
#include "tools/fuzz/fuzz_temp.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 9> kFiles = {"ingredients", "sides",   "products",
                                               "customers",   "kitchen", "levels",
                                               "upgrades",    "panels",  "prices"};

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::abort();
}

struct Copy {
    gv::fuzz::ScratchFolder scratch{"grillvane-fuzz-data"};
    fs::path dir = scratch.path() / "data";
    std::array<std::string, kFiles.size()> shipped;

    Copy() {
        fs::create_directories(dir);
        const fs::path source = fs::path(GRILLVANE_SOURCE_DIR) / "data";
        for (std::size_t i = 0; i < kFiles.size(); ++i) {
            const std::string name = std::string(kFiles[i]) + ".json";
            shipped[i] = readAll(source / name);
            if (shipped[i].empty()) std::abort();
            writeAll(dir / name, shipped[i]);
        }
        // The shipped tables must load as they are, or every input would be judged wrongly.
        if (!gv::loadGameData(dir).data) std::abort();
    }
    static Copy& copy();
};

Copy& Copy::copy() {
    static Copy c;
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Copy& c = Copy::copy();
    const std::size_t which = data[0] % kFiles.size();
    const fs::path file = c.dir / (std::string(kFiles[which]) + ".json");
    writeAll(file, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    const gv::GameDataResult result = gv::loadGameData(c.dir);

    // Tables or a message, never both and never neither.
    if (result.data.has_value() == !result.error.empty()) __builtin_trap();
    if (result.data) {
        if (result.data->levels.size() != 30) __builtin_trap();
        if (result.data->ingredients.empty() || result.data->products.empty()) __builtin_trap();
        for (int id = 1; id <= 30; ++id)
            if (result.data->level(id) == nullptr) __builtin_trap();
    } else {
        // The message starts with the file it is about: "data/<table>.json".
        bool named = false;
        for (const char* name : kFiles)
            if (result.error.rfind("data/" + std::string(name) + ".json", 0) == 0) named = true;
        if (!named) __builtin_trap();
    }

    writeAll(file, c.shipped[which]);
    return 0;
}
