// The dialogs and overlays that the play scene's states open, and the end of
// a stage. Each dialog of the scene is a class of its own; a dialog that could
// not be built leaves its pointer null, and the state that would show it moves on.
#include "engine/audio/audio.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "game/platform/HostBridge.h"
#include "game/platform/SDKInterfaceJNI.h"
#include "game/data/GameData.h"
#include "game/data/Keys.h"
#include "game/play/FailLayer.h"
#include "game/play/FinishLayer.h"
#include "game/play/GameScene.h"
#include "game/play/EnemyDesLayer.h"
#include "game/play/PauseLayer.h"
#include "game/play/QuestLayer.h"
#include "game/play/ResultLayer.h"
#include "game/play/SpriteBtn.h"
#include "game/play/TrainingLayer.h"
#include "game/store/RateLayer.h"
#include "game/store/ShopLayer.h"
#include "game/ui/PartsRing.h"

void GameScene::createDialogs() {
  // The result dialog (z 3), the zone completion notice (z 3), the pause dialog
  // (z 3), the quest board (z 4) and the fail dialog (z 3), built hidden in that order.
  auto hidden = [this](auto layer, const char* name, int z) {
    if (!layer) return decltype(layer.get())(nullptr);
    layer->setVisible(false);
    layer->setName(name);
    addChild(layer, z);
    return layer.get();
  };
  resultLayer = hidden(ResultLayer::createLayer(data_, this), "resultLayer", 3);
  finishLayer = hidden(FinishLayer::createLayer(data_), "finishLayer", 3);
  pauseLayer = hidden(PauseLayer::createLayer(data_, this), "pauseLayer", 3);
  if (auto board = QuestLayer::createLayer(data_)) {
    board->setVisible(false);
    addChild(board, 4);
    questLayer = board;
  }
  failLayer = hidden(FailLayer::createLayer(data_, this), "failLayer", 3);
}

bool GameScene::failShown() const {
  return failLayer && failLayer->isVisible();
}
bool GameScene::fieldCovered() const {
  return ui::Dialog::anyShown(this, &ui::Dialog::holdsScreen);
}

bool GameScene::playHeld() const {
  return ui::Dialog::anyShown(this, &ui::Dialog::holdsPlay);
}

bool GameScene::resultShown() const {
  return resultLayer && resultLayer->isVisible();
}
bool GameScene::finishShown() const {
  return finishLayer && finishLayer->isVisible();
}

eng::Node* GameScene::createObstacle(int kind, int x, int y) {
  // Null for a kind that does not exist; the caller adds the obstacle to its parent,
  // which keeps it.
  SpriteBtn::Stage stage{learned(rules::kSkillG), [this] { return gameState == kWaiting || gameState == kGameSet; }};
  return SpriteBtn::createSpriteBtn(kind, x, y, std::move(stage)).get();
}

void GameScene::statusTraining() {
  // The tutorial before stage 1 sets state 3 when it closes; without it the quest board comes next.
  auto tutorial = TrainingLayer::createLayer(data_, TrainingLayer::kFromPlay, this);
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

void GameScene::statusQuestShow() {
  // The quest board: shown in every round unless the fail dialog is up; play never waits for it.
  if (questLayer && !failShown()) questLayer->setMyVisible(data_.curRound() == 1);
  gameState = kEnemyDes;
}

void GameScene::statusEnemyDes() {
  if (data_.curRound() == 1 && EnemyDesLayer::introducesObstacle(data_.curStage())) {
    if (auto briefing = EnemyDesLayer::createLayer(data_, data_.curStage())) {
      briefing->setMyVisible();
      addChild(briefing, 3);
    }
  }
  gameState = kGameShow;
}

void GameScene::statusResult() {
  if (!failShown()) {
    eng::audio().pauseBackgroundMusic();
    eng::audio().playEffect("sound/ResultLayer.wav");
    if ((data_.curStage() - 1) % 100 != 0) {
      // The result dialog, which pays the reward and offers the next stage.
      if (resultLayer) resultLayer->setMyVisible();
      checkIsShowFullAd();
    } else {
      // The zone completion notice instead, after a zone's last stage: no
      // stage reward and no interstitial.
      if (finishLayer) finishLayer->setMyVisible();
    }
    if (data_.curStage() == 11 && host().serves(RateLayer::kStorePage)) {
      // Stage 10 was just won: the rate prompt, above the result dialog, where the store page can open.
      if (auto prompt = RateLayer::createLayer(data_)) {
        prompt->setVisible(true);
        addChild(prompt, 3);
      }
    }
  }
  // The dialog's buttons move on from here.
  gameState = kWaiting;
}

void GameScene::declareTimeUp() {
  eng::audio().pauseBackgroundMusic();
  eng::audio().playEffect("sound/FailLayer.wav");
  if (questLayer) questLayer->setVisible(false);
  if (failLayer) failLayer->setVisible(true);
  checkIsShowFullAd();
}

void GameScene::checkIsShowFullAd() {
  // Every counted stage end advances the count, also in the first twelve
  // stages, which never show an interstitial.
  auto& store = eng::SettingsStore::get();
  const int count = store.getIntegerForKey(keys::kFullAdCount, 0) + 1;
  store.setIntegerForKey(keys::kFullAdCount, count);
  store.flush();
  if (data_.curStage() >= 13 && count % 5 == 0) {
    scheduleOnce([](float) { SDKInterfaceJNI::callJavaVoidVoid("displayInterstitial"); }, 0.3f, "displayInterstitial");
  }
}

void GameScene::menuOnBtnPause() {
  // Between the last find and the result the stage is already won: a pause
  // dialog would open over the result and let the clock run behind it.
  if (stageWon) return;
  eng::audio().pauseBackgroundMusic();
  if (pauseLayer) pauseLayer->setMyVisible();
}

void GameScene::menuOnBtnShopDlg(eng::Node* sender) {
  ui::PartsRing::whenIn(sender, ShopLayer::parts(data_.language()), [this] {
    auto shop = ShopLayer::createLayer(data_);
    if (!shop) return;
    shop->setVisible(true);
    addChild(shop.get(), 6);
  });
}
