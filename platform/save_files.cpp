// Where the saved game lives and the dump of a store as JSON: both plain files, no SQLite, so
// every platform's store shares them.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/output_file.h"
#include "platform/sqlite_store.h"

namespace gv {
namespace {

namespace fs = std::filesystem;

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

fs::path homeDirectory() {
    if (const char* home = environment("HOME")) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

fs::path defaultSaveDir() {
    if (const char* dir = environment("GRILLVANE_SAVE_DIR")) return dir;
    if (const char* data = environment("XDG_DATA_HOME"); data && fs::path(data).is_absolute()) {
        return fs::path(data) / "grillvane";
    }
    const fs::path home = homeDirectory();
    // No home at all: fall back to the working directory rather than the filesystem root.
    if (home.empty()) return "grillvane";
    return home / ".local" / "share" / "grillvane";
}

bool writeStoreDump(const KeyValueStore& store, const fs::path& file, std::string& error) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : store.entries()) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            doc[key] = *number;
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    const std::string text =
        doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // Whole or not at all: a reader never sees half a dump.
    return writeOutputFile(file.string(), text, error);
}

}  // namespace gv
