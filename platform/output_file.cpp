/*
 * Writes output files in one of two ways, chosen by what the path finally names. Both the one-shot
 * writer and the stream first resolve the path, following links to a target and its kind. The
 * one-shot writer then renames a finished temporary over a regular or new target, or writes
 * straight into a device or FIFO. The stream opens the target itself and keeps its first error,
 * which later calls leave in place.
 */
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gv {
namespace {

namespace fs = std::filesystem;

// Regular differs from New in that its permissions are carried over to the replacement; InPlace
// targets are opened without creating or renaming anything.
enum class Kind { New, Regular, InPlace };

struct Target {
    std::string path;  // after following links
    Kind kind = Kind::New;
    mode_t mode = 0;  // permissions of the file being replaced
};

std::string cannot(const std::string& path, std::string_view why) {
    return "cannot write " + path + ": " + std::string(why);
}

std::string parentOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Follows links to what `path` finally names and says how it is to be written.
bool resolve(const std::string& path, Target& target, std::string& error) {
    // The same bound the kernel puts on a chain of links.
    constexpr int kMostLinks = 40;
    // Errors name the caller's `path`, while `at` moves along the chain of links.
    std::string at = path;
    for (int links = 0;; ++links) {
        // lstat looks at the link itself; stat would follow it and hide the name that has to be
        // replaced.
        struct stat st {};
        if (lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT) {
                error = cannot(path, std::strerror(errno));
                return false;
            }
            // A missing name is fine if its folder exists. This also covers a dangling link: the
            // file is created where the link points.
            const std::string folder = parentOf(at);
            struct stat dir {};
            if (stat(folder.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) {
                error = cannot(path, "the folder " + folder + " does not exist");
                return false;
            }
            target = {at, Kind::New, 0};
            return true;
        }
        if (S_ISLNK(st.st_mode)) {
            // Forty links are followed and a forty-first is refused, which also ends a loop of
            // links.
            if (links == kMostLinks) {
                error = cannot(path, "too many symbolic links");
                return false;
            }
            std::error_code ec;
            const fs::path link = fs::read_symlink(at, ec);
            if (ec) {
                error = cannot(path, ec.message());
                return false;
            }
            // A relative link counts from the folder holding it: out/log pointing to ../a becomes
            // out/../a.
            at = link.is_absolute() ? link.string() : (fs::path(parentOf(at)) / link).string();
            continue;
        }
        if (S_ISREG(st.st_mode)) {
            // Replacing would get round the file's own protection, which a shell's > respects.
            if (access(at.c_str(), W_OK) != 0) {
                error = cannot(path, std::strerror(errno));
                return false;
            }
            target = {at, Kind::Regular, st.st_mode & 07777};
            return true;
        }
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)) {
            target = {at, Kind::InPlace, 0};
            return true;
        }
        error = cannot(path, S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a file");
        return false;
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take only part of the bytes, so the rest is retried; a signal before any
        // byte was taken just repeats the call.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero return sets no errno, so one is supplied for the caller's message.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Devices and pipes have nothing to sync; that is not a failure.
bool syncFile(int fd) {
    if (fsync(fd) == 0) return true;
    return errno == EINVAL || errno == EROFS || errno == ENOTSUP;
}

// Writes into the file itself: a device, a FIFO (which waits for its reader, as a shell's > does).
bool writeInPlace(const Target& target, std::string_view bytes, int& errorNumber) {
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        errorNumber = errno;
        return false;
    }
    bool ok = writeAll(fd, bytes) && syncFile(fd);
    // Saved before close, which may overwrite errno. A close error counts only if nothing failed
    // earlier.
    errorNumber = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        errorNumber = errno;
    }
    return ok;
}

// Writes a file beside the target and renames it over, so the target is whole at every moment.
bool replaceWhole(const Target& target, std::string_view bytes, int& errorNumber) {
    static std::atomic<unsigned> counter{0};
    std::string temporary;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        // The temporary sits in the target's folder because rename cannot cross file systems. The
        // process id and counter keep concurrent writers apart.
        temporary = target.path + ".tmp-" + std::to_string(getpid()) + "-" +
                    std::to_string(counter.fetch_add(1));
        // O_EXCL refuses a name that already exists, so a leftover file is never overwritten; the
        // loop then tries the next number, up to 100 times.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        errorNumber = errno;
        return false;
    }
    // fchmod sets the old mode exactly, since the mode given to open is cut by the umask; a new
    // file keeps that default. The fsync comes before the rename so that the target's name never
    // points to data not yet synced.
    bool ok = (target.kind != Kind::Regular || fchmod(fd, target.mode) == 0) &&
              writeAll(fd, bytes) && fsync(fd) == 0;
    errorNumber = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        errorNumber = errno;
    }
    if (ok && std::rename(temporary.c_str(), target.path.c_str()) != 0) {
        ok = false;
        errorNumber = errno;
    }
    // On any failure the temporary goes and the old target stays as it was.
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace

std::string checkOutputPath(const std::string& path) {
    Target target;
    std::string error;
    resolve(path, target, error);
    return error;
}

bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
    Target target;
    if (!resolve(path, target, error)) return false;
    int errorNumber = 0;
    const bool ok = target.kind == Kind::InPlace ? writeInPlace(target, bytes, errorNumber)
                                                 : replaceWhole(target, bytes, errorNumber);
    if (!ok) error = cannot(path, std::strerror(errorNumber));
    return ok;
}

OutputStream::~OutputStream() {
    if (file_) std::fclose(file_);
}

bool OutputStream::open(const std::string& path) {
    if (file_) close();
    path_ = path;
    error_.clear();
    Target target;
    if (!resolve(path, target, error_)) return false;
    // A device or FIFO must already exist, so it is opened without O_CREAT or O_TRUNC.
    const int flags = target.kind == Kind::InPlace ? O_WRONLY : O_WRONLY | O_CREAT | O_TRUNC;
    const int fd = ::open(target.path.c_str(), flags | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        failed(errno);
        return false;
    }
    file_ = fdopen(fd, "w");
    if (!file_) {
        failed(errno);
        ::close(fd);
        return false;
    }
    return true;
}

void OutputStream::write(std::string_view text) {
    // After a failure the stream stays open but drops text, so the file has no gap followed by
    // later lines.
    if (!file_ || !error_.empty()) return;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed(errno);
}

bool OutputStream::close() {
    if (!file_) return error_.empty();
    // Buffered text may fail only when flushed, so a full disk can first show up here. After an
    // earlier error the flush and sync are skipped, but the file is still closed.
    if (error_.empty() && (std::fflush(file_) != 0 || !syncFile(fileno(file_)))) failed(errno);
    if (std::fclose(file_) != 0 && error_.empty()) failed(errno);
    file_ = nullptr;
    return error_.empty();
}

void OutputStream::failed(int errorNumber) {
    // Keeps the first reason; an errno of 0 is reported as an I/O error.
    if (error_.empty()) error_ = cannot(path_, std::strerror(errorNumber ? errorNumber : EIO));
}

}  // namespace gv
