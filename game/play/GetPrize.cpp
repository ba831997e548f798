/*
 * Puts an icon and a text on a layer and lets their timed actions run its whole life. Both nodes
 * get the same rise and the same fade, so they move as one. The end of the icon's move calls
 * removeSelf, which takes the layer off its parent, so the caller only has to add it.
 */
#include "game/play/GetPrize.h"

#include "engine/action.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "game/data/Convert.h"
#include "game/ui/Screen.h"

namespace {
constexpr const char* kFont = "fonts/BRLNSDB_0.TTF";
constexpr eng::Color4B kCoinOutline{0, 110, 234, 255};
constexpr eng::Color4B kGainOutline{250, 51, 19, 255};
constexpr eng::Color4B kLossOutline{170, 33, 165, 255};
}  // namespace

eng::Ref<GetPrize> GetPrize::createGetPrize(int kind, int x, int y, int amount) {
  return ui::built(new GetPrize(), &GetPrize::initGetPrize, kind, x, y, amount);
}

// A negative amount brings its own minus sign and 0 gets no sign, so only a gain needs the plus.
std::string GetPrize::prizeText(int kind, int amount) {
  std::string text = amount > 0 ? "+" : "";
  text += convertToString(amount);
  if (kind != kCoins) text += " s";
  return text;
}

bool GetPrize::initGetPrize(int kind, int x, int y, int amount) {
  const bool coins = kind == kCoins;
  const char* iconFile =
      coins ? "images/HitNum/CoinPic.png" : (amount >= 0 ? "images/HitNum/rs.png" : "images/HitNum/ps.png");
  auto icon = eng::Sprite::create(iconFile);
  // For seconds the icon is hidden but still needed, since its move is what ends the pop-up.
  icon->setVisible(coins);
  const eng::Vec2 iconAt{float(x + 45), float(y)};
  icon->setPosition(iconAt);
  addChild(icon);
  // The icon's move ends the pop-up; the label's fade ends in the same frame.
  icon->runAction(eng::Sequence::create(eng::MoveTo::create(kDuration, iconAt + eng::Vec2(0, kRise)),
                                        eng::CallFuncN::create([this](eng::Node*) { removeSelf(); })));
  // Waits 0.3 s and fades for 0.3 s, which together fill the 0.6 s of the move.
  icon->runAction(eng::Sequence::create(eng::DelayTime::create(kDuration / 2), eng::FadeOut::create(kDuration / 2)));
  icon_ = icon;

  auto label = eng::Label::createWithTTF(prizeText(kind, amount), kFont, 40);
  const eng::Vec2 labelAt{float(x), float(y)};
  label->setPosition(labelAt);
  label->setTextColor({255, 255, 255, 255});
  // Zero seconds take the gain colour, just as they take the gain icon.
  label->enableOutline(coins ? kCoinOutline : (amount >= 0 ? kGainOutline : kLossOutline), 3);
  addChild(label);
  label->runAction(eng::MoveTo::create(kDuration, labelAt + eng::Vec2(0, kRise)));
  label->runAction(eng::Sequence::create(eng::DelayTime::create(kDuration / 2), eng::FadeOut::create(kDuration / 2)));
  label_ = label;
  return true;
}

void GetPrize::removeSelf() {
  removeFromParentAndCleanup(true);
}

void GetPrize::onEnter() {
  eng::Layer::onEnter();
  scheduleUpdate();
}

void GetPrize::onExit() {
  unscheduleUpdate();
  eng::Layer::onExit();
}
