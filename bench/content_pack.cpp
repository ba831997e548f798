// Making and checking the default content pack, as the build runs them: the
// painter then the generator (the generator's placeholders only in a build
// without the painter), then the checker. Baseline: copying the finished pack,
// the least any way of making it costs. Run after a build (the tools and
// build/content must exist); the packs are made in a scratch folder of this run's own.
#include <benchmark/benchmark.h>

#include "bench/scratch_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The benchmark sits in <build>/bench; the build's cache names the sources.
const fs::path kBin = fs::canonical("/proc/self/exe").parent_path().parent_path();
const fs::path kScratch = benchscratch::dir() / "pack";

std::string sourceDir() {
  std::ifstream cache(kBin / "CMakeCache.txt");
  const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
  for (std::string line; std::getline(cache, line);)
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  return ".";
}

void runQuiet(benchmark::State& state, const std::string& cmd) {
  if (std::system((cmd + " >/dev/null 2>&1").c_str()) != 0) state.SkipWithError(("failed: " + cmd).c_str());
}

void BM_CopyPack(benchmark::State& state) {
  for (auto _ : state) {
    fs::remove_all(kScratch);
    fs::copy(kBin / "content", kScratch, fs::copy_options::recursive);
  }
  fs::remove_all(kScratch);
}

void BM_GeneratePack(benchmark::State& state) {
  const fs::path painter = kBin / "silkhand-paint";
  const std::string generate =
      (kBin / "silkhand-contentgen").string() + " " + kScratch.string() + " " + sourceDir() + "/content";
  const bool painted = fs::exists(painter);
  const std::string cmd =
      painted ? painter.string() + " " + kScratch.string() + " && " + generate : generate + " --placeholders";
  state.SetLabel(painted ? "painter and generator" : "generator with placeholders");
  for (auto _ : state) {
    fs::remove_all(kScratch);
    fs::create_directories(kScratch);
    runQuiet(state, "(" + cmd + ")");
  }
  fs::remove_all(kScratch);
}

void BM_CheckPack(benchmark::State& state) {
  const std::string cmd = (kBin / "silkhand-content-check").string() + " " + (kBin / "content").string();
  for (auto _ : state) runQuiet(state, cmd);
}

}  // namespace

BENCHMARK(BM_CopyPack)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GeneratePack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CheckPack)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_MAIN();
