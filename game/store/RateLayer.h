// The rate prompt: asks for a good rating and opens this game's store page.
// The play scene shows it over the result dialog each time stage 10 is won.
#pragma once
#include "game/ui/Dialog.h"

namespace eng {
class Label;
class MenuItemImage;
}  // namespace eng

class RateLayer : public ui::Dialog {
 public:
  static eng::Ref<RateLayer> createLayer(GameData& data);
  // The host method that opens the game's store page; the prompt is offered only where the host serves it.
  static constexpr const char* kStorePage = "DownloadProjectRowan";

  // Opens the store page ("DownloadProjectRowan"), then removes the prompt.
  void menuOnBtnRate();
  void menuOnBtnClose();

  eng::Label* textLabel = nullptr;
  eng::MenuItemImage* closeButton = nullptr;
  eng::MenuItemImage* goButton = nullptr;

 protected:
  explicit RateLayer(GameData& data) : Dialog(data) {}
  bool initLayer();
};
