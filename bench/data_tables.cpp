// Table lookups during play: a random picture of a random object on every
// refill, and the conversion of a field to a number. Baseline: the same
// conversion through a string stream.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "engine/random.h"
#include "game/data/Convert.h"
#include "game/data/Tables.h"

namespace {

std::string objectTableText() {
  std::string s;
  for (int id = 1; id <= 300; ++id) {
    s += "x,名" + std::to_string(id) + ",名,Name " + std::to_string(id);
    for (int v = 0; v < 1 + id % 6; ++v) s += "," + std::to_string(id * 100 + v);
    s += "\r\n";
  }
  return s;
}

void BM_RandomPictureOfRandomObject(benchmark::State& state) {
  HCSVFile data(","), ex(",");
  data.parseText(objectTableText());
  tables::ObjectTable objects(data, ex);
  eng::random::seed(1);
  for (auto _ : state) {
    int id = static_cast<int>(eng::random::next() % static_cast<uint32_t>(objects.objectCount())) + 1;
    int n = objects.pictureCount(id);
    const std::string& pic = objects.pictureId(id, static_cast<int>(eng::random::next() % static_cast<uint32_t>(n)));
    benchmark::DoNotOptimize(convertFromString<int>(pic));
  }
}
BENCHMARK(BM_RandomPictureOfRandomObject);

void BM_ConvertField(benchmark::State& state) {
  const std::string field = "27403";
  for (auto _ : state) benchmark::DoNotOptimize(convertFromString<int>(field));
}
BENCHMARK(BM_ConvertField);

void BM_ConvertFieldStreamBaseline(benchmark::State& state) {
  const std::string field = "27403";
  for (auto _ : state) {
    std::istringstream ss(field);
    int v = 0;
    ss >> v;
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ConvertFieldStreamBaseline);

void BM_ParseStageTable(benchmark::State& state) {
  std::string text;
  for (int stage = 1; stage <= 900; ++stage) {
    text += std::to_string(1 + stage % 7);
    for (int c = 1; c <= 48; ++c) text += "," + std::to_string((stage * c) % 175);
    text += "\r\n";
  }
  for (auto _ : state) {
    HCSVFile f(",");
    f.parseText(text);
    benchmark::DoNotOptimize(f.getRows());
  }
}
BENCHMARK(BM_ParseStageTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
