// The stage-cleared dialog: it stops the clock, pays the reward for the time
// left, shows it as three digits beside a word of praise, and offers a video,
// the character and skill screen, the stage map, or the next stage in the same
// play scene. Built once per play scene, hidden, and shown after every win.
#pragma once
#include <array>

#include "game/play/GameScene.h"
#include "game/ui/Dialog.h"

namespace eng {
class Label;
}  // namespace eng

class ResultLayer : public ui::Dialog {
 public:
  // The embedded character and skill screen is the child with this tag.
  static constexpr int kSkillScreenTag = 0;

  // The scene it holds and goes on with (null: a dialog on its own).
  static eng::Ref<ResultLayer> createLayer(GameData& data, GameScene* scene);

  // Shows the dialog for the stage just won and pays its reward.
  void setMyVisible();
  void menuOnBtnVideoAds();
  void menuOnBtnNextStage(eng::Node* sender);
  void menuOnBtnBack();
  void menuOnBtnOpenSkill();

  eng::Sprite* finger = nullptr;
  eng::MenuItemImage* skillButton = nullptr;
  eng::Label* praiseLabel = nullptr;
  std::array<eng::Sprite*, 3> coinDigits{};

  void update(float dt) override;

 protected:
  ResultLayer(GameData& data, GameScene* scene) : Dialog(data), scene_(scene, this) {}
  SceneHandle scene_;
  bool initLayer();

 private:
  void showSkillButtonFor(int character);
  int shownCharacter = 0;
};
