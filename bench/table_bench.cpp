// Loading the game's tables as the size of one grows: the shipped tables with one more panel of
// N items in data/panels.json, from 10,000 to 200,000 items. A load that grows faster than N
// shows as a complexity above O(N) in the report.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "base/game_data.h"
#include "bench/run_benchmarks.h"

namespace gv::bench {
namespace {

namespace fs = std::filesystem;

// A copy of data/ whose panels table has one more panel of `items` plain items.
class BigPanelsData {
public:
    explicit BigPanelsData(int items) {
        dir_ = fs::temp_directory_path() /
               ("grillvane-table-bench-" + std::to_string(getpid()) + "-" + std::to_string(items));
        fs::remove_all(dir_);
        fs::copy(defaultDataDir(), dir_, fs::copy_options::recursive);
        std::ifstream in(dir_ / "panels.json");
        nlohmann::json panels = nlohmann::json::parse(in);
        nlohmann::json list = nlohmann::json::array();
        for (int i = 0; i < items; ++i)
            list.push_back({{"name", "Item" + std::to_string(i)}, {"position", {0, 0, 0}}});
        panels["panels"].push_back({{"name", "Big"}, {"items", std::move(list)}});
        std::ofstream(dir_ / "panels.json") << panels.dump();
    }
    ~BigPanelsData() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }

private:
    fs::path dir_;
};

void BM_LoadTablesWithABigPanel(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const BigPanelsData data(items);
    for (auto _ : state) {
        GameDataResult loaded = loadGameData(data.dir());
        if (!loaded.data) throw std::runtime_error(loaded.error);
        if (loaded.data->panel("Big")->items.size() != static_cast<std::size_t>(items))
            throw std::runtime_error("the big panel lost items");
        benchmark::DoNotOptimize(loaded);
    }
    state.SetComplexityN(items);
    state.SetItemsProcessed(state.iterations() * items);
}

BENCHMARK(BM_LoadTablesWithABigPanel)
    ->Arg(10'000)
    ->Arg(40'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace gv::bench

int main(int argc, char** argv) {
    return gv::bench::runBenchmarks(argc, argv);
}
