// Fuzzes the five stage, object and obstacle tables through stage set-up: the
// input is cut at "%%" lines into StageData, ObjectData, ObjectDataEx,
// EnemyData and EnemyLocationData; the first byte picks stage 2 … 5. The play
// scene is built, set up, shown (obstacles placed, the roaming figure timed)
// and run for a second. Nothing may crash, overflow, hang or leak, and the
// field always has one to seven pages.
#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/log.h"
#include "engine/audio/null/audio_null.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "engine/render/texture.h"
#include "engine/ref.h"
#include "fuzz/fuzz_support.h"
#include "game/data/GameData.h"
#include "game/play/GameScene.h"
#include "game/play/PlayStart.h"
#include "game/play/PlayTables.h"

using fuzzsupport::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const std::string root = [] {
    eng::debuglog::setEcho(false);
    eng::setAudio(std::make_unique<eng::NullAudio>());
    return fuzzsupport::scratch("tables");
  }();
  static const char* const kFiles[] = {"StageData.csv", "ObjectData.csv", "ObjectDataEx.csv", "EnemyData.csv",
                                       "EnemyLocationData.csv"};
  const int stage = 2 + data[0] % 4;
  auto files = fuzzsupport::parts(data + 1, size - 1, 5);
  for (size_t i = 0; i < 5; ++i) fuzzsupport::writeFile(root + "/" + kFiles[i], i < files.size() ? files[i] : "");
  eng::resources::setRoot(root);
  eng::SettingsStore::open(fuzzsupport::scratch("tables-data"));
  GameData::destroyInstance();
  GameData::getInstance()->language = "EN";
  eng::random::seed(size);

  std::string error;
  check(startPlayScene(stage, error));
  auto& d = eng::Director::get();
  if (GameScene* gs = GameScene::getInstance()) {
    d.tick(1.0 / 60);  // set-up
    if (GameScene* g = GameScene::getInstance()) {
      check(g->pages() >= 1 && g->pages() <= GameScene::kPages);
      d.tick(1.0 / 60);  // the quest board reads the stage's row
      if ((g = GameScene::getInstance())) g->gameState = GameScene::kGameShow;
    }
    (void)gs;
    for (int f = 0; f < 60; ++f) d.tick(1.0 / 60);
  }
  d.reset();
  eng::EventDispatcher::get().reset();
  GameData::destroyInstance();
  // Released objects wait for the end of a frame, which a fuzz input never reaches.
  eng::ReleaseQueue::drain();
  // The pictures the input named (missing ones are remembered too): an input
  // that leaves more allocated than it found makes libFuzzer scan the whole
  // heap for leaks, which took half of each input's time.
  eng::TextureCache::clear();
  eng::debuglog::clear();
  return 0;
}
