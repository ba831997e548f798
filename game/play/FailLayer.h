// The dialog shown when the clock of a stage has run out: watch a video, play
// the stage again, go back to the stage map, or buy 30 more seconds for 1500
// coins and play on from where the clock stopped.
#pragma once
#include "game/play/GameScene.h"
#include "game/ui/Dialog.h"

namespace eng {
class Menu;
}  // namespace eng

class FailLayer : public ui::Dialog {
 public:
  static constexpr int kPrice = 1500;
  static constexpr int kSeconds = 30;
  // The confirmation box of the 30 seconds, a child of the dialog.
  static constexpr int kConfirmTag = 99;

  // The scene it holds and goes on with (null: a dialog on its own).
  static eng::Ref<FailLayer> createLayer(GameData& data, GameScene* scene);

  void menuOnBtnVideoAds();
  void menuOnBtnRestart();
  void menuOnBtnBack();
  void menuOnBtnAdd30Sec();
  void onAdd30Sec();

 protected:
  FailLayer(GameData& data, GameScene* scene) : Dialog(data), scene_(scene, this) {}
  SceneHandle scene_;
  bool initLayer();
};
