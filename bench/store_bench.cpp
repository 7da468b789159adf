// The saved store's cost per write and per read: the SQLite store (every write durable before
// it returns) in a fresh temporary folder, and for reference the in-memory store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/run_benchmarks.h"
#include "platform/key_value_store.h"
#include "platform/sqlite_store.h"

namespace gv::bench {
namespace {

namespace fs = std::filesystem;

// Keys shaped like the game's: fixed names and per-level entries.
const std::vector<std::string>& keyNames() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {"PlayerMoney",   "Gems",        "userLevelAdvance",
                                      "careerLevelID", "BurgerStove", "HotDogPlate",
                                      "isTime",        "delay"};
        for (int i = 1; i <= 56; ++i)
            k.push_back("StarsForLevel" + std::to_string(i));
        return k;
    }();
    return keys;
}

class SqliteFixture {
public:
    SqliteFixture() {
        dir_ = fs::temp_directory_path() / ("grillvane-store-bench-" + std::to_string(getpid()) +
                                            "-" + std::to_string(counter_++));
        fs::remove_all(dir_);
        StoreOpenResult r = openSqliteStore(dir_ / kStoreFileName);
        if (!r.error.empty()) throw std::runtime_error(r.error);
        store_ = std::move(r.store);
    }
    ~SqliteFixture() {
        store_.reset();
        fs::remove_all(dir_);
    }
    KeyValueStore& store() { return *store_; }

private:
    static inline int counter_ = 0;
    fs::path dir_;
    std::unique_ptr<KeyValueStore> store_;
};

void fill(KeyValueStore& s) {
    int i = 0;
    for (const std::string& k : keyNames())
        s.writeInt(k, ++i);
}

template <class Op>
void run(benchmark::State& state, KeyValueStore& s, Op&& op) {
    fill(s);
    const auto& keys = keyNames();
    std::size_t i = 0;
    std::int32_t n = 1000;  // every write changes its key's value: the store has work to do
    for (auto _ : state) {
        op(s, keys[i], static_cast<std::int32_t>(i), ++n);
        if (++i == keys.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// Each operation gets the key, its index in keyNames() and a value never used before.
const auto writeInt = [](KeyValueStore& s, const std::string& k, std::int32_t, std::int32_t v) {
    s.writeInt(k, v);
};
const auto writeString = [](KeyValueStore& s, const std::string& k, std::int32_t, std::int32_t v) {
    // A different value each time, as a real save would write.
    char text[32];
    std::snprintf(text, sizeof text, "value-%d", v);
    s.writeString(k, text);
};
// The value each key already holds (fill() wrote k = its index + 1): SQLite finds the row
// unchanged and commits without touching the disk.
const auto rewriteSameInt = [](KeyValueStore& s, const std::string& k, std::int32_t index,
                               std::int32_t) { s.writeInt(k, index + 1); };
const auto readInt = [](KeyValueStore& s, const std::string& k, std::int32_t, std::int32_t) {
    benchmark::DoNotOptimize(s.readInt(k));
};
const auto hasKey = [](KeyValueStore& s, const std::string& k, std::int32_t, std::int32_t) {
    benchmark::DoNotOptimize(s.hasKey(k));
};

// One benchmark per store and operation; the SQLite store is a fresh file in its own folder.
template <class Op>
void BM_Sqlite(benchmark::State& state, Op op) {
    SqliteFixture f;
    run(state, f.store(), op);
}
template <class Op>
void BM_Memory(benchmark::State& state, Op op) {
    MemoryStore s;
    run(state, s, op);
}

// Writes wait for the disk: microseconds per write, a bounded time so a slow disk cannot stall.
BENCHMARK_CAPTURE(BM_Sqlite, WriteInt, writeInt)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Sqlite, WriteString, writeString)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Sqlite, RewriteSameInt, rewriteSameInt)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Sqlite, ReadInt, readInt);
BENCHMARK_CAPTURE(BM_Sqlite, HasKey, hasKey);
BENCHMARK_CAPTURE(BM_Memory, WriteInt, writeInt);
BENCHMARK_CAPTURE(BM_Memory, WriteString, writeString);
BENCHMARK_CAPTURE(BM_Memory, ReadInt, readInt);
BENCHMARK_CAPTURE(BM_Memory, HasKey, hasKey);

}  // namespace
}  // namespace gv::bench

int main(int argc, char** argv) {
    return gv::bench::runBenchmarks(
        argc, argv, "temporary folder: " + std::filesystem::temp_directory_path().string());
}
