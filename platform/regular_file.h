#pragma once
// Reading a file a player or a tester can replace: only a regular file is read, never a folder,
// a FIFO or a device (which could block for ever or never end), and never more than a bound.
#include <cstddef>
#include <filesystem>
#include <string>

namespace gv {

struct RegularFileText {
    std::string text;
    std::string error;  // "" or why not, as a phrase: "it is a folder", "it is larger than 1 MB"
};

// What `path` names, without opening it: "" when it is a regular file of at most `mostBytes`
// (after following links), else why not.
std::string regularFileProblem(const std::filesystem::path& path, std::size_t mostBytes);

// The whole file, read without blocking on anything that is not a regular file.
RegularFileText readRegularFile(const std::filesystem::path& path, std::size_t mostBytes);

}  // namespace gv
