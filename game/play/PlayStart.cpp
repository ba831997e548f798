/*
 * Decides whether a stage can be played, opens it or explains why not, and reports the running
 * scene for the dump. registerPlayScene ties this to navigation and to the runner. Both routes ask
 * stageIsPlayable before a GameScene is created; the runner's route answers a missing row with the
 * stage map and a message box, while the navigation factory returns null. The current stage and
 * zone travel in GameData, so they must be set before a scene or the map is opened.
 */
#include "game/play/PlayStart.h"

#include <nlohmann/json.hpp>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/runner.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/GameDump.h"
#include "game/data/Language.h"
#include "game/data/PlayRules.h"
#include "game/data/Tables.h"
#include "game/play/GameScene.h"
#include "game/play/PlayTables.h"
#include "game/ui/MsgLayer.h"
#include "game/ui/Navigation.h"

namespace {
constexpr int kLastStage = 900;  // nine zones of 100

const lang::Texts kStageUnavailable = {"無法開啟這一關",
                                       "无法开启这一关",
                                       "This stage cannot be opened",
                                       "このステージは開けません",
                                       "이 스테이지를 열 수 없어요",
                                       "Diese Stufe lässt sich nicht öffnen"};
}  // namespace

// Stage n sits in row n - 1, so n may equal the row count. A missing file gives an empty table,
// and then no stage passes.
bool stageIsPlayable(int stage) {
  auto table = playtables::open(tables::kStageDataFile);
  return stage >= 1 && stage <= table->getRows();
}

// One non-zero column in the stage's row is enough to ask for the obstacle pictures.
std::vector<std::string> partsOfStage(int stage) {
  auto table = playtables::open(tables::kEnemyDataFile);
  for (int c = 0; c < rules::kEnemyColumns; ++c)
    if (convertFromString<int>(table->getData(stage - 1, c)) != 0) return {"obstacles"};
  return {};
}

void showStageUnavailable(GameData& data, eng::Node* on) {
  eng::log("stage %d has no playable row in %s: not started", data.curStage(), tables::kStageDataFile);
  if (!on) return;
  if (auto box = MsgLayer::createMsgLayer(data, lang::textFor(kStageUnavailable, data.language()), nullptr)) {
    box->setName("stageUnavailable");
    box->setVisible(true);
    on->addChild(box, 100);
  }
}

void showStageMapUnavailable(GameData& data) {
  // As a tap on the map would: the map, with the message on it (on the running
  // scene when the map is not in the build).
  nav::go(nav::Screen::StageMap);
  // Looked up after the navigation, so the box lands on the scene now running, on its first child
  // if it has one. With no scene at all the message is only logged.
  eng::Scene* scene = eng::Director::get().getRunningScene();
  showStageUnavailable(data, scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : scene);
}

bool startPlayScene(GameData& data, int stage, std::string& error) {
  if (stage < 1 || stage > kLastStage) {
    error = "stage must be 1 … 900";
    return false;
  }
  // The title scene determines the language before any screen picks a text.
  lang::determineLanguage(data);
  // Zone and stage are stored before the row is checked, because the fallback map opens on this
  // zone and the log names this stage.
  data.setCurZone(tables::zoneOfStage(stage));
  data.setCurStage(stage);
  if (!stageIsPlayable(stage)) {
    showStageMapUnavailable(data);
    return true;
  }
  eng::Director::get().replaceScene(GameScene::createScene(data));
  return true;
}

nlohmann::ordered_json dumpPlayScene(const GameData& data) {
  GameScene* scene = GameScene::onScreen();
  if (!scene) return nullptr;
  nlohmann::ordered_json out;
  out["gameState"] = scene->gameState;
  out["timeLeft"] = scene->timeLeft;
  out["clockStopped"] = scene->clockStopped;
  out["curRound"] = data.curRound();
  out["pages"] = scene->pages();
  const float ox = scene->contentOffsetX();
  out["offsetX"] = ox;
  out["stageRow"] = scene->getStageRow();
  out["enemyRow"] = scene->getEnemyRow();
  // Each slot of the used pages, where it is on the screen now.
  auto slots = nlohmann::ordered_json::array();
  for (int p = 0; p < scene->pages(); ++p) {
    for (int s = 0; s < GameScene::kSlots; ++s) {
      const eng::Vec2 at = GameScene::slotPosition(p, s);
      nlohmann::ordered_json slot;
      slot["page"] = p;
      slot["slot"] = s;
      slot["kind"] = scene->getSlotKind(p, s);
      slot["picture"] = scene->getSlotPicture(p, s);
      // Slot positions are in field coordinates; adding the scroll offset gives the screen: x 700
      // with an offset of -300 is reported as 400.
      slot["x"] = at.x + ox;
      slot["y"] = at.y;
      slot["shown"] = scene->objectButton(p, s)->isShown();
      slots.push_back(std::move(slot));
    }
  }
  out["slots"] = std::move(slots);
  return out;
}

// The callbacks keep a reference to data, so the record has to outlive them.
void registerPlayScene(GameData& data) {
  nav::install(nav::Screen::Play, [&data]() -> eng::Ref<eng::Scene> {
    // Every way into a stage (the map, a retry) passes here.
    if (!stageIsPlayable(data.curStage())) return nullptr;
    return GameScene::createScene(data);
  });
  eng::Runner::get().addScene("stage", [&data](const std::string& arg, std::string& error) {
    long n = 0;
    if (!eng::parseInt(arg, n)) {
      error = "stage:N needs a stage number";
      return false;
    }
    // Numbers out of range become 0 before the cast, and startPlayScene refuses 0. A bare cast
    // could turn 4294967297 into stage 1 where long has 64 bits.
    return startPlayScene(data, n < 1 || n > kLastStage ? 0 : int(n), error);
  });
  gamedump::addMember("play", [&data] { return dumpPlayScene(data); });
}
