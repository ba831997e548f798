#include "game/play/FailLayer.h"

#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/input/keys.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/platform/HostBridge.h"
#include "game/play/GameScene.h"
#include "game/ui/MsgLayer.h"
#include "game/ui/Navigation.h"
#include "game/ui/PictureButton.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

namespace {

const lang::Texts kConfirm = {"花費1500金幣繼續遊戲30秒？",
                              "花费1500金币继续游戏30秒?",
                              "Spend 1,500 gold to continue game for 30 seconds?",
                              "1500ゴールドを払って引き続き30秒間プレイしますか？",
                              "1500 금화를 사용해 30초를 추가하겠습니까?",
                              "Willst Du 1.500 Goldbarren zahlen, um das Spiel für 30 Sekunden fortzusetzen?"};
const lang::Texts kNotEnoughCoins = {"金幣不足", "金币不足", "Not enough coins", "コインが足りない", "코인이 부족해요",
                                     "Nicht genug Münzen"};
}  // namespace

eng::Ref<FailLayer> FailLayer::CreateLayer() {
  eng::Ref<FailLayer> layer(new FailLayer());
  if (!layer->InitLayer()) return nullptr;
  return layer;
}

bool FailLayer::InitLayer() {
  setContentSize(eng::Director::get().getVisibleSize());
  // Positions are offsets from the centre of the screen.
  auto item = [](const std::string& file, float x, float y, const char* name, eng::MenuItem::Callback cb) {
    return pictureButton(file, {kCx + x, kCy + y}, name, std::move(cb));
  };
  auto menu = eng::Menu::create();
  menu->addChild(item("images/FailDlg.png", 0, 0, "background", [this](eng::Node* s) { menuOnBtnNull(s); }));
  menu->addChild(item("images/VideoAdBtn.png", -249, -227, "videoButton", [this](eng::Node* s) { menuOnBtnVideoAds(s); }));
  menu->addChild(item("images/RestartGameBtn.png", -84, -220, "restartButton", [this](eng::Node* s) { menuOnBtnRestart(s); }));
  auto back = item("images/BackToChooseStageBtn.png", 81, -220, "backButton", [this](eng::Node* s) { menuOnBtnBack(s); });
  menu->addChild(back);
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, back);
  menu->addChild(item("images/Reset30sGameBtn.png", 260, -210, "add30Button", [this](eng::Node* s) { menuOnBtnAdd30Sec(s); }));
  menu->setPosition(0, 0);
  menu->setName("menu");
  addChild(menu, 1);

  auto title = eng::Sprite::create(lang::letteredPicture("images/FailTitle", ".png"));
  title->setPosition(kCx, kCy + 293);
  title->setName("title");
  addChild(title, 2);
  return true;
}

void FailLayer::menuOnBtnNull(eng::Node*) {}

void FailLayer::menuOnBtnVideoAds(eng::Node*) { callActivityMethod("showUnityAds"); }

void FailLayer::menuOnBtnRestart(eng::Node*) {
  eng::audio().resumeBackgroundMusic();
  nav::go(nav::Screen::Play);
}

void FailLayer::menuOnBtnBack(eng::Node*) {
  eng::audio().resumeBackgroundMusic();
  nav::go(nav::Screen::StageMap);
}

void FailLayer::showNotEnoughCoins() {
  if (auto box = MsgLayer::createMsgLayer(lang::text(kNotEnoughCoins), nullptr)) {
    box->setVisible(true);
    addChild(box, 1);
  }
}

void FailLayer::menuOnBtnAdd30Sec(eng::Node*) {
  if (GameData::getInstance()->getUserCoin() > kPrice - 1) {
    if (auto box = MsgLayer::createMsgLayer(lang::text(kConfirm), [this](eng::Node* s) { onAdd30Sec(s); })) {
      box->setVisible(true);
      addChild(box, 1, kConfirmTag);
    }
  } else {
    showNotEnoughCoins();
  }
}

void FailLayer::onAdd30Sec(eng::Node*) {
  GameScene* scene = GameScene::getInstance();
  if (!scene || GameData::getInstance()->getUserCoin() < kPrice) {
    // The balance fell since the offer: the play scene's own message would open
    // under this dialog and the player would be left at 0:00 with no dialog, so
    // the offer is withdrawn here and the dialog stays.
    removeChildByTag(kConfirmTag, true);
    showNotEnoughCoins();
    return;
  }
  eng::audio().resumeBackgroundMusic();
  scene->menuOnBtnAddTime(this, kSeconds, true);
  setVisible(false);
  removeChildByTag(kConfirmTag, true);
}

void FailLayer::onEnter() {
  eng::Layer::onEnter();
  scheduleUpdate();  // nothing to do per frame; switched on like every layer's
}

void FailLayer::onExit() {
  unscheduleUpdate();
  eng::Layer::onExit();
}
