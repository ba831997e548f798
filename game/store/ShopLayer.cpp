#include "game/store/ShopLayer.h"

#include "engine/director.h"
#include "engine/input/keys.h"
#include "engine/menu.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "game/data/Language.h"
#include "game/platform/HostBridge.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

namespace {

// A lettered picture for the current language; empty when the pack has none for it.
std::string letteredOrNothing(const char* prefix) {
  std::string file = lang::letteredPicture(prefix, ".png");
  return eng::resources::exists(file) ? file : std::string();
}

struct Pack {
  const char* picture;
  const char* hostMethod;
  float y;
  void (ShopLayer::*handler)(eng::Node*);
};
// From the top of the screen down.
constexpr Pack kPacks[6] = {
    {"images/ShopPage/Coin3000Btn.png", "buy300Coins", 373, &ShopLayer::menuAdd300Coin},
    {"images/ShopPage/Coin9450Btn.png", "buy945Coins", 260, &ShopLayer::menuAdd945Coin},
    {"images/ShopPage/Coin17250Btn.png", "buy1725Coins", 147, &ShopLayer::menuAdd1725Coin},
    {"images/ShopPage/Coin37500Btn.png", "buy3750Coins", 34, &ShopLayer::menuAdd3750Coin},
    {"images/ShopPage/Coin121500Btn.png", "buy12150Coins", -79, &ShopLayer::menuAdd12150Coin},
    {"images/ShopPage/Coin405000Btn.png", "buy40500Coins", -192, &ShopLayer::menuAdd40500Coin},
};
}  // namespace

eng::Ref<ShopLayer> ShopLayer::createLayer() {
  eng::Ref<ShopLayer> shop(new ShopLayer());
  if (!shop->initLayer()) return nullptr;
  return shop;
}

bool ShopLayer::initLayer() {
  setContentSize(eng::Director::get().getVisibleSize());
  auto menu = eng::Menu::create();

  auto background = eng::MenuItemImage::create("images/ShopPage/ShopPage.png", "images/ShopPage/ShopPage.png",
                                               [this](eng::Node* s) { menuNull(s); });
  background->setPosition(kCx, kCy);
  background->setName("background");
  menu->addChild(background);

  const std::string title = letteredOrNothing("images/ShopPage/ShopPageTitle_");
  if (!title.empty()) {
    auto sprite = eng::Sprite::create(title);
    sprite->setPosition(kCx, kCy + 473);
    sprite->setName("title");
    addChild(sprite, 2);
  }

  const std::string closeFile = letteredOrNothing("images/ShopPage/CloseBtn");
  auto close = eng::MenuItemImage::create(closeFile, closeFile, [this](eng::Node* s) { menuCloseCallback(s); });
  close->setPosition(kCx + 7, kCy - 305);
  close->setName("closeButton");
  menu->addChild(close);
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, close);

  for (const Pack& p : kPacks) {
    auto handler = p.handler;
    auto item = eng::MenuItemImage::create(p.picture, p.picture, [this, handler](eng::Node* s) { (this->*handler)(s); });
    item->setPosition(kCx + 2, kCy + p.y);
    item->setName(p.hostMethod);
    menu->addChild(item);
  }

  menu->setPosition(0, 0);
  menu->setName("shopMenu");
  addChild(menu, 1);
  return true;
}

// A pack the host does not sell is skipped by the bridge with a debug line.
void ShopLayer::menuAdd300Coin(eng::Node*) { callActivityMethod("buy300Coins"); }
void ShopLayer::menuAdd945Coin(eng::Node*) { callActivityMethod("buy945Coins"); }
void ShopLayer::menuAdd1725Coin(eng::Node*) { callActivityMethod("buy1725Coins"); }
void ShopLayer::menuAdd3750Coin(eng::Node*) { callActivityMethod("buy3750Coins"); }
void ShopLayer::menuAdd12150Coin(eng::Node*) { callActivityMethod("buy12150Coins"); }
void ShopLayer::menuAdd40500Coin(eng::Node*) { callActivityMethod("buy40500Coins"); }

void ShopLayer::menuCloseCallback(eng::Node*) { removeFromParentAndCleanup(true); }

void ShopLayer::menuNull(eng::Node*) {}

void ShopLayer::onEnter() {
  eng::Layer::onEnter();
  scheduleUpdate();  // nothing to do per frame; switched on like every layer's
}

void ShopLayer::onExit() {
  unscheduleUpdate();
  eng::Layer::onExit();
}
