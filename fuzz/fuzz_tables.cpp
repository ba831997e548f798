// Fuzzes the five stage, object and obstacle tables through stage set-up: the
// input is cut at "%%" lines into StageData, ObjectData, ObjectDataEx,
// EnemyData and EnemyLocationData; the first byte picks stage 2 … 5 (and, for
// the set-up alone, the level of the prize skill and the language). Every
// input is set up by stageplan::planStage, as the play scene sets a stage up,
// and its plan checked: one to seven pages, every slot of a known kind, the
// obstacles on the laid-out pages, the figure's start never negative. One
// input in 64 (chosen by its bytes) also builds the play scene, sets it up,
// shows it (obstacles placed, the roaming figure timed) and runs it for a
// second, so the path from a plan to nodes stays fuzzed. Nothing may crash,
// overflow, hang or leak.
#include <climits>
#include <optional>

#include "engine/audio/null/audio_null.h"
#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "fuzz/fuzz_support.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/data/SkillTables.h"
#include "game/data/Tables.h"
#include "game/play/GameScene.h"
#include "game/play/PlayStart.h"
#include "game/play/PlayTables.h"
#include "game/play/StagePlan.h"

using fuzzsupport::check;

namespace {

// The whole play scene: built, set up, shown and run for a second.
void runScene(int stage) {
  eng::SettingsStore::open(fuzzsupport::scratch("tables-data"));
  GameData record;
  record.setLanguage("EN");
  std::string error;
  check(startPlayScene(record, stage, error));
  auto& d = eng::Director::get();
  if (GameScene::onScreen()) {
    d.tick(1.0 / 60);  // set-up
    if (GameScene* g = GameScene::onScreen()) {
      check(g->pages() >= 1 && g->pages() <= GameScene::kPages);
      d.tick(1.0 / 60);  // the quest board reads the stage's row
      if ((g = GameScene::onScreen())) g->gameState = GameScene::kGameShow;
    }
    for (int f = 0; f < 60; ++f) d.tick(1.0 / 60);
  }
  d.reset();
  eng::EventDispatcher::get().reset();
  // Released objects wait for the end of a frame, which a fuzz input never reaches.
  eng::ReleaseQueue::drain();
  // The pictures the input named (missing ones are remembered too): an input
  // that leaves more allocated than it found makes libFuzzer scan the whole
  // heap for leaks, which took half of each input's time.
  eng::TextureCache::clear();
}

// The stage's set-up alone, from the tables as the play scene opens them.
void planOnly(int stage, uint8_t choice) {
  if (!stageIsPlayable(stage)) return;  // the stage map opens instead
  const auto stages = playtables::open(tables::kStageDataFile);
  const auto objects = playtables::open(tables::kObjectDataFile);
  const auto objectsEx = playtables::open(tables::kObjectDataExFile);
  const auto enemies = playtables::open(tables::kEnemyDataFile);
  const auto layouts = playtables::open(tables::kEnemyLocationDataFile);
  const int level = choice / 4 % 8;  // skill H, 0 = not learned
  const rules::Learned skillH =
      level > 0 ? rules::Learned(skills::kSkillEffectTable[7 * (rules::kSkillH - 1) + level - 1]) : std::nullopt;
  const stageplan::Plan plan =
      stageplan::planStage(stage, {*stages, *objects, *objectsEx, *enemies, *layouts}, rules::prizePercent(skillH));

  check(plan.pages >= 1 && plan.pages <= stageplan::kPages && plan.stageRow[0] == plan.pages);
  // Every slot holds a random object, a prize or a target of the row; pages past the used ones nothing.
  const auto& row = plan.stageRow;
  long long asked = 0;
  for (int j = 1; j < rules::kStageColumns; j += 2)
    if (row[j] != 0 && row[j + 1] > 0) asked += row[j + 1];
  auto isTarget = [&](int kind) {
    for (int j = 1; j < rules::kStageColumns; j += 2)
      if (row[j] == kind && row[j + 1] > 0) return true;
    return false;
  };
  for (int p = 0; p < stageplan::kPages; ++p) {
    for (int s = 0; s < stageplan::kSlots; ++s) {
      const int kind = plan.slotKind[p][s], picture = plan.slotPicture[p][s];
      if (p >= plan.pages) {
        check(kind == 0 && picture == 0);
        continue;
      }
      check(kind == rules::kCoinStackId || kind == rules::kHourglassId || isTarget(kind) ||
            (kind >= 1 && kind <= objects->getRows()) || (kind == 0 && objects->getRows() == 0));
      if (kind == rules::kCoinStackId) check(rules::isCoinStack(picture));
      if (kind == rules::kHourglassId) check(rules::isHourglass(picture));
    }
  }
  const long long room = 1LL * plan.pages * stageplan::kSlots;
  check(plan.leftOut == (asked > room ? std::min<long long>(asked - room, INT_MAX) : 0));
  check(plan.targetTotal >= 0 && plan.targetTotal <= rules::kRounds * rules::kTargetsPerRound);
  // Obstacles only with the stage's flag and a layout, on the laid-out pages, in slot order.
  const auto& enemy = plan.enemyRow;
  check(plan.obstacles.empty() || (enemy[0] != 0 && enemy[2] > 0));
  for (size_t i = 0; i < plan.obstacles.size(); ++i) {
    const auto& o = plan.obstacles[i];
    check(o.kind != 0 && o.page >= 0 && o.page < std::min(enemy[1], stageplan::kPages) && o.slot >= 0 &&
          o.slot < stageplan::kSlots);
    if (i > 0) {
      const auto& q = plan.obstacles[i - 1];
      check(q.page < o.page || (q.page == o.page && q.slot < o.slot));
    }
  }
  check(plan.roamingKind == (enemy[0] != 0 && enemy[3] > 0 ? enemy[3] : 0));
  check(plan.roamingStart >= 0 && plan.roamingStart <= int64_t(INT_MAX) + 4);
  check(plan.darkBackground == (enemy[3] >= 1));
  // The names the quest board and the target plates show, round by round.
  const tables::ObjectTable names(*objects, *objectsEx);
  const char* language = lang::kLanguages[choice / 32 % lang::kCount].code;
  for (int r = 1; r <= rules::kRounds; ++r)
    for (int t = 0; t < rules::kTargetsPerRound; ++t)
      if (row[tables::StageTable::targetCountColumn(r, t)] > 0)
        (void)names.objectName(row[tables::StageTable::targetIdColumn(r, t)], language).size();
}

// One input in 64, by a hash of its bytes, so a crash reproduces from the file alone.
bool buildsScene(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h % 64 == 0;
}

}  // namespace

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
  eng::random::seed(size);
  if (buildsScene(data, size))
    runScene(stage);
  else
    planOnly(stage, data[0]);
  // The parsed tables too: an input that leaves more allocated than it found
  // makes libFuzzer scan the whole heap for leaks.
  playtables::clear();
  eng::debuglog::clear();
  return 0;
}
