// The cost of one headless frame of a busy kitchen (Engine::runFrame, 20 ms of virtual time),
// also played as level 1 where the first-level hints teach, and of turning it into a draw list
// (Engine::buildDrawList).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "bench/busy_kitchen.h"
#include "bench/machine.h"
#include "bench/run_benchmarks.h"
#include "frontend/first_level_hints.h"

namespace gv::bench {
namespace {

void reportScene(benchmark::State& state, const BusyKitchen& k) {
    state.counters["objects"] = static_cast<double>(k.engine().objectCount());
    state.counters["customers"] = k.seatedCustomers();
    state.counters["cooking"] = k.cookingGrills();
    state.counters["filling"] = k.fillingMachines();
    state.counters["plateItems"] = k.plateItems();
}

void runFrames(benchmark::State& state, bool busy, int levelId = 0) {
    MemoryStore store;
    BusyKitchen k(store, busy, levelId);
    int sinceRefill = 0;
    for (auto _ : state) {
        k.engine().runFrame(k.events(), BusyKitchen::kFrameMicros);
        if (++sinceRefill == BusyKitchen::kRefillFrames) {
            state.PauseTiming();
            k.refill();
            sinceRefill = 0;
            state.ResumeTiming();
        }
    }
    if (const std::string why = k.steadyProblem(); !why.empty())
        state.SkipWithError(("the scene did not stay steady: " + why).c_str());
    reportScene(state, k);
    // On a teaching level, what the hints point at: they must have something to show.
    if (const auto* hints = k.engine().findScript<FirstLevelHints>(); hints && levelId > 0) {
        const SceneObject* target = hints->target().get();
        state.SetLabel("hint at " + (target ? target->name() : std::string("nothing")));
    }
}

void BM_BusyFrame(benchmark::State& state) {
    runFrames(state, true);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// The same kitchen played as level 1, where the first-level hints teach everything.
void BM_BusyTeachingFrame(benchmark::State& state) {
    runFrames(state, true, 1);
}
BENCHMARK(BM_BusyTeachingFrame)->Unit(benchmark::kMicrosecond);

// For reference: the same kitchen with nobody in it and nothing cooking.
void BM_QuietFrame(benchmark::State& state) {
    runFrames(state, false);
}
BENCHMARK(BM_QuietFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyDrawList(benchmark::State& state) {
    MemoryStore store;
    BusyKitchen k(store, true);
    DrawList list;
    k.engine().buildDrawList(list);  // buffers grown once
    for (auto _ : state) {
        k.engine().buildDrawList(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
    reportScene(state, k);
}
BENCHMARK(BM_BusyDrawList)->Unit(benchmark::kMicrosecond);

// For profiling: N busy frames, then N draw lists, with callgrind collecting only inside them
// (run under valgrind --tool=callgrind --collect-atstart=no); the kitchen played as the level
// given, or as the last one.
int profile(int frames, int levelId) {
    MemoryStore store;
    BusyKitchen k(store, true, levelId);
    DrawList list;
    for (int i = 0; i < frames; ++i) {
        if (i % BusyKitchen::kRefillFrames == 0) k.refill();
        CALLGRIND_TOGGLE_COLLECT;
        k.engine().runFrame(k.events(), BusyKitchen::kFrameMicros);
        k.engine().buildDrawList(list);
        CALLGRIND_TOGGLE_COLLECT;
    }
    const std::string why = k.steadyProblem();
    std::printf("profiled %d frames and draw lists%s%s\n", frames, why.empty() ? "" : ": ",
                why.c_str());
    return why.empty() ? 0 : 1;
}

}  // namespace
}  // namespace gv::bench

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--profile") == 0) {
        std::printf("%s\n", gv::bench::machineLine().c_str());
        return gv::bench::profile(std::atoi(argv[2]), argc == 4 ? std::atoi(argv[3]) : 0);
    }
    return gv::bench::runBenchmarks(argc, argv);
}
