// The game's own modal message box: a dialog picture with a title, a text of a
// few lines, and a close button, or a go and a close button when the caller
// gives an action. The caller passes the text in the current language, makes
// the box visible and adds it where it wants it.
#pragma once
#include <functional>
#include <string>

#include "game/ui/Dialog.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
}  // namespace eng

class MsgLayer : public ui::Dialog {
 public:
  using Callback = std::function<void(eng::Node* sender)>;

  // An empty callback gives one close button; otherwise go runs the callback
  // (with the go button as sender) and leaves the box to the caller to remove.
  static eng::Ref<MsgLayer> createMsgLayer(GameData& data, const std::string& text, Callback callback);

  // "Not enough coins" with one close button, made visible and added to parent at z.
  static void showNotEnoughCoins(GameData& data, eng::Node* parent, int z);
  // "Not enough coins" in the language of the code.
  static std::string notEnoughCoinsText(const std::string& code);

  // Whether the box's pictures can be read now, with a go button or without:
  // where the content comes in parts (the browser), a box built before them
  // would be drawn without them for good.
  static bool picturesIn(const std::string& code, bool withGo);

  // Removes the box from its parent; the callback is not called.
  void menuOnBtnClose();

  eng::Label* textLabel = nullptr;
  eng::Menu* buttonMenu = nullptr;
  eng::MenuItemImage* goButton = nullptr;
  eng::MenuItemImage* closeButton = nullptr;

 protected:
  explicit MsgLayer(GameData& data) : Dialog(data) {}
  bool initMsgLayer(const std::string& text, Callback callback);
};
