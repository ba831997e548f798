// The tutorial: a full-screen overlay that explains the play screen in seven
// steps, each a cut-out of one part of the screen, a pointing finger, a speech
// bubble with the boy and one explanation. A tap anywhere goes on one step; the
// tap on the last step ends it. From the play scene (1) the quest board of stage
// 1 follows; from the title scene (0) it only closes.
#pragma once
#include <array>

#include "game/play/GameScene.h"
#include "game/ui/Dialog.h"
#include "game/data/Language.h"

namespace eng {
class Sprite;
class Label;
class MenuItem;
}  // namespace eng

class TrainingLayer : public ui::Dialog {
 public:
  static constexpr int kFromTitle = 0;
  static constexpr int kFromPlay = 1;
  static constexpr int kExitStep = 8;

  // From the play scene it holds that scene until it closes (null from the title).
  static eng::Ref<TrainingLayer> createLayer(GameData& data, int fromPlay, GameScene* scene = nullptr);

  void menuOnBtnNextStep();
  // Applies the current step's look; run every frame.
  void update(float dt) override;

  void statusTrainingObject();
  void statusTrainingKind();
  void statusTrainingTime();
  void statusTrainingHintTime();
  void statusTrainingHintFind();
  void statusTrainingScroll();
  void statusTrainingPrize();
  void statusTrainingExit();

  int getStep() const { return step; }
  int getFromPlay() const { return fromPlay; }
  eng::Label* getTextMain() const { return textMain; }
  eng::Label* getTextSecond() const { return textSecond; }
  eng::Label* getTextContinue() const { return textContinue; }
  eng::Sprite* getBubbleBig() const { return bubbleBig; }
  eng::Sprite* getBubbleSmall() const { return bubbleSmall; }
  eng::Sprite* getBoy() const { return boy; }
  eng::Sprite* getFinger() const { return finger; }
  // 0 … 5 are the pictures of steps 1 … 6, 6 and 7 those of step 7.
  eng::Sprite* getStepPicture(int i) const { return stepPictures[i]; }
  // The language banner, or null for a language without one.
  eng::Sprite* getBanner() const { return banner; }

 protected:
  TrainingLayer(GameData& data, GameScene* scene) : Dialog(data), scene_(scene, this) {}
  SceneHandle scene_;
  bool initLayer(int fromPlay);

 private:
  // Steps 1 … 6: the small bubble, the finger where it points, one picture.
  void pointAt(int picture, eng::Vec2 finger, float rotation, const lang::Texts& texts);
  void showOnlyPictures(int first, int last);

  eng::Size screenSize;
  int fromPlay = 0;
  int step = 1;
  eng::Label* textMain = nullptr;
  eng::Label* textSecond = nullptr;
  eng::Label* textContinue = nullptr;
  eng::Sprite* bubbleBig = nullptr;
  eng::Sprite* bubbleSmall = nullptr;
  eng::Sprite* boy = nullptr;
  eng::Sprite* finger = nullptr;
  std::array<eng::Sprite*, 8> stepPictures{};
  eng::Sprite* banner = nullptr;
};
