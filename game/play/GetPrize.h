// The short pop-up that shows what a tap earned or cost: "+12" beside a coin,
// "+6 s" or "-8 s". It rises 80 in 0.6 s, fades out in its second half and
// removes itself.
#pragma once
#include <string>

#include "engine/node.h"

namespace eng {
class Sprite;
class Label;
}  // namespace eng

class GetPrize : public eng::Layer {
 public:
  static constexpr int kCoins = 0;  // any other kind is seconds of play time
  static constexpr float kRise = 80;
  static constexpr float kDuration = 0.6f;

  // kind 0: coins, else seconds; (x, y) in the parent's coordinates.
  static eng::Ref<GetPrize> createGetPrize(int kind, int x, int y, int amount);
  // "+12", "0", "+6 s", "-8 s".
  static std::string prizeText(int kind, int amount);

  void removeSelf();
  eng::Sprite* getIcon() const { return icon_; }
  eng::Label* getAmountLabel() const { return label_; }

  void onEnter() override;
  void onExit() override;

 protected:
  GetPrize() = default;
  bool initGetPrize(int kind, int x, int y, int amount);

 private:
  eng::Sprite* icon_ = nullptr;
  eng::Label* label_ = nullptr;
};
