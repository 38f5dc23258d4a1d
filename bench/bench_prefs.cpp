// Costs of the integer facade: a read answered from the cache, and a write that reaches the store (committed,
// so it survives the process being killed).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "engine/store/SettingsStore.h"

namespace {

// A store in a fresh temporary folder for one benchmark run.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmorand-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(folder_ / "settings.db"));
    game::ZqPlayerPrefs::ClearCaches();
  }
  ~BenchStore() {
    engine::SettingsStore::ResetCurrent();
    game::ZqPlayerPrefs::ClearCaches();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
};

void BM_GetIntCached(benchmark::State& state) {
  BenchStore store;
  // A realistic cache: a few hundred keys, the one read among them.
  for (int i = 0; i < 300; ++i) game::ZqPlayerPrefs::SetInt("UnitKind" + std::to_string(i) + "Level", i);
  game::ZqPlayerPrefs::SetInt("DevicePerformanceChecker.IsDetected", 1);
  for (auto _ : state)
    benchmark::DoNotOptimize(game::ZqPlayerPrefs::GetInt("DevicePerformanceChecker.IsDetected", 0));
}
BENCHMARK(BM_GetIntCached);

void BM_SetInt(benchmark::State& state) {
  BenchStore store;
  std::vector<double> micros;
  micros.reserve(1 << 16);
  int value = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    game::ZqPlayerPrefs::SetInt("Gold", ++value);
    auto end = std::chrono::steady_clock::now();
    if (micros.size() < micros.capacity())
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  if (!micros.empty()) {
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  }
}
BENCHMARK(BM_SetInt);

}  // namespace

BENCHMARK_MAIN();
