// The dialogs and overlays that the play scene's states open, and the end of
// a stage. Each dialog of the scene is a class of its own; until one is in
// the build its pointer stays null, the state that would show it moves on, and
// this file is the one place that changes when it arrives.
#include "engine/audio.h"
#include "engine/menu.h"
#include "game/data/GameData.h"
#include "game/play/GameScene.h"

namespace {
// Stages whose first round opens the briefing of a new obstacle.
bool introducesObstacle(int stage) {
  switch (stage) {
    case 8: case 25: case 38: case 50: case 106: case 207: return true;
    default: return false;
  }
}
}  // namespace

void GameScene::createDialogs() {
  // The result dialog (z 3), the zone completion notice (z 3), the pause dialog
  // (z 3), the quest board (z 4) and the fail dialog (z 3) are built here, hidden,
  // in that order, once their classes exist.
}

bool GameScene::failShown() const { return timeUpWithoutDialog; }
bool GameScene::resultShown() const { return false; }
bool GameScene::finishShown() const { return false; }

eng::Node* GameScene::createObstacle(int kind, int x, int y) {
  // Obstacles are built by their own class; until it is in, the stage plays without them.
  (void)kind;
  (void)x;
  (void)y;
  return nullptr;
}

void GameScene::StatusTraining() {
  // The tutorial before stage 1 sets state 3 when it closes; without it the quest board comes next.
  gameState = kQuestShow;
}

void GameScene::StatusQuestShow() {
  // The quest board: shown in every round unless the fail dialog is up; play never waits for it.
  gameState = kEnemyDes;
}

void GameScene::StatusEnemyDes() {
  GameData* data = GameData::getInstance();
  if (data->curRound == 1 && introducesObstacle(data->curStage)) {
    // The obstacle briefing of this stage goes here (z 3).
  }
  gameState = kGameShow;
}

void GameScene::StatusResult() {
  GameData* data = GameData::getInstance();
  if (!failShown()) {
    eng::audio().pauseBackgroundMusic();
    eng::audio().playEffect("sound/ResultLayer.wav");
    if ((data->curStage - 1) % 100 != 0) {
      // The result dialog, which pays the reward and offers the next stage.
      checkIsShowFullAd();
    } else {
      // The zone completion notice instead, after a zone's last stage.
    }
  }
  // Without the result dialog's next-stage button the stage ends here.
  gameState = kWaiting;
}

void GameScene::declareTimeUp() {
  eng::audio().pauseBackgroundMusic();
  eng::audio().playEffect("sound/FailLayer.wav");
  // The quest board is hidden and the fail dialog shown here. Without it the
  // stage is over: the field and the bottom buttons take no more taps, and
  // time-up is declared once.
  timeUpWithoutDialog = true;
  objectMenu->setEnabled(false);
  hudMenu->setEnabled(false);
  checkIsShowFullAd();
}

void GameScene::checkIsShowFullAd() {
  // Interstitial pacing comes with the stage-end dialogs.
}

void GameScene::menuOnBtnPause(eng::Node*) {
  // Pauses the music and opens the pause dialog, which resumes both; without
  // the dialog nothing could resume them, so the button does nothing yet.
}

void GameScene::menuOnBtnShopDlg(eng::Node*) {
  // Opens a coin shop over the scene (z 6) once the shop is in the build.
}
