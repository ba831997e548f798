// The notice shown instead of the result dialog when the stage just won was the
// last of its zone: the zone is done, a one-time bonus of 500 coins the first
// time each zone is finished, and one button back to the zone map.
#pragma once
#include <string>

#include "game/ui/Dialog.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class FinishLayer : public ui::Dialog {
 public:
  static constexpr int kBonus = 500;

  static eng::Ref<FinishLayer> createLayer(GameData& data);

  // Shows the notice and pays the bonus when it is due; curStage is already the
  // first stage of the next zone.
  void setMyVisible();
  void menuOnBtnClose();

  // The first-time key of the zone that ends before stage s ("iZoneAFirst" for
  // 101 … "iZoneJFirst" for 1001), or empty when s starts no zone.
  static std::string firstTimeKey(int stage);

  eng::Label* messageLabel = nullptr;
  // The bonus picture of the last showing, or null.
  eng::Sprite* bonusPicture = nullptr;

 protected:
  explicit FinishLayer(GameData& data) : Dialog(data) {}
  bool initLayer();
};
