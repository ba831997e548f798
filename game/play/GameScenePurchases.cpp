// Buying time and hints during play, and the one way the clock is changed
// other than by its own ticking.
#include "engine/action.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/play/GameScene.h"
#include "game/ui/MsgLayer.h"

namespace {
constexpr int kTimePrice = 900;
constexpr int kMoreTimePrice = 1500;
constexpr int kHintPrice = 500;
}  // namespace

// Over the bottom buttons (z 3) and the dialogs (z 3, 4), so that nothing beneath the box answers.
void GameScene::showNotEnoughCoins() {
  MsgLayer::showNotEnoughCoins(data_, this, 7);
}

void GameScene::menuOnBtnAddTime(int seconds, bool paid) {
  // Between the last find and the result the stage is won: bought time would be coins for nothing.
  if (paid && stageWon) return;
  if (paid && seconds == 20) {
    if (data_.getUserCoin() < kTimePrice) {
      showNotEnoughCoins();
      return;
    }
    data_.setUserCoinDiff(-kTimePrice);
    seconds = rules::boughtSeconds(data_.getUserChar(), seconds);
  } else if (paid && seconds == 30) {
    if (data_.getUserCoin() < kMoreTimePrice) {
      showNotEnoughCoins();
      return;
    }
    data_.setUserCoinDiff(-kMoreTimePrice);
  }
  timeLeft += seconds;
  if (timeLeft < 1) timeLeft = 0;
  timeLabel->setString(clockText(timeLeft));
  rearmTimeBar();
}

void GameScene::menuOnBtnHint() {
  if (stageWon) return;  // nothing is left to find
  if (data_.getUserCoin() < kHintPrice) {
    showNotEnoughCoins();
    return;
  }
  // The last open target of the round (target 2 before 1 before 0).
  int wanted = 0;
  for (int t = 0; t < 3; ++t)
    if (targetId(t) >= 1 && targetCount(t) >= 1) wanted = targetId(t);
  if (wanted == 0) {
    eng::log("使用提示功能錯誤");
    return;
  }
  // The first slot of that kind on the used pages; pictures shared with other kinds do not count.
  int page = -1, slot = -1;
  for (int p = 0; p < pages() && page < 0; ++p) {
    for (int s = 0; s < kSlots; ++s) {
      if (slotKind[p][s] == wanted) {
        page = p;
        slot = s;
        break;
      }
    }
  }
  // The price is only taken for a hint that marks something.
  if (page < 0) return;
  data_.setUserCoinDiff(-kHintPrice);

  scrollView->setContentOffset({-kPageStep * page, 0}, true);
  auto light = eng::Sprite::create("images/animation/light.png");
  light->setPosition(slotPosition(page, slot));
  fieldLayer->addChild(light, 1);
  light->runAction(eng::Sequence::create(eng::RotateTo::create(1.0f, 180), eng::RotateTo::create(1.0f, 360),
                                         eng::CallFuncN::create([this](eng::Node* n) { hideAct(n, n); })));
}
