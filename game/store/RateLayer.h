// The rate prompt: asks for a good rating and opens this game's store page.
// The play scene shows it over the result dialog each time stage 10 is won.
#pragma once
#include "engine/node.h"

namespace eng {
class Label;
class MenuItemImage;
}  // namespace eng

class RateLayer : public eng::Layer {
 public:
  static eng::Ref<RateLayer> CreateLayer();

  // Opens the store page ("DownloadProjectRowan"), then removes the prompt.
  void menuOnBtnRate(eng::Node* sender);
  void menuOnBtnClose(eng::Node* sender);
  void menuOnBtnNull(eng::Node* sender);

  eng::Label* textLabel = nullptr;
  eng::MenuItemImage* closeButton = nullptr;
  eng::MenuItemImage* goButton = nullptr;

  void onEnter() override;
  void onExit() override;

 protected:
  RateLayer() = default;
  bool InitLayer();
};
