/*
 * Builds a dialog with a text, a title picture and two buttons over a background picture. Both
 * buttons end in close(); the rate button first passes the store-page method to ui::callOrTell.
 * The Back key is bound to the close button, so it dismisses the prompt without rating.
 */
#include "game/store/RateLayer.h"

#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/ui/PhoneOnly.h"
#include "game/data/Language.h"

namespace {

const lang::Texts kRateText = {
    "覺得遊戲好玩嗎？請給我們一個好評，祝你玩得愉快！",
    "觉得游戏好玩吗？请给我们一个好评，祝你玩得愉快！",
    "Enjoying the game? Please rate us. Thank you!",
    "ゲームが面白いと思ったら、高評価をつけてください。ありがとうございます。",
    "재미있게 즐기셨나요? 별점으로 응원해 주세요!",
    "Gefällt dir das Spiel? Dann bewerte uns bitte. Vielen Dank!",
};
}  // namespace

eng::Ref<RateLayer> RateLayer::createLayer(GameData& data) {
  return ui::built(new RateLayer(data), &RateLayer::initLayer);
}

bool RateLayer::initLayer() {
  initDialog();
  textLabel = addText(inLanguage(kRateText), 30, {500, 200}, {0, 0, 0, 255}, 0, 57, "textLabel");
  addPicture(lettered("images/RateLayer/Title"), 0, 183, "title", 2);

  auto closeItem = button("images/RateLayer/CloseBtn.png", 270, 208, "closeButton", [this] { menuOnBtnClose(); });
  closeButton = closeItem;
  const std::string goFile = lettered("images/RateLayer/GoBtn");
  auto go = button(goFile, 0, -70, "goButton", [this] { menuOnBtnRate(); });
  goButton = go;
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, closeItem);
  addMenu({backgroundItem("images/RateLayer/RateDlg.png", "dialog"), closeItem, go}, "menu", 1);
  return true;
}

void RateLayer::menuOnBtnRate() {
  // Runs before close(), while getParent() still gives the screen under the prompt. A message goes
  // on that screen, one z above the prompt, so it does not vanish with it.
  ui::callOrTell(data(), kStorePage, ui::PhoneService::StorePage, getParent(), getLocalZOrder() + 1);
  close();
}

void RateLayer::menuOnBtnClose() {
  close();
}
