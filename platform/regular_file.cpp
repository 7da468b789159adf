/*
 * Checks what a path names and reads files into memory, reporting each failure as a short phrase;
 * an empty phrase means success. The check by path goes through stat alone, while the reader opens
 * first and judges the open descriptor with fstat, so its verdict holds for the very file whose
 * bytes follow. Both take their wording for kinds and sizes from the same helpers.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gv {

namespace {

// Picks the largest unit that divides the size exactly, so a bound is never shown rounded: 1048576
// gives "1 MB", 2048 gives "2 KB" and 1536 stays "1536 bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return std::to_string(bytes / (1024 * 1024)) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
    return std::to_string(bytes) + " bytes";
}

std::string kindProblem(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (!S_ISREG(mode)) return "it is not a regular file";
    return {};
}

std::string tooLarge(std::size_t mostBytes) {
    return "it is larger than " + sizeText(mostBytes);
}

}  // namespace

std::string regularFileProblem(const std::filesystem::path& path, std::size_t mostBytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? "no such file" : std::string(std::strerror(errno));
    if (std::string why = kindProblem(st.st_mode); !why.empty()) return why;
    if (static_cast<std::size_t>(st.st_size) > mostBytes) return tooLarge(mostBytes);
    return {};
}

RegularFileText readRegularFile(const std::filesystem::path& path, std::size_t mostBytes) {
    RegularFileText out;
    // Opened without waiting: a FIFO put in the file's place would block the open itself.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.error = errno == ENOENT ? "no such file" : std::string(std::strerror(errno));
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out.error = std::strerror(errno);
    } else if (std::string why = kindProblem(st.st_mode); !why.empty()) {
        out.error = why;
    } else {
        // Read with the bound, in case the file grows while it is read.
        char chunk[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            // A signal that arrives before any data is no failure, so the read is tried again.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                out.error = std::strerror(errno);
                break;
            }
            if (got == 0) break;
            out.text.append(chunk, static_cast<std::size_t>(got));
            // The test is strict, so a file of exactly mostBytes is accepted, and the text passes
            // the bound by at most one chunk before reading stops.
            if (out.text.size() > mostBytes) {
                out.error = tooLarge(mostBytes);
                break;
            }
        }
    }
    ::close(fd);
    // Drops what was read before a failure, so the caller gets either the whole file or a reason.
    if (!out.error.empty()) out.text.clear();
    return out;
}

}  // namespace gv
