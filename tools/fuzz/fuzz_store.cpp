// Opening the saved game from a file of arbitrary bytes. It must either open a store that takes
// a write and gives it back (also after closing and opening again), or report why not; and a
// file it moves aside must keep the input's bytes exactly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/sqlite_store.h"
#include "tools/fuzz/fuzz_temp.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Folder {
    gv::fuzz::ScratchFolder scratch{"grillvane-fuzz-store"};
    const fs::path& dir = scratch.path();
    Folder() {
        // The store's log lines would drown the fuzzer's own output.
        gv::log::setSink([](std::string_view) {});
    }
    static Folder& folder();
};

Folder& Folder::folder() {
    static Folder f;
    return f;
}

// The files "<store>.damaged-..." next to the store, without SQLite's side files.
std::vector<fs::path> movedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    const std::string prefix = std::string(gv::kStoreFileName) + ".damaged-";
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal"))
            continue;
        found.push_back(entry.path());
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = Folder::folder().dir;
    for (const auto& entry : fs::directory_iterator(dir))
        fs::remove_all(entry.path());
    const fs::path file = dir / gv::kStoreFileName;
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
        if (!out) std::abort();
    }

    {
        gv::StoreOpenResult opened = gv::openSqliteStore(file);
        const std::vector<fs::path> aside = movedAside(dir);
        // Whatever was moved aside is the input, byte for byte, and it happened at most once.
        if (aside.size() > 1) __builtin_trap();
        if (aside.size() == 1 && readAll(aside.front()) != input) __builtin_trap();
        if (!opened.notice.empty() && aside.size() != 1) __builtin_trap();
        if (opened.error.empty() != static_cast<bool>(opened.store)) __builtin_trap();
        if (!opened.store) return 0;
        // A store that opened without a notice took the file as it was.
        if (opened.notice.empty() && !aside.empty()) __builtin_trap();

        gv::KeyValueStore& store = *opened.store;
        store.writeInt("fuzzNumber", 1234567);
        store.writeString("fuzzText", "grill");
        if (store.readInt("fuzzNumber", -1) != 1234567) __builtin_trap();
        if (store.readString("fuzzText") != "grill") __builtin_trap();
    }

    // Closed and opened again, the file is a good store holding what was written.
    gv::StoreOpenResult again = gv::openSqliteStore(file);
    if (!again.store || !again.notice.empty()) __builtin_trap();
    if (again.store->readInt("fuzzNumber", -1) != 1234567) __builtin_trap();
    if (again.store->readString("fuzzText") != "grill") __builtin_trap();
    return 0;
}
