/*
 * Lays out a row of five picture buttons and routes a tap by its index: 0 to 3 hand a host
 * method's name to ui::callOrTell, 4 opens a FreeCoinLayer on this layer. picture() picks the file
 * for an index both when initLayer builds the row and when refreshLanguage swaps pictures, so the
 * two agree. refreshLanguage works on the pointers initLayer stores in buttons, so it may run only
 * after the layer is built.
 */
#include "game/store/MoreGameLayer.h"

#include <string>

#include "engine/director.h"
#include "engine/menu.h"
#include "game/ui/PhoneOnly.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/store/FreeCoinLayer.h"
#include "game/ui/PartsRing.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

namespace {

// Buttons 0 … 2: the picture and the host method of a sibling game.
struct Sibling {
  const char* picture;
  const char* method;
  const char* title;
};
constexpr Sibling kSiblings[] = {
    {"images/MoreGameLayer/ProjectAlder.png", "DownloadProjectAlder", "Alderwood"},
    {"images/MoreGameLayer/ProjectBirch.png", "DownloadProjectBirch", "Birchfield"},
    {"images/MoreGameLayer/ProjectCedar.png", "DownloadProjectCedar", "Cedarline"},
};
// A message of a button goes over the whole title, the strip's screen, above its other buttons.
constexpr int kMessageZ = 5;

std::string picture(int index, const std::string& code) {
  if (index < 3) return kSiblings[index].picture;
  if (index == 3) return lang::letteredPicture("images/MoreGameLayer/moregames_Btn", code, ".png");
  return lang::letteredPicture("images/MoreGameLayer/share_Btn", code, ".png");
}
}  // namespace

eng::Ref<MoreGameLayer> MoreGameLayer::createLayer(GameData& data) {
  return ui::built(new MoreGameLayer(data), &MoreGameLayer::initLayer);
}

bool MoreGameLayer::initLayer() {
  setContentSize(eng::Director::get().getVisibleSize());
  auto menu = eng::Menu::create();
  for (int i = 0; i < kButtons; ++i) {
    const std::string file = picture(i, data_.language());
    auto item = eng::MenuItemImage::create(file, file, [this, i](eng::Node* s) { menuOnBtnOpenGame(s, i); });
    // Centres are 137 apart: for i = 0 … 4 they lie at -272, -135, 2, 139 and 276 from kCx.
    item->setPosition(kCx - 272 + 137 * i, kCy - 494);
    item->setName("button" + std::to_string(i));
    menu->addChild(item);
    buttons[i] = item;
  }
  menu->setPosition(0, 0);
  menu->setName("menu");
  addChild(menu, 1);
  return true;
}

void MoreGameLayer::menuOnBtnOpenGame(eng::Node* sender, int index) {
  // While the layer has no parent, the layer itself carries the message, so screen is never null.
  eng::Node* screen = getParent() ? getParent() : this;
  if (index >= 0 && index < 3) {
    ui::callOrTell(data_, kSiblings[index].method, ui::PhoneService::Download, screen, kMessageZ,
                   kSiblings[index].title);
  } else if (index == 3) {
    ui::callOrTell(data_, "OpenMoreGame", ui::PhoneService::MoreGames, screen, kMessageZ);
  } else if (index == kFreeCoinsButton) {
    // The dialog is built inside the callback, once the parts for the language at the time of the
    // tap are in; if none comes back, nothing is added.
    ui::PartsRing::whenIn(sender, FreeCoinLayer::parts(data_.language()), [this] {
      if (auto dialog = FreeCoinLayer::createLayer(data_)) {
        dialog->setVisible(true);
        addChild(dialog, 2);
      }
    });
  }
}

void MoreGameLayer::refreshLanguage() {
  // Starts at 3 because picture() ignores the language below that.
  for (int i = 3; i < kButtons; ++i) {
    const std::string file = picture(i, data_.language());
    buttons[i]->setNormalImage(file);
    buttons[i]->setSelectedImage(file);
  }
}

void MoreGameLayer::onEnter() {
  eng::Layer::onEnter();
  scheduleUpdate();  // nothing to do per frame; switched on like every layer's
}

void MoreGameLayer::onExit() {
  unscheduleUpdate();
  eng::Layer::onExit();
}
