// The more-games strip along the bottom of the title scene: three of the
// maker's other games, the more-games list and the free-coins dialog.
#pragma once
#include "engine/node.h"

namespace eng {
class MenuItemImage;
}  // namespace eng
class GameData;

class MoreGameLayer : public eng::Layer {
 public:
  static constexpr int kButtons = 5;
  static constexpr int kFreeCoinsButton = 4;

  static eng::Ref<MoreGameLayer> createLayer(GameData& data);

  // 0 … 2 open a sibling game's store page, 3 the more-games list, 4 the free-coins dialog.
  void menuOnBtnOpenGame(eng::Node* sender, int index);
  // Buttons 3 and 4 carry lettering: their pictures follow the current language.
  void refreshLanguage();

  eng::MenuItemImage* buttons[kButtons] = {};

  void onEnter() override;
  void onExit() override;

 protected:
  explicit MoreGameLayer(GameData& data) : data_(data) {}
  bool initLayer();
  GameData& data_;
};
