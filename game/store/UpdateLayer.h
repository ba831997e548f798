// The new-version prompt of the title scene: a layout file per language with a
// yes and a no button, played in once, over a black cover that takes the taps.
// Yes opens this game's store page; both buttons remove the prompt.
#pragma once
#include "game/ui/Dialog.h"

namespace eng {
class Label;
class Timeline;
}  // namespace eng

class UpdateLayer : public ui::Dialog {
 public:
  static constexpr float kTapSlop = 20;  // a button moved further during the touch does not act

  // Nothing when the layout file of the language is missing or has no yes and
  // no button: a prompt without buttons could never be closed.
  static eng::Ref<UpdateLayer> createLayer(GameData& data);

  // index 0: yes, 1: no.
  void setSpriteTouchListener(eng::Node* button, int index);
  void menuOnBtnYes();
  void menuOnBtnNo();
  void onUpdate();

  eng::Node* layoutRoot = nullptr;
  eng::Node* yesButton = nullptr;
  eng::Node* noButton = nullptr;
  eng::Node* infoPanel = nullptr;
  eng::Label* textLabel = nullptr;
  eng::Timeline* timeline = nullptr;
  // Where the touched button stood when the touch began (shared by both buttons).
  int touchStartX = 0;
  int touchStartY = 0;

 protected:
  explicit UpdateLayer(GameData& data) : Dialog(data) {}
  bool initLayer();
};
