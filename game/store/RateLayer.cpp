/*
 * Asks the player for a rating in a small dialog with two ways out. InitLayer picks the text and
 * the lettered pictures once, while building. The go button calls the host and then closes, while
 * the close button and the Back key only close.
 */
#include "game/store/RateLayer.h"

#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/platform/SDKInterfaceJNI.h"
#include "game/data/Language.h"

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

eng::Ref<RateLayer> RateLayer::CreateLayer() { return ui::built(new RateLayer(), &RateLayer::InitLayer); }

bool RateLayer::InitLayer() {
  initDialog();
  textLabel = addText(lang::text(kRateText), 30, {500, 200}, {0, 0, 0, 255}, 0, 57, "textLabel");
  addPicture(lang::letteredPicture("images/RateLayer/Title", ".png"), 0, 183, "title", 2);

  auto closeItem = button("images/RateLayer/CloseBtn.png", 270, 208, "closeButton", [this](eng::Node* s) { menuOnBtnClose(s); });
  closeButton = closeItem;
  const std::string goFile = lang::letteredPicture("images/RateLayer/GoBtn", ".png");
  auto go = button(goFile, 0, -70, "goButton", [this](eng::Node* s) { menuOnBtnRate(s); });
  goButton = go;
  // Needs closeItem to exist already, since the key is tied to that very item.
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, closeItem);
  addMenu({backgroundItem("images/RateLayer/RateDlg.png", "dialog"), closeItem, go}, "menu", 1);
  return true;
}

void RateLayer::menuOnBtnRate(eng::Node*) {
  // No answer is read from the host, so the prompt goes away whether or not a page came up.
  SDKInterfaceJNI::getInstance()->CallJavaVoidVoid("DownloadProjectRowan");
  close();
}

void RateLayer::menuOnBtnClose(eng::Node*) { close(); }
