// The dialog of the pause button: the clock and its bar stand still while it is
// open; it offers to resume, to play the stage again, or to leave to the stage map.
#pragma once
#include "game/ui/Dialog.h"

namespace eng {
class Label;
}  // namespace eng

class PauseLayer : public ui::Dialog {
 public:
  static eng::Ref<PauseLayer> createLayer(GameData& data);

  // Opens the dialog and holds the clock; the caller has paused the music.
  void setMyVisible();
  void menuOnBtnResume(eng::Node* sender);
  void menuOnBtnRestart(eng::Node* sender);
  void menuOnBtnBack(eng::Node* sender);

  eng::Label* textLabel = nullptr;

 protected:
  explicit PauseLayer(GameData& data) : Dialog(data) {}
  bool initLayer();

 private:
  bool barWasRunning = false;
};
