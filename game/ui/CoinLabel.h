// The player's coin balance as a label. Every frame it compares the balance
// with what it last drew and redraws when they differ, so a change made
// anywhere (a tap's reward, a purchase the host reports, coins spent in an
// embedded panel) shows on every coin label on the screen, not only on the
// first one to notice.
#pragma once
#include "engine/label.h"

class GameData;

namespace ui {

class CoinLabel : public eng::Label {
 public:
  // A label of the system font at the given size, named "coinLabel", showing the record's balance.
  static eng::Ref<CoinLabel> create(const GameData& data, float size, eng::Size box = {},
                                    eng::HAlign h = eng::HAlign::Left, eng::VAlign v = eng::VAlign::Top);
  // Draws the balance now if it is not what the label shows.
  void refresh();
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;

 private:
  CoinLabel(const GameData& data, float size, eng::Size box, eng::HAlign h, eng::VAlign v);
  const GameData& data_;
  long long shown_ = -1;  // the balance drawn last; -1 before the first
};

}  // namespace ui
