// Table lookups during play: a random picture of a random object on every
// refill, and the conversion of a field to a number. Baseline: the same
// conversion through a string stream. Reading a table whole, and one layout
// of the big obstacle layout table.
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
    // Every row read: rows are split on their first read.
    for (int r = 0; r < f.getRows(); ++r) benchmark::DoNotOptimize(f.getData(r, 48));
  }
}
BENCHMARK(BM_ParseStageTable)->Unit(benchmark::kMillisecond);

// The obstacle layout table as a stage start reads it: 7200 lines of 42
// fields, of which one layout's 8 lines are read.
void BM_ReadOneLayoutOfLayoutTable(benchmark::State& state) {
  std::string text;
  for (int line = 0; line < 7200; ++line) {
    if (line % 8 == 0) {
      text += "layout " + std::to_string(line / 8 + 1) + "\n";
      continue;
    }
    for (int c = 0; c < 42; ++c) text += (c ? "," : "") + std::to_string((line * c) % 5 == 0 ? 1 + c % 3 : 0);
    text += "\n";
  }
  for (auto _ : state) {
    HCSVFile f(",");
    f.parseText(text);
    for (int r = 800; r < 808; ++r) benchmark::DoNotOptimize(f.getData(r, 41));
  }
}
BENCHMARK(BM_ReadOneLayoutOfLayoutTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
