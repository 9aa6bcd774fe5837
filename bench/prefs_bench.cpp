// Benchmarks of the preference store: a read the game makes every time a
// screen shows coins or locks (answered from memory), and a write the game
// makes on every purchase or reward (committed to prefs.db).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs_store.h"

namespace {

// A scratch data folder for one benchmark, removed afterwards.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ridgefire-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// GetInt of a key that is in the store, through the facade the game uses,
// with prefs.db behind it and a store of a realistic size.
void BM_PrefsGetInt(benchmark::State& state) {
    BenchFolder folder;
    if (folder.Path().empty()) return state.SkipWithError("cannot make a temp folder");
    auto store = std::make_unique<engine::SqlitePrefsStore>(folder.Path());
    if (!store->IsPersistent()) return state.SkipWithError("prefs.db could not be made");
    for (int i = 0; i < 60; ++i) store->SetInt("Level" + std::to_string(i), 1);
    store->SetInt("totalCoins", 1500);
    std::unique_ptr<engine::PrefsStore> previous = engine::Prefs::SetStore(std::move(store));

    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::GetInt("totalCoins", 0));
    }
    state.SetItemsProcessed(state.iterations());
    engine::Prefs::SetStore(std::move(previous));
}
BENCHMARK(BM_PrefsGetInt);

// One committed SetInt on prefs.db in a temp folder. Besides the mean per
// write, reports the median and 99th percentile of single writes (µs).
void BM_PrefsWrite(benchmark::State& state) {
    BenchFolder folder;
    if (folder.Path().empty()) return state.SkipWithError("cannot make a temp folder");
    engine::SqlitePrefsStore store(folder.Path());
    if (!store.IsPersistent()) return state.SkipWithError("prefs.db could not be made");
    store.SetInt("TotalCash", 0);

    std::vector<double> latencies;
    latencies.reserve(
        static_cast<size_t>(std::min<benchmark::IterationCount>(state.max_iterations, 1 << 20)));
    int value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store.SetInt("TotalCash", ++value);
        const auto end = std::chrono::steady_clock::now();
        latencies.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    if (latencies.empty()) return;
    std::sort(latencies.begin(), latencies.end());
    auto at = [&](double fraction) {
        return latencies[std::min(latencies.size() - 1, static_cast<size_t>(fraction * latencies.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = latencies.back();
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
