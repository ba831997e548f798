// The character and skill screen on the default content pack (build/content),
// which every map and every play scene's result dialog builds once, hidden:
//  - building the panel (pictures already loaded), against building one message box;
//  - a frame of a scene holding the hidden panel, against a frame of an empty scene;
//  - refreshing the skills tab (what a purchase does), against refreshing the characters tab.
//
//   build/bench/bench_skillup_panel --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "bench/default_pack.h"
#include "bench/scratch_dir.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "game/data/GameData.h"
#include "game/store/SkillUpLayer.h"
#include "game/ui/MsgLayer.h"

namespace fs = std::filesystem;

namespace {

// The record the screens of the run are handed.
GameData& gd() {
  static GameData record;
  return record;
}

bool setUp() {
  static bool done = false, ok = false;
  if (done) return ok;
  done = true;
  const fs::path pack = benchpack::open();
  if (!eng::resources::exists("images/CharAndSkillDlg.jpg")) {
    std::fprintf(stderr, "no content pack at %s: build the pack first\n", pack.c_str());
    return false;
  }
  eng::SettingsStore::open((benchscratch::dir() / "data").string());
  gd().setLanguage("EN");
  ok = true;
  return true;
}

void BM_BuildPanel(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  SkillUpLayer::createLayer(gd());  // loads the pictures once
  eng::ReleaseQueue::drain();
  for (auto _ : state) {
    auto panel = SkillUpLayer::createLayer(gd());
    benchmark::DoNotOptimize(panel.get());
    panel.reset();
    eng::ReleaseQueue::drain();
  }
}
BENCHMARK(BM_BuildPanel)->Unit(benchmark::kMicrosecond);

void BM_BuildMessageBox(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  MsgLayer::createMsgLayer(gd(), "Not enough coins", nullptr);
  eng::ReleaseQueue::drain();
  for (auto _ : state) {
    auto box = MsgLayer::createMsgLayer(gd(), "Not enough coins", nullptr);
    benchmark::DoNotOptimize(box.get());
    box.reset();
    eng::ReleaseQueue::drain();
  }
}
BENCHMARK(BM_BuildMessageBox)->Unit(benchmark::kMicrosecond);

void BM_FrameWithHiddenPanel(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  eng::Director::get().reset();
  auto scene = eng::Scene::create();
  auto panel = SkillUpLayer::createLayer(gd());
  panel->setVisible(false);
  scene->addChild(panel.get(), 4);
  eng::Director::get().runWithScene(scene);
  for (auto _ : state) eng::Director::get().tick(1.0 / 60.0);
  eng::Director::get().reset();
}
BENCHMARK(BM_FrameWithHiddenPanel);

void BM_EmptySceneFrame(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  eng::Director::get().reset();
  eng::Director::get().runWithScene(eng::Scene::create());
  for (auto _ : state) eng::Director::get().tick(1.0 / 60.0);
  eng::Director::get().reset();
}
BENCHMARK(BM_EmptySceneFrame);

void BM_RefreshSkillsTab(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  auto panel = SkillUpLayer::createLayer(gd());
  for (auto _ : state) panel->setSkillLayer();
}
BENCHMARK(BM_RefreshSkillsTab)->Unit(benchmark::kMicrosecond);

void BM_RefreshCharactersTab(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  auto panel = SkillUpLayer::createLayer(gd());
  for (auto _ : state) panel->setCharLayer();
}
BENCHMARK(BM_RefreshCharactersTab)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
