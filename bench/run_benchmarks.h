#pragma once
// The main of a Google Benchmark program here: the machine line first (and any line of the
// program's own after it), the machine in the JSON context too, then the benchmarks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/machine.h"

namespace gv::bench {

inline int runBenchmarks(int argc, char** argv, const std::string& about = {}) {
    const std::string machine = machineLine();
    std::printf("%s\n", machine.c_str());
    if (!about.empty()) std::printf("%s\n", about.c_str());
    std::fflush(stdout);
    benchmark::AddCustomContext("grillvane_machine", machine);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace gv::bench
