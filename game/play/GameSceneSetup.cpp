// Stage set-up (state 1), showing the field (state 6), the round's target
// display and the refill of a slot.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/Tables.h"
#include "game/play/GameScene.h"
#include "game/play/PlayStart.h"
#include "game/ui/CoinLabel.h"
#include "game/ui/Screen.h"

namespace {
constexpr float kW = ui::kW;
constexpr float kH = ui::kH;
constexpr int kPlaceholderPicture = 10101;

int field(const HCSVFile& t, int row, int column) { return convertFromString<int>(t.getData(row, column)); }
}  // namespace

int GameScene::targetId(int t) const {
  const int r = GameData::getInstance()->curRound;
  if (r < 1 || r > 8) return 0;
  return stageRow[6 * (r - 1) + 2 * t + 1];
}

int& GameScene::targetCount(int t) {
  const int r = GameData::getInstance()->curRound;
  if (r < 1 || r > 8) return noCount = 0;  // no round: nothing open
  return stageRow[6 * (r - 1) + 2 * t + 2];
}

bool GameScene::roundDone() {
  for (int t = 0; t < 3; ++t)
    if (targetCount(t) != 0) return false;
  return true;
}

bool GameScene::lastRound() const {
  const int r = GameData::getInstance()->curRound;
  return r < 1 || r >= 8 || stageRow[6 * r + 1] == 0;
}

void GameScene::cancelStageActions() {
  // A stage won quickly still has its figure start, clock start or start
  // bonuses pending: they must not fire into the next stage.
  stopAllActions();
  for (auto& page : objectButtons)
    for (auto* b : page) {
      b->stopAllActions();
      b->setScale(1);
    }
  // Sparkles, flying coins, crosses and the hint's glow; the object menu stays.
  std::vector<eng::Node*> effects;
  for (const auto& c : fieldLayer->getChildren())
    if (c.get() != objectMenu) effects.push_back(c.get());
  for (eng::Node* e : effects) e->removeFromParentAndCleanup(true);
}

int GameScene::choosePicture(int kind, bool refill) {
  int picture = kPlaceholderPicture;
  const int row = kind >= 1 ? kind - 1 : -1;  // any id from the table, even the smallest int
  const int n = objectData().getColsFromRow(row);
  if (n > 4) {
    picture = convertFromString<int>(objectData().getData(row, 4 + int(eng::random::next() % uint32_t(n - 4))));
  } else if (!refill && kind != rules::kCoinStackId && kind != rules::kHourglassId) {
    // A row without picture columns: the slot keeps the placeholder (the content checker reports it).
    eng::log("object %d has no picture", kind);
  }
  if (kind == rules::kCoinStackId) {
    picture = rules::coinStackPicture(eng::random::next() % 100, refill);
  } else if (kind == rules::kHourglassId) {
    picture = rules::hourglassPicture(eng::random::next() % 100);
  }
  return picture;
}

void GameScene::StatusGameSet() {
  GameData* data = GameData::getInstance();
  // The next stage of the result dialog comes here too: without its row it
  // would be won at once, so the map is shown instead.
  if (!stageIsPlayable(data->curStage)) {
    gameState = kWaiting;
    showStageMapUnavailable();
    return;
  }
  eng::log("第%d關", data->curStage);
  cancelStageActions();
  stageWon = false;
  stageBg->setTexture("images/BlueBg.jpg");

  for (eng::Node* n : std::initializer_list<eng::Node*>{frameOverlay, timeBg, redAlarm, hudMenu, coinLabel, doneLabel,
                                                        totalLabel, timeLabel, timeBar})
    n->setVisible(false);
  for (int i = 0; i < 3; ++i) {
    targetCountPics[i]->setVisible(false);
    targetNameLabels[i]->setVisible(false);
  }
  for (auto& page : objectButtons)
    for (auto* b : page) b->setVisible(false);

  clockStopped = false;
  objectMenu->setEnabled(true);
  data->curRound = 1;
  timeLeft = 60;
  armTimeBarForStage();

  const int row = data->curStage - 1;
  for (int c = 0; c < kStageColumns; ++c) stageRow[c] = field(stageData(), row, c);
  for (int c = 0; c < kEnemyColumns; ++c) enemyRow[c] = field(enemyData(), row, c);
  if (stageRow[0] < 1 || stageRow[0] > kPages) {
    // Anything else would leave the field without slots or run past the seventh page.
    eng::log("stage %d has %d pages; playing %d", data->curStage, stageRow[0], pages());
    stageRow[0] = pages();
  }
  const int n = stageRow[0];
  fieldLayer->setContentSize({kW * n - 50 * (n - 1), kH});

  // Random fill, with the odds of a prize raised by skill H.
  const int objects = objectData().getRows();
  if (objects == 0) eng::log("the object table is empty: only targets and prizes are placed");
  const double chance = rules::prizePercent(learned(rules::kSkillH));
  for (int p = 0; p < n; ++p) {
    for (int s = 0; s < kSlots; ++s) {
      const uint32_t q = eng::random::next() % 1000;
      if (double(q) < chance * 10) {
        slotKind[p][s] = eng::random::next() % 100 % 2 == 0 ? rules::kCoinStackId : rules::kHourglassId;
      } else {
        slotKind[p][s] = objects > 0 ? int(eng::random::next() % uint32_t(objects)) + 1 : 0;
      }
    }
  }

  // The required objects of every round, from the start of the field.
  int cp = 0, cs = 0;
  bool full = false;
  int dropped = 0;
  for (int j = 1; j < kStageColumns; j += 2) {
    if (stageRow[j] == 0 || stageRow[j + 1] <= 0) continue;
    for (int c = 0; c < stageRow[j + 1]; ++c) {
      if (full) {
        // Counted, not walked: a count as large as an int must not hold up the set-up.
        dropped = stageRow[j + 1] - c > INT_MAX - dropped ? INT_MAX : dropped + (stageRow[j + 1] - c);
        break;
      }
      slotKind[cp][cs] = stageRow[j];
      if (++cs == kSlots) {
        cs = 0;
        if (++cp == n) {
          // The cursor stays on the last slot of the last used page.
          full = true;
          cp = n - 1;
          cs = kSlots - 1;
        }
      }
    }
  }
  if (dropped > 0)
    eng::log("stage %d asks for more objects than its %d pages hold: %d left out", data->curStage, n, dropped);

  std::vector<int> kinds;
  kinds.reserve(size_t(n) * kSlots);
  for (int p = 0; p < n; ++p)
    for (int s = 0; s < kSlots; ++s) kinds.push_back(slotKind[p][s]);
  eng::random::shuffle(kinds);
  for (int p = 0; p < n; ++p)
    for (int s = 0; s < kSlots; ++s) slotKind[p][s] = kinds[size_t(p) * kSlots + s];

  for (int p = 0; p < kPages; ++p) {
    for (int s = 0; s < kSlots; ++s) {
      if (p < n) showSlotPicture(p, s, choosePicture(slotKind[p][s], false));
      objectButtons[p][s]->setVisible(false);
    }
  }
  gameState = data->curStage == 1 ? kTraining : kQuestShow;
}

void GameScene::StatusGameShow() {
  GameData* data = GameData::getInstance();
  if (enemyRow[3] < 1) stageBg->setTexture("images/GamePageBG3-" + Convert2String(data->curZone) + ".png");
  else stageBg->setTexture("images/GamePageBG3-dark.png");

  for (eng::Node* n : std::initializer_list<eng::Node*>{stageBg, frameOverlay, timeBg, coinLabel}) n->setVisible(true);
  hudMenu->setEnabled(true);
  hudMenu->setVisible(true);

  RefreshUpQuest();

  if (data->curRound == 1) {
    runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::CallFunc::create([this] {
                                      timeLeft = 60;
                                      timeBar->resume();
                                    })));
  } else {
    timeBar->resume();
  }
  timeBar->setVisible(true);
  timeLabel->setVisible(true);

  if (data->curRound == 1) {
    scrollView->setContentOffset({0, 0}, false);
    runAction(eng::Sequence::create(eng::DelayTime::create(3.5f), eng::CallFunc::create([this] {
                                      const int character = GameData::getInstance()->getUserChar();
                                      if (const int bonus = rules::characterStartSeconds(character))
                                        menuOnBtnAddTime(this, bonus, false);
                                      if (const auto skillA = learned(rules::kSkillA))
                                        menuOnBtnAddTime(this, *skillA, false);
                                    })));
  }

  const int n = pages();
  for (int p = 0; p < kPages; ++p)
    for (auto* b : objectButtons[p]) b->setVisible(p < n);

  if (enemyRow[0] != 0) {
    enemyRow[0] = 0;  // once per stage, in its first round
    const int layout = enemyRow[2];
    if (layout > 0) {
      const int layoutPages = enemyRow[1] > kPages ? kPages : enemyRow[1];
      // The table's reader guards against layout numbers whose line would overflow.
      const tables::EnemyLocationTable layouts(enemyLocationData());
      for (int j = 0; j < layoutPages; ++j) {
        for (int s = 0; s < kSlots; ++s) {
          const int v = layouts.obstacleAt(layout, j, s / 6, s % 6);
          if (v == 0) continue;
          const eng::Vec2 at = slotPosition(j, s);
          if (eng::Node* obstacle = createObstacle(v, int(at.x), int(at.y)))
            objectMenu->addChild(obstacle, v >= 4 && v <= 6 ? 2 : 1);
        }
      }
    }
    if (enemyRow[3] > 0)
      runAction(eng::Sequence::create(eng::DelayTime::create(float(std::max<int64_t>(0, int64_t(enemyRow[4]) + 4))),
                                      eng::CallFunc::create([this] { startEnemy(); })));
  }
  gameState = kPlaying;
}

void GameScene::startEnemy() {
  if (eng::Node* figure = createObstacle(enemyRow[3], int(kW / 2), int(kH / 2 + 60))) addChild(figure, 1);
}

void GameScene::RefreshUpQuest() {
  GameData* data = GameData::getInstance();
  tables::ObjectTable names(objectData(), objectDataEx());
  for (int t = 0; t < 3; ++t) {
    const int count = targetCount(t);
    const bool open = count > 0;
    if (open) {
      targetCountPics[t]->setTexture("images/Number/w" + Convert2String(count) + ".png");
      targetNameLabels[t]->setString(names.objectName(targetId(t), data->language));
    }
    targetCountPics[t]->setVisible(open);
    targetNameLabels[t]->setVisible(open);
  }
  // The total comes from the table, the open ones from the live counts.
  const int row = data->curStage - 1;
  int total = 0, open = 0;
  for (int j = 2; j < kStageColumns; j += 2) {
    if (field(stageData(), row, j) <= 0) continue;
    ++total;
    if (stageRow[j] > 0) ++open;
  }
  doneLabel->setString(Convert2String(total - open));
  totalLabel->setString(Convert2String(total));
  doneLabel->setVisible(true);
  totalLabel->setVisible(true);
}

void GameScene::NextObj(eng::Node*, int page, int slot) {
  showSlotPicture(page, slot, choosePicture(slotKind[page][slot], true));
  eng::MenuItemImage* b = objectButtons[page][slot];
  b->setScale(0);
  b->setVisible(true);
  b->runAction(eng::ScaleTo::create(0.2f, 1.0f));
}
