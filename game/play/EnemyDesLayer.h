// The briefing that introduces an obstacle on the stage where it is first met:
// its card (rules::briefingCard) and one line of instruction over a dimming
// mask. A tap anywhere closes it (it is removed); untouched, it hides itself
// after 15 s. The game runs on underneath either way.
#pragma once
#include <string>

#include "game/ui/Dialog.h"

namespace eng {
class MenuItem;
}  // namespace eng

class EnemyDesLayer : public ui::Dialog {
 public:
  static constexpr float kShownFor = 15.0f;

  static eng::Ref<EnemyDesLayer> createLayer(GameData& data, int stage);
  // Whether the first round of the stage opens a briefing: whether a briefed
  // obstacle kind debuts on it (rules::isBriefingStage).
  static bool introducesObstacle(int stage);
  // The instruction for the stage in the language, that of the first kind
  // briefed there which has one; empty for any other stage or code.
  static std::string instructionText(int stage, const std::string& language);

  void setMyVisible();
  void menuOnBtnClose();

 protected:
  explicit EnemyDesLayer(GameData& data) : Dialog(data) {}
  bool initLayer(int stage);
};
