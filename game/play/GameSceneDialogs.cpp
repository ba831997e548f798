// The dialogs and overlays that the play scene's states open, and the end of
// a stage. Each dialog of the scene is a class of its own; until one is in
// the build its pointer stays null, the state that would show it moves on, and
// this file is the one place that changes when it arrives.
#include "engine/audio.h"
#include "engine/menu.h"
#include "game/data/GameData.h"
#include "game/play/GameScene.h"
#include "game/play/EnemyDesLayer.h"
#include "game/play/QuestLayer.h"
#include "game/play/SpriteBtn.h"
#include "game/play/TrainingLayer.h"
#include "game/store/ShopLayer.h"

void GameScene::createDialogs() {
  // The result dialog (z 3), the zone completion notice (z 3), the pause dialog
  // (z 3), the quest board (z 4) and the fail dialog (z 3) are built here, hidden,
  // in that order, once their classes exist.
  if (auto board = QuestLayer::CreateLayer()) {
    board->setVisible(false);
    addChild(board, 4);
    questLayer = board;
  }
}

bool GameScene::failShown() const { return timeUpWithoutDialog; }
bool GameScene::resultShown() const { return false; }
bool GameScene::finishShown() const { return false; }

eng::Node* GameScene::createObstacle(int kind, int x, int y) {
  // Null for a kind that does not exist; the caller adds the obstacle to its parent,
  // which keeps it.
  return SpriteBtn::createSpriteBtn(kind, x, y).get();
}

void GameScene::StatusTraining() {
  // The tutorial before stage 1 sets state 3 when it closes; without it the quest board comes next.
  auto tutorial = TrainingLayer::CreateLayer(TrainingLayer::kFromPlay);
  if (!tutorial) {
    gameState = kQuestShow;
    return;
  }
  tutorial->setVisible(true);
  addChild(tutorial, 4);
  // The clock holds while the player reads: a slow reader must not lose stage 1
  // before it starts. The tutorial lets it go when it closes.
  clockStopped = true;
  gameState = kWaiting;
}

void GameScene::StatusQuestShow() {
  // The quest board: shown in every round unless the fail dialog is up; play never waits for it.
  if (questLayer && !failShown()) questLayer->setMyVisible(GameData::getInstance()->curRound == 1);
  gameState = kEnemyDes;
}

void GameScene::StatusEnemyDes() {
  GameData* data = GameData::getInstance();
  if (data->curRound == 1 && EnemyDesLayer::introducesObstacle(data->curStage)) {
    if (auto briefing = EnemyDesLayer::CreateLayer(data->curStage)) {
      briefing->setMyVisible();
      addChild(briefing, 3);
    }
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
  if (questLayer) questLayer->setVisible(false);
  // The fail dialog is shown here. Without it the stage is over: the field and
  // the bottom buttons take no more taps, and time-up is declared once.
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
  auto shop = ShopLayer::createLayer();
  if (!shop) return;
  shop->setVisible(true);
  addChild(shop.get(), 6);
}
