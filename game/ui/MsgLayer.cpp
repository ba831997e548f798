/*
 * Builds a message box whose shape hangs on one choice, whether the caller gave a callback.
 * initMsgLayer sets goButton only in that case, and the later steps read goButton to place the
 * close button and to choose the keys. The coin shortage text is kept here once, for the
 * ready-made box and for callers that want only the words.
 */
#include "game/ui/MsgLayer.h"

#include <string_view>

#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"

namespace {
// The order is Traditional Chinese, Simplified Chinese, English, Japanese, Korean, German; a text
// in another's place would show in the wrong language.
const lang::Texts kNotEnoughCoins = {"金幣不足",           "金币不足",        "Not enough coins",
                                     "コインが足りません", "코인이 부족해요", "Nicht genug Münzen"};
}  // namespace

eng::Ref<MsgLayer> MsgLayer::createMsgLayer(GameData& data, const std::string& text, Callback callback) {
  return ui::built(new MsgLayer(data), &MsgLayer::initMsgLayer, text, std::move(callback));
}

void MsgLayer::showNotEnoughCoins(GameData& data, eng::Node* parent, int z) {
  if (auto box = createMsgLayer(data, lang::textFor(kNotEnoughCoins, data.language()), nullptr)) {
    box->setVisible(true);
    parent->addChild(box, z);
  }
}

std::string MsgLayer::notEnoughCoinsText(const std::string& code) {
  return lang::textFor(kNotEnoughCoins, code);
}

bool MsgLayer::picturesIn(const std::string& code, bool withGo) {
  // Comparing through string_view compares the characters; two plain pointers would compare
  // addresses. The title is required here, although initMsgLayer can build a box without one.
  for (const char* prefix : {"images/MsgLayer/Title", "images/MsgLayer/CloseBtn", "images/MsgLayer/GoBtn"})
    if ((withGo || std::string_view(prefix) != "images/MsgLayer/GoBtn") && ui::letteredOrNothing(prefix, code).empty())
      return false;
  return eng::resources::exists("images/MsgLayer/MsgLayer.png");
}

bool MsgLayer::initMsgLayer(const std::string& text, Callback callback) {
  initDialog();
  auto background = backgroundItem("images/MsgLayer/MsgLayer.png");

  const std::string title = letteredOrNothing("images/MsgLayer/Title");
  if (!title.empty()) addPicture(title, 0, 183, "title", 2);

  // The box keeps a margin inside the picture's paper plate (560 x 154): a longer text is set smaller, never
  // across its rim.
  textLabel = addText(text, 32, {500, 140}, {0, 0, 0, 255}, 0, 57, "textLabel");

  auto menu = eng::Menu::create();
  menu->addChild(background);
  const std::string closeFile = letteredOrNothing("images/MsgLayer/CloseBtn");
  // The callback is moved into the button's action, so it must not be tested after this block;
  // goButton carries the answer from here on. The action does not close the box.
  if (callback) {
    const std::string goFile = letteredOrNothing("images/MsgLayer/GoBtn");
    auto go = button(goFile, -123, -70, "goButton", [cb = std::move(callback)](eng::Node* s) { cb(s); });
    menu->addChild(go);
    goButton = go;
  }
  // Two buttons stand at -123 and 123 from the centre; a lone close button stands at 0.
  auto closeItem = button(closeFile, goButton ? 123 : 0, -70, "closeButton", [this] { menuOnBtnClose(); });
  menu->addChild(closeItem);
  closeButton = closeItem;

  menu->setPosition(0, 0);
  menu->setName("buttonMenu");
  addChild(menu, 1);
  buttonMenu = menu;
  // Esc is the close button; a box with only that button takes Space and Enter too.
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, closeButton);
  // With a go button, this build binds nothing to Confirm, so that key picks neither button.
  if (!goButton) eng::KeyDispatcher::get().bindButton(this, eng::Key::Confirm, closeButton);
  return true;
}

void MsgLayer::menuOnBtnClose() {
  close();
}
