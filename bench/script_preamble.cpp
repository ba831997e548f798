// A script's "store" line as the number of its keys grows: it is read in time
// n log n, so the time per key stays about flat from 1,000 to 100,000 keys
// (compare the per-key rates of the sizes in one run; a store kept in insertion
// order took 9.8 s for 100,000 keys). Baseline: the same line's text scanned
// once for its commas, the least any reading of it costs.
//   build/bench/bench_script_preamble --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/runner.h"

namespace {

std::string storeLine(int n) {
  std::string line = "store {";
  for (int k = 0; k < n; ++k) line += (k ? ",\"key" : "\"key") + std::to_string(k) + "\":" + std::to_string(k);
  return line + "}\nframes 1\n";
}

void BM_ScanStoreLine(benchmark::State& state) {
  const std::string text = storeLine(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(std::count(text.begin(), text.end(), ','));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScanStoreLine)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_ReadStoreLine(benchmark::State& state) {
  const std::string text = storeLine(int(state.range(0)));
  for (auto _ : state) {
    eng::ScriptPreamble pre;
    std::string error;
    if (!eng::readScriptPreamble(text, pre, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(pre.store.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadStoreLine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
