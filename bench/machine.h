/*
 * Gathers its facts at run time from /proc/cpuinfo and sysconf, and at compile time from macros.
 */
#pragma once
// One line naming the machine a benchmark ran on: CPU model, cores, compiler and build type.
#include <unistd.h>

#include <fstream>
#include <string>

#ifndef GRILLVANE_BENCH_BUILD_TYPE
// Must be a string literal: machineLine() joins it to the literal before it.
#define GRILLVANE_BENCH_BUILD_TYPE "unknown"
#endif

namespace gv::bench {

inline std::string cpuModel() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    // The first match wins; if the file cannot be opened, the loop ends at once.
    while (std::getline(in, line))
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos)
                return line.substr(line.find_first_not_of(' ', colon + 1));
        }
    return "unknown CPU";
}

inline long coreCount() {
    // Counts online logical processors, so hardware threads count separately.
    return sysconf(_SC_NPROCESSORS_ONLN);
}

// Clang also defines __GNUC__, so it is tested first.
inline std::string compilerName() {
#if defined(__clang__)
    return std::string("clang++ ") + __clang_version__;
#elif defined(__GNUC__)
    return std::string("g++ ") + __VERSION__;
#else
    return "unknown compiler";
#endif
}

inline std::string machineLine() {
    return "machine: " + cpuModel() + ", " + std::to_string(coreCount()) + " cores, " +
           compilerName() + ", build " GRILLVANE_BENCH_BUILD_TYPE;
}

}  // namespace gv::bench
