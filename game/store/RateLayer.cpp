#include "game/store/RateLayer.h"

#include "engine/director.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/platform/SDKInterfaceJNI.h"
#include "game/data/Language.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

namespace {

const lang::Texts kRateText = {
    "如果覺得遊戲有趣, 請給我們一個好評, 祝您遊戲愉快",
    "如果觉得游戏有趣, 请给我们一个好评, 祝您游戏愉快",
    "Please give us a praise if you have fun, thank you.",
    "ゲームが面白いと思ったら、高評価をつけてください。ありがとうございます。",
    "재미있으셨나요?그렇다면게임을칭찬해주세요~",
    "Wenn Dir das Spiel gefällt, gib uns eine gute Bewertung. Vielen Dank.",
};
}  // namespace

eng::Ref<RateLayer> RateLayer::CreateLayer() {
  eng::Ref<RateLayer> layer(new RateLayer());
  if (!layer->InitLayer()) return nullptr;
  return layer;
}

bool RateLayer::InitLayer() {
  setContentSize(eng::Director::get().getVisibleSize());
  auto dialog = eng::MenuItemImage::create("images/RateLayer/RateDlg.png", "images/RateLayer/RateDlg.png",
                                           [this](eng::Node* s) { menuOnBtnNull(s); });
  dialog->setPosition(kCx, kCy);
  dialog->setName("dialog");

  auto label = eng::Label::createWithSystemFont(lang::text(kRateText), "Arial", 30, {500, 200}, eng::HAlign::Center,
                                                eng::VAlign::Center);
  label->setTextColor({0, 0, 0, 255});
  label->setPosition(kCx, kCy + 57);
  label->setName("textLabel");
  addChild(label, 2);
  textLabel = label;

  auto title = eng::Sprite::create(lang::letteredPicture("images/RateLayer/Title", ".png"));
  title->setPosition(kCx, kCy + 183);
  title->setName("title");
  addChild(title, 2);

  auto close = eng::MenuItemImage::create("images/RateLayer/CloseBtn.png", "images/RateLayer/CloseBtn.png",
                                          [this](eng::Node* s) { menuOnBtnClose(s); });
  close->setPosition(kCx + 270, kCy + 208);
  close->setName("closeButton");
  closeButton = close;

  const std::string goFile = lang::letteredPicture("images/RateLayer/GoBtn", ".png");
  auto go = eng::MenuItemImage::create(goFile, goFile, [this](eng::Node* s) { menuOnBtnRate(s); });
  go->setPosition(kCx, kCy - 70);
  go->setName("goButton");
  goButton = go;

  auto menu = eng::Menu::create();
  menu->addChild(dialog);
  menu->addChild(close);
  menu->addChild(go);
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, close);
  menu->setPosition(0, 0);
  menu->setName("menu");
  addChild(menu, 1);
  return true;
}

void RateLayer::menuOnBtnRate(eng::Node*) {
  SDKInterfaceJNI::getInstance()->CallJavaVoidVoid("DownloadProjectRowan");
  removeFromParentAndCleanup(true);
}

void RateLayer::menuOnBtnClose(eng::Node*) { removeFromParentAndCleanup(true); }

void RateLayer::menuOnBtnNull(eng::Node*) {}

void RateLayer::onEnter() {
  eng::Layer::onEnter();
  scheduleUpdate();  // nothing to do per frame; switched on like every layer's
}

void RateLayer::onExit() {
  unscheduleUpdate();
  eng::Layer::onExit();
}
