// The dialog of the pause button: the clock and its bar stand still while it is
// open; it offers to resume, to play the stage again, or to leave to the stage map.
#pragma once
#include "game/play/GameScene.h"
#include "game/ui/Dialog.h"

namespace eng {
class Label;
}  // namespace eng

class PauseLayer : public ui::Dialog {
 public:
  // The scene it holds and goes on with (null: a dialog on its own).
  static eng::Ref<PauseLayer> createLayer(GameData& data, GameScene* scene);

  // Opens the dialog and holds the clock; the caller has paused the music.
  void setMyVisible();
  void menuOnBtnResume();
  void menuOnBtnRestart();
  void menuOnBtnBack();

  eng::Label* textLabel = nullptr;

 protected:
  PauseLayer(GameData& data, GameScene* scene) : Dialog(data), scene_(scene, this) {}
  SceneHandle scene_;
  bool initLayer();

 private:
  bool barWasRunning = false;
};
