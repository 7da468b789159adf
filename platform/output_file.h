#pragma once
// Files the runner writes for its caller (store dump, screenshot, trace, log). Whatever the path
// names is respected: a regular file or a new path is replaced whole, so a reader never sees half
// a file; a symbolic link is followed and its target written; a device or FIFO is written in
// place, never replaced by a regular file. Every write error is reported.
#include <cstdio>
#include <string>
#include <string_view>

namespace gv {

// Checks that `path` can take an output file, touching nothing: "" when it can, else one line
// naming the path and the reason (a folder, a socket, a missing folder, too many links).
std::string checkOutputPath(const std::string& path);

// Writes `bytes` as the whole content of `path`; false with `error` set (one line naming the path
// and the reason) when any part of it failed.
bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error);

// A file written line by line while the run goes on (trace, log). It is written in place, through
// a link to its target, so what a run wrote before it was killed is kept. The first failure is
// remembered, and later writes are dropped.
class OutputStream {
public:
    OutputStream() = default;
    ~OutputStream();
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    // Truncates a regular file, creates a new one. False with error() set when it cannot.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    void write(std::string_view text);
    // Flushes and closes; false when anything written since open was lost.
    bool close();
    // "" while everything written has been taken; else one line naming the path and the reason.
    const std::string& error() const { return error_; }

private:
    void failed(int errorNumber);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string error_;
};

}  // namespace gv
