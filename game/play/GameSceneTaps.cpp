// Taps on object buttons: matching against the round's targets, rewards and
// penalties with their effects, hiding and refilling the slot, and the win check.
#include "engine/action.h"
#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/PlayRules.h"
#include "game/data/Tables.h"
#include "game/play/GameScene.h"
#include "game/play/GetPrize.h"
#include "game/ui/CoinLabel.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

void GameScene::menuOnBtnObj(int p, int s) {
  if (p < 0 || p >= kPages || s < 0 || s >= kSlots) return;
  const int kind = slotKind[p][s];
  const int picture = slotPicture[p][s];
  bool hit = false;

  // By kind: every target of the round with this id counts.
  for (int t = 0; t < 3; ++t) {
    if (kind != 0 && kind == targetId(t) && targetCount(t) > 0) {
      --targetCount(t);
      hit = true;
    }
  }
  // By picture: an object showing one of a target's pictures counts for it.
  if (!hit) {
    const std::string shown = convertToString(picture);
    for (int t = 0; t < 3 && !hit; ++t) {
      if (targetCount(t) <= 0) continue;
      const int row = targetId(t) - 1;
      const int n = objectData().getColsFromRow(row);
      for (int c = 4; c < n; ++c) {
        if (objectData().getData(row, c) == shown) {
          --targetCount(t);
          hit = true;
          break;
        }
      }
    }
  }
  if (rules::isPrize(picture)) hit = true;

  eng::MenuItemImage* button = objectButtons[p][s];
  if (hit) {
    hitCorrectAct(p, s, picture);
    // The slot gets its next kind at once; the refill shows a picture of it.
    if (eng::random::next() % 100 < 10) {
      slotKind[p][s] = eng::random::next() % 100 % 2 == 0 ? rules::kCoinStackId : rules::kHourglassId;
    } else {
      const int objects = objectData().getRows();
      slotKind[p][s] = objects > 0 ? int(eng::random::next() % uint32_t(objects)) + 1 : 0;
    }
  } else {
    hitWrongAct(p, s);
  }
  // The stage's last target: the stage is won from here on, even if the clock
  // runs out before the win check a second later.
  if (hit && roundDone() && lastRound()) stageWon = true;
  hideObj(p, s);
  button->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                          eng::CallFuncN::create([this, p, s](eng::Node*) { nextObj(p, s); })));
  refreshUpQuest();
  runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                  eng::CallFuncN::create([this](eng::Node*) { isWinCheck(); })));
}

void GameScene::hitCorrectAct(int page, int slot, int picture) {
  eng::audio().playEffect("sound/HitCorrect.WAV");
  const int character = data_.getUserChar();
  const int coins = rules::foundCoins(character, picture, learned(rules::kSkillD), learned(rules::kSkillF));
  const int seconds = rules::foundSeconds(picture, learned(rules::kSkillB));

  const eng::Vec2 at = slotPosition(page, slot);
  const float ox = contentOffsetX();
  if (coins > 0) {
    auto sparkle = eng::Sprite::create("images/animation/gold_effect0001.png");
    sparkle->setPosition(at);
    fieldLayer->addChild(sparkle, 2);
    eng::Animation frames;
    for (int i = 1; i <= 7; ++i)
      frames.frames.push_back("images/animation/gold_effect000" + convertToString(i) + ".png");
    frames.delayPerUnit = 0.05f;
    sparkle->runAction(eng::Sequence::create(eng::Animate::create(frames),
                                             eng::CallFuncN::create([this](eng::Node* n) { hideAct(n, n); })));

    auto coin = eng::Sprite::create("images/HitNum/CoinPic.png");
    coin->setPosition(at + eng::Vec2(0, 100));
    coin->setScale(0);
    fieldLayer->addChild(coin, 3);
    // Where the coin label is, in the field's coordinates at the moment of the tap.
    const eng::Vec2 label = coinLabel->getPosition() - eng::Vec2(ox, 0);
    coin->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 2.5f), eng::ScaleTo::create(0.1f, 1.0f),
                                          eng::MoveTo::create(0.5f, label),
                                          eng::CallFuncN::create([this, coins](eng::Node* n) {
                                            // The pop-up first: hiding the coin ends this sequence.
                                            jumpCoin(coins);
                                            hideAct(n, n);
                                          })));
    data_.setUserCoinDiff(coins);
  }
  if (seconds >= 1) {
    if (auto pop = GetPrize::createGetPrize(1, int(at.x + ox), int(at.y), seconds)) addChild(pop, 3);
    menuOnBtnAddTime(seconds, false);
  }
}

void GameScene::jumpCoin(int coins) {
  // The pop-up rises from just above the coin label.
  const eng::Vec2 at = coinLabel->getPosition() + eng::Vec2(0, 29);
  if (auto pop = GetPrize::createGetPrize(GetPrize::kCoins, int(at.x), int(at.y), coins)) addChild(pop, 3);
}

void GameScene::hitWrongAct(int page, int slot) {
  eng::audio().playEffect("sound/HitWrong.wav");
  const eng::Vec2 at = slotPosition(page, slot);
  auto cross = eng::Sprite::create("images/animation/XX.png");
  cross->setPosition(at);
  fieldLayer->addChild(cross, 2);
  cross->runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::ScaleTo::create(0.2f, 0),
                                         eng::CallFuncN::create([this](eng::Node* n) { hideAct(n, n); })));

  const int penalty = rules::wrongTapSeconds(learned(rules::kSkillC));
  if (auto pop = GetPrize::createGetPrize(1, int(at.x + contentOffsetX()), int(at.y), penalty)) addChild(pop, 3);
  menuOnBtnAddTime(penalty, false);
}

void GameScene::hideObj(int page, int slot) {
  objectButtons[page][slot]->setVisible(false);
}

void GameScene::hideAct(eng::Node*, eng::Node* sprite) {
  if (!sprite) return;
  sprite->setVisible(false);
  sprite->removeFromParentAndCleanup(true);
}

void GameScene::isWinCheck() {
  if (gameState != kPlaying) return;
  if (!roundDone()) return;
  const int r = data_.curRound();
  if (r < tables::kRounds) {
    data_.setCurRound(r + 1);
    if (stageRow[tables::StageTable::targetIdColumn(r + 1, 0)] != 0) {
      gameState = kQuestShow;  // the next round starts with its quest board
      return;
    }
  }
  // The stage is won: the record moves on to the following stage and its zone.
  if (data_.getUserStage() == data_.curStage()) data_.setUserStageDiff(1);
  data_.setCurStage(data_.curStage() + 1);
  data_.setCurZone(tables::zoneOfStage(data_.curStage()));
  gameState = kResult;
}
