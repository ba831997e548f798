// A save of the settings store as the number of keys grows: the text of the
// file is made in time linear in the keys, so the time per key stays flat from
// 1,000 to 64,000 keys (compare the per-key rates of the sizes in one run).
// Baseline: the same store read back, which has always been linear.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/settings_store.h"

namespace {

std::string storeWithKeys(int n) {
  eng::debuglog::setEcho(false);
  const std::string dir = (std::filesystem::temp_directory_path() /
                           ("silkhand-bench-store-" + std::to_string(::getpid()) + "-" + std::to_string(n)))
                              .string();
  std::filesystem::remove_all(dir);
  eng::SettingsStore s(dir);
  for (int k = 0; k < n; ++k) {
    if (k % 2)
      s.setIntegerForKey("key" + std::to_string(k), k);
    else
      s.setStringForKey("key" + std::to_string(k), "value " + std::to_string(k));
  }
  s.flush();
  return dir;
}

void BM_SaveWithKeys(benchmark::State& state) {
  const std::string dir = storeWithKeys(int(state.range(0)));
  eng::SettingsStore s(dir);
  for (auto _ : state) {
    s.setIntegerForKey("key1", 1);
    benchmark::DoNotOptimize(s.flush());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveWithKeys)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond);

void BM_OpenWithKeys(benchmark::State& state) {
  const std::string dir = storeWithKeys(int(state.range(0)));
  for (auto _ : state) {
    eng::SettingsStore s(dir);
    benchmark::DoNotOptimize(s.hasKey("key1"));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenWithKeys)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
