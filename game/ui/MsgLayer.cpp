#include "game/ui/MsgLayer.h"

#include "engine/director.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "game/data/Language.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

namespace {

// A lettered picture for the current language; empty when the pack has none for it.
std::string letteredOrNothing(const char* prefix) {
  std::string file = lang::letteredPicture(prefix, ".png");
  return eng::resources::exists(file) ? file : std::string();
}
}  // namespace

eng::Ref<MsgLayer> MsgLayer::createMsgLayer(const std::string& text, Callback callback) {
  eng::Ref<MsgLayer> box(new MsgLayer());
  if (!box->MsgLayerInit(text, std::move(callback))) return nullptr;
  return box;
}

bool MsgLayer::MsgLayerInit(const std::string& text, Callback callback) {
  setContentSize(eng::Director::get().getVisibleSize());
  auto background = eng::MenuItemImage::create("images/MsgLayer/MsgLayer.png", "images/MsgLayer/MsgLayer.png",
                                               [this](eng::Node* s) { menuOnBtnNull(s); });
  background->setPosition(kCx, kCy);
  background->setName("background");

  const std::string title = letteredOrNothing("images/MsgLayer/Title");
  if (!title.empty()) {
    auto sprite = eng::Sprite::create(title);
    sprite->setPosition(kCx, kCy + 183);
    sprite->setName("title");
    addChild(sprite, 2);
  }

  auto label = eng::Label::createWithSystemFont(text, "Arial", 32, {500, 200}, eng::HAlign::Center, eng::VAlign::Center);
  label->setTextColor({0, 0, 0, 255});
  label->setPosition(kCx, kCy + 57);
  label->setName("textLabel");
  addChild(label, 2);
  textLabel = label;

  auto menu = eng::Menu::create();
  menu->addChild(background);
  const std::string closeFile = letteredOrNothing("images/MsgLayer/CloseBtn");
  if (callback) {
    const std::string goFile = letteredOrNothing("images/MsgLayer/GoBtn");
    auto go = eng::MenuItemImage::create(goFile, goFile, [cb = std::move(callback)](eng::Node* s) { cb(s); });
    go->setPosition(kCx - 123, kCy - 70);
    go->setName("goButton");
    menu->addChild(go);
    goButton = go;
  }
  auto close = eng::MenuItemImage::create(closeFile, closeFile, [this](eng::Node* s) { menuOnBtnClose(s); });
  close->setPosition(goButton ? kCx + 123 : kCx, kCy - 70);
  close->setName("closeButton");
  menu->addChild(close);
  closeButton = close;

  menu->setPosition(0, 0);
  menu->setName("buttonMenu");
  addChild(menu, 1);
  buttonMenu = menu;
  // Esc is the close button; a box with only that button takes Space and Enter too.
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, closeButton);
  if (!goButton) eng::KeyDispatcher::get().bindButton(this, eng::Key::Confirm, closeButton);
  return true;
}

void MsgLayer::menuOnBtnClose(eng::Node*) { removeFromParentAndCleanup(true); }

void MsgLayer::menuOnBtnNull(eng::Node*) {}

void MsgLayer::onEnter() {
  eng::Layer::onEnter();
  scheduleUpdate();  // nothing to do per frame; switched on like every layer's
}

void MsgLayer::onExit() {
  unscheduleUpdate();
  eng::Layer::onExit();
}
