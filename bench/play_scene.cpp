// The play scene on the default content pack (build/content):
//  - building the scene and setting a 7-page stage up, against reading the five
//    tables alone (what every build has to do anyway);
//  - one headless frame of play on that stage, idle and with taps in flight,
//    against a frame of an empty scene;
//  - the same frame drawn offscreen, against drawing the background picture alone
//    and against the same stage with one page (its other six lie off the screen
//    and must cost next to nothing: goal <= 1.3 x);
//  - a screenshot of that frame (drawing and writing the PNG; goal <= 25 ms), against
//    writing it with SDL_image's PNG writer.
//
//   build/bench/bench_play_scene --benchmark_repetitions=5 --benchmark_report_aggregates_only
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/default_pack.h"
#include "bench/scratch_dir.h"
#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/audio/null/audio_null.h"
#include "engine/audio/audio.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/render/sdl/offscreen.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/data/HCSVFile.h"
#include "game/data/Tables.h"
#include "game/play/GameScene.h"

namespace fs = std::filesystem;

namespace {

// The record the screens of the run are handed.
GameData& gd() {
  static GameData record;
  return record;
}

// A 7-page stage of the pack, found once.
int g_stage = 0;
fs::path g_pack;

// The pack again (links to its files) with that stage cut down to one page.
fs::path onePagePack() {
  static fs::path made;
  if (!made.empty()) return made;
  made = benchscratch::dir() / "one-page-pack";
  fs::create_directories(made);
  for (const auto& e : fs::directory_iterator(g_pack))
    if (e.path().filename() != tables::kStageDataFile) fs::create_symlink(e.path(), made / e.path().filename());
  std::ifstream in(g_pack / tables::kStageDataFile, std::ios::binary);
  std::ofstream out(made / tables::kStageDataFile, std::ios::binary);
  int row = 0;
  for (std::string line; std::getline(in, line);) {
    // Rows are the lines that are not blank; the first field is the page count.
    if (!line.empty() && ++row == g_stage) line = "1" + line.substr(line.find(','));
    out << line << '\n';
  }
  return made;
}

bool setUp() {
  static bool done = false, ok = false;
  if (done) return ok;
  done = true;
  const fs::path pack = benchpack::open();
  g_pack = pack;
  eng::setAudio(std::make_unique<eng::NullAudio>());
  eng::SettingsStore::open((benchscratch::dir() / "data").string());
  HCSVFile stages;
  if (!stages.openFile(tables::kStageDataFile)) {
    std::fprintf(stderr, "no content pack at %s: build the pack first\n", pack.c_str());
    return false;
  }
  for (int r = 0; r < stages.getRows() && !g_stage; ++r)
    if (stages.getData(r, 0) == "7") g_stage = r + 1;
  ok = g_stage > 0;
  if (!ok) std::fprintf(stderr, "the pack has no 7-page stage\n");
  gd().setLanguage("EN");
  gd().setCurStage(g_stage);
  gd().setCurZone(tables::zoneOfStage(g_stage));
  return ok;
}

void BM_BuildAndSetUpSevenPages(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  eng::random::seed(1);
  for (auto _ : state) {
    auto scene = GameScene::create(gd());
    scene->statusGameSet();
    benchmark::DoNotOptimize(scene->getSlotKind(6, 41));
    scene->cleanup();
  }
  eng::ReleaseQueue::drain();
}
BENCHMARK(BM_BuildAndSetUpSevenPages)->Unit(benchmark::kMicrosecond);

void BM_ReadTheFiveTables(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  for (auto _ : state) {
    HCSVFile t[5];
    t[0].openFile(tables::kStageDataFile);
    t[1].openFile(tables::kObjectDataFile);
    t[2].openFile(tables::kObjectDataExFile);
    t[3].openFile(tables::kEnemyDataFile);
    t[4].openFile(tables::kEnemyLocationDataFile);
    benchmark::DoNotOptimize(t[0].getRows());
  }
}
BENCHMARK(BM_ReadTheFiveTables)->Unit(benchmark::kMicrosecond);

// A 7-page stage in play: the field shown, the clock and the bar running.
void startPlay() {
  auto& d = eng::Director::get();
  d.reset();
  eng::EventDispatcher::get().reset();
  eng::random::seed(1);
  gd().setCurStage(g_stage);
  d.runWithScene(GameScene::createScene(gd()));
  for (int i = 0; i < 600 && GameScene::onScreen()->gameState != GameScene::kPlaying; ++i) d.tick(1.0 / 60);
  for (int i = 0; i < 240; ++i) d.tick(1.0 / 60);  // past the round-1 start
  GameScene::onScreen()->clockStopped = true;      // the clock keeps its timer, the stage never times out
}

void BM_PlayFrameSevenPages(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  startPlay();
  for (auto _ : state) eng::Director::get().tick(1.0 / 60);
  state.counters["gameState"] = GameScene::onScreen()->gameState;
  eng::Director::get().reset();
}
BENCHMARK(BM_PlayFrameSevenPages);

// The same with a tap every half second, so the effects of a tap (sparkle,
// flying coin, pop-ups, refill) are always in flight; averaged over the frames.
void BM_PlayFrameSevenPagesTapping(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  startPlay();
  GameScene* scene = GameScene::onScreen();
  int frame = 0, slot = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0) {
      if (scene->objectButton(0, slot)->isVisible()) scene->menuOnBtnObj(0, slot);
      slot = (slot + 7) % GameScene::kSlots;
      scene->timeLeft = 300;  // wrong taps must not end the stage
    }
    eng::Director::get().tick(1.0 / 60);
  }
  eng::Director::get().reset();
}
BENCHMARK(BM_PlayFrameSevenPagesTapping);

void BM_EmptySceneFrame(benchmark::State& state) {
  auto& d = eng::Director::get();
  d.reset();
  d.runWithScene(eng::Scene::create());
  for (auto _ : state) d.tick(1.0 / 60);
  d.reset();
}
BENCHMARK(BM_EmptySceneFrame);

// Frames drawn offscreen; the pictures are decoded and the texts rendered
// before the timing starts, as in a game that has been running a while.
void playFramesDrawn(benchmark::State& state) {
  startPlay();
  eng::sdl::Offscreen off;
  off.drawScene();
  for (auto _ : state) {
    eng::Director::get().tick(1.0 / 60);
    off.drawScene();
  }
  state.counters["pages"] = GameScene::onScreen()->pages();
  state.counters["culled"] = double(off.renderer().culledQuads()) / double(state.iterations() + 1);
  eng::Director::get().reset();
}

void BM_PlayFrameSevenPagesDrawn(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  playFramesDrawn(state);
}
BENCHMARK(BM_PlayFrameSevenPagesDrawn)->Unit(benchmark::kMicrosecond);

void BM_PlayFrameOnePageDrawn(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  eng::resources::setRoot(onePagePack().string());
  playFramesDrawn(state);
  eng::resources::setRoot(g_pack.string());
}
BENCHMARK(BM_PlayFrameOnePageDrawn)->Unit(benchmark::kMicrosecond);

void screenshots(benchmark::State& state, bool sdlImage) {
  if (!setUp()) return state.SkipWithError("no content pack");
  startPlay();
  eng::sdl::Offscreen off;
  off.drawScene();
  const std::string file = (benchscratch::dir() / "shot.png").string();
  std::string error;
  for (auto _ : state) {
    off.drawScene();
    const bool ok = sdlImage ? IMG_SavePNG(off.surface(), file.c_str()) == 0 : off.savePng(file, error);
    if (!ok) return state.SkipWithError("cannot write the screenshot");
  }
  state.counters["bytes"] = double(fs::file_size(file));
  eng::Director::get().reset();
}

void BM_Screenshot(benchmark::State& state) {
  screenshots(state, false);
}
BENCHMARK(BM_Screenshot)->Unit(benchmark::kMillisecond);

void BM_ScreenshotWithSdlImage(benchmark::State& state) {
  screenshots(state, true);
}
BENCHMARK(BM_ScreenshotWithSdlImage)->Unit(benchmark::kMillisecond);

void BM_BackgroundOnlyDrawn(benchmark::State& state) {
  if (!setUp()) return state.SkipWithError("no content pack");
  auto& d = eng::Director::get();
  d.reset();
  auto scene = eng::Scene::create();
  auto bg = eng::Sprite::create("images/GamePageBG3-1.png");
  bg->setPosition(360, 568);
  scene->addChild(bg);
  d.runWithScene(scene);
  eng::sdl::Offscreen off;
  off.drawScene();
  for (auto _ : state) {
    d.tick(1.0 / 60);
    off.drawScene();
  }
  d.reset();
}
BENCHMARK(BM_BackgroundOnlyDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
