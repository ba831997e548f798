#include "game/play/FailLayer.h"

#include "engine/audio/audio.h"
#include "engine/input/keys.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/platform/HostBridge.h"
#include "game/play/GameScene.h"
#include "game/ui/MsgLayer.h"
#include "game/ui/Navigation.h"

namespace {
// How far left the fail dialog's buttons move to stand in the middle of the row without the video button.
constexpr float kClosedUp = 86;

const lang::Texts kConfirm = {"花費1500金幣，再玩30秒？",
                              "花费1500金币，再玩30秒？",
                              "Spend 1,500 coins for 30 more seconds?",
                              "1,500コインで30秒延長しますか？",
                              "1,500코인으로 30초 더 플레이할까요?",
                              "Für 1.500 Münzen 30 Sekunden weiterspielen?"};
}  // namespace

eng::Ref<FailLayer> FailLayer::createLayer(GameData& data, GameScene* scene) {
  return ui::built(new FailLayer(data, scene), &FailLayer::initLayer);
}

bool FailLayer::initLayer() {
  initDialog();
  auto back = button("images/BackToChooseStageBtn.png", 81, -220, "backButton", [this] { menuOnBtnBack(); });
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, back);
  auto video = button("images/VideoAdBtn.png", -249, -227, "videoButton", [this] { menuOnBtnVideoAds(); });
  auto restart = button("images/RestartGameBtn.png", -84, -220, "restartButton", [this] { menuOnBtnRestart(); });
  auto add30 = button("images/Reset30sGameBtn.png", 260, -210, "add30Button", [this] { menuOnBtnAdd30Sec(); });
  // The video grants nothing: on a host without videos (the desktop) the button
  // is left out, and the other three close up in the middle of the row.
  if (!host().serves("showUnityAds")) {
    video->setVisible(false);
    for (eng::MenuItem* b : {restart.get(), back.get(), add30.get()}) b->setPositionX(b->getPositionX() - kClosedUp);
  }
  addMenu({backgroundItem("images/FailDlg.png"), video, restart, back, add30}, "menu", 1);
  addPicture(lettered("images/FailTitle"), 0, 293, "title", 2);
  return true;
}

void FailLayer::menuOnBtnVideoAds() {
  callActivityMethod("showUnityAds");
}

void FailLayer::menuOnBtnRestart() {
  eng::audio().resumeBackgroundMusic();
  nav::go(nav::Screen::Play);
}

void FailLayer::menuOnBtnBack() {
  eng::audio().resumeBackgroundMusic();
  nav::go(nav::Screen::StageMap);
}

void FailLayer::menuOnBtnAdd30Sec() {
  if (data().getUserCoin() > kPrice - 1) {
    if (auto box = MsgLayer::createMsgLayer(data(), inLanguage(kConfirm), [this](eng::Node*) { onAdd30Sec(); })) {
      box->setVisible(true);
      addChild(box, 1, kConfirmTag);
    }
  } else {
    MsgLayer::showNotEnoughCoins(data(), this, 1);
  }
}

void FailLayer::onAdd30Sec() {
  GameScene* scene = scene_.get();
  if (!scene || data().getUserCoin() < kPrice) {
    // The balance fell since the offer: the play scene's own message would open
    // under this dialog and the player would be left at 0:00 with no dialog, so
    // the offer is withdrawn here and the dialog stays.
    removeChildByTag(kConfirmTag, true);
    MsgLayer::showNotEnoughCoins(data(), this, 1);
    return;
  }
  eng::audio().resumeBackgroundMusic();
  scene->menuOnBtnAddTime(kSeconds, true);
  setVisible(false);
  removeChildByTag(kConfirmTag, true);
}
