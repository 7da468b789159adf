#pragma once
// A scratch folder for one fuzzing process: "<temp>/<name>/<pid>". A process that crashes runs
// no destructors, so each new one first clears the folders of processes that are gone.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

namespace gv::fuzz {

class ScratchFolder {
public:
    explicit ScratchFolder(const char* name) {
        namespace fs = std::filesystem;
        const fs::path parent = fs::temp_directory_path() / name;
        fs::create_directories(parent);
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(parent, ec)) {
            const std::string id = entry.path().filename().string();
            pid_t pid = 0;
            const auto [end, bad] = std::from_chars(id.data(), id.data() + id.size(), pid);
            if (bad != std::errc{} || end != id.data() + id.size() || pid == getpid()) continue;
            if (kill(pid, 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
        }
        path_ = parent / std::to_string(getpid());
        fs::remove_all(path_, ec);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace gv::fuzz
