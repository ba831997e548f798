#include "game/ui/CoinLabel.h"

#include "game/data/Convert.h"
#include "game/data/GameData.h"

namespace ui {

eng::Ref<CoinLabel> CoinLabel::create(float size, eng::Size box, eng::HAlign h, eng::VAlign v) {
  eng::Ref<CoinLabel> label(new CoinLabel(size, box, h, v));
  label->setName("coinLabel");
  // Drawn at once: a label made after a change shows it.
  label->shown_ = GameData::getInstance()->getUserCoin();
  label->setString(convertToString(label->shown_));
  return label;
}

CoinLabel::CoinLabel(float size, eng::Size box, eng::HAlign h, eng::VAlign v) : eng::Label("", "", size, box, h, v) {}

void CoinLabel::refresh() {
  const int coins = GameData::getInstance()->getUserCoin();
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
