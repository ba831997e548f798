/*
 * Draws a coin balance by asking for it instead of being told of changes: between onEnter and
 * onExit the scheduled update calls refresh, which sets new text only when the record's balance
 * differs from shown_.
 */
#include "game/ui/CoinLabel.h"

#include "game/data/Convert.h"
#include "game/data/GameData.h"

namespace ui {

eng::Ref<CoinLabel> CoinLabel::create(const GameData& data, float size, eng::Size box, eng::HAlign h, eng::VAlign v) {
  eng::Ref<CoinLabel> label(new CoinLabel(data, size, box, h, v));
  label->setName("coinLabel");
  // Drawn at once: a label made after a change shows it.
  label->shown_ = data.getUserCoin();
  label->setString(convertToString(label->shown_));
  return label;
}

CoinLabel::CoinLabel(const GameData& data, float size, eng::Size box, eng::HAlign h, eng::VAlign v)
    : eng::Label("", "", size, box, h, v), data_(data) {}

void CoinLabel::refresh() {
  const int coins = data_.getUserCoin();
  // With 120 drawn and 120 in the record the text is left alone; at 95 it is set once.
  if (coins == shown_) return;
  shown_ = coins;
  setString(convertToString(coins));
}

void CoinLabel::update(float) {
  refresh();
}

void CoinLabel::onEnter() {
  eng::Label::onEnter();
  scheduleUpdate();
}

void CoinLabel::onExit() {
  unscheduleUpdate();
  eng::Label::onExit();
}

}  // namespace ui
