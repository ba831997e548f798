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
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/Keys.h"
#include "game/data/ObstacleKinds.h"
#include "game/data/Tables.h"
#include "game/play/GameScene.h"
#include "game/play/PlayStart.h"
#include "game/play/StagePlan.h"
#include "game/ui/CoinLabel.h"
#include "game/ui/NameLabel.h"
#include "game/ui/Screen.h"

namespace {
constexpr float kW = ui::kW;
constexpr float kH = ui::kH;
}  // namespace

// Ids count the rows of the object table from 1, which leaves 0 free to mean no target: a round
// outside 1 … kRounds yields it, and the tap handler never matches a kind of 0.
int GameScene::targetId(int t) const {
  const int r = data_.curRound();
  if (r < 1 || r > tables::kRounds) return 0;
  return stageRow[tables::StageTable::targetIdColumn(r, t)];
}

// Hands out a reference into stageRow, so the tap handler's --targetCount(t) lowers the live count
// that roundDone and refreshUpQuest read. Outside the rounds it gives noCount, set back to 0 on
// each call, so a write there never reaches the row.
int& GameScene::targetCount(int t) {
  const int r = data_.curRound();
  if (r < 1 || r > tables::kRounds) return noCount = 0;  // no round: nothing open
  return stageRow[tables::StageTable::targetCountColumn(r, t)];
}

// With no valid round each count reads 0, so the round then passes as done.
bool GameScene::roundDone() {
  for (int t = 0; t < 3; ++t)
    if (targetCount(t) != 0) return false;
  return true;
}

// The order of the tests matters: r + 1 picks a column only once r is known to lie in 1 … kRounds
// - 1. A next round whose first target id is 0 counts as absent, the same test isWinCheck uses
// before it moves on.
bool GameScene::lastRound() const {
  const int r = data_.curRound();
  return r < 1 || r >= tables::kRounds || stageRow[tables::StageTable::targetIdColumn(r + 1, 0)] == 0;
}

void GameScene::cancelStageActions() {
  // A stage won quickly still has its figure start, clock start or start
  // bonuses pending: they must not fire into the next stage.
  stopAllActions();
  for (auto& page : objectButtons)
    for (auto* b : page) {
      // A tapped button may still carry its one-second wait for nextObj, which would refill a slot
      // of the new stage. A pop-in stopped halfway leaves the button part-grown, hence the scale
      // of 1.
      b->stopAllActions();
      b->setScale(1);
    }
  // Sparkles, flying coins, crosses and the hint's glow; the object menu stays.
  std::vector<eng::Node*> effects;
  // Collected first and removed afterwards, because removal changes the child list being walked.
  for (const auto& c : fieldLayer->getChildren())
    if (c.get() != objectMenu) effects.push_back(c.get());
  for (eng::Node* e : effects) e->removeFromParentAndCleanup(true);
}

int GameScene::choosePicture(int kind, bool refill) {
  return stageplan::choosePicture(objectData(), kind, refill);
}

// Clears away the last stage, plans the new one and leaves buttons and displays hidden until
// statusGameShow reveals them. The old actions are stopped before the new plan is loaded, so no
// late callback can touch it.
void GameScene::statusGameSet() {
  // The next stage of the result dialog comes here too: without its row it
  // would be won at once, so the map is shown instead.
  if (!stageIsPlayable(data_.curStage())) {
    gameState = kWaiting;
    showStageMapUnavailable(data_);
    return;
  }
  eng::log("第%d關", data_.curStage());
  cancelStageActions();
  stageWon = false;
  stageBg->setTexture("images/BlueBg.jpg");

  for (eng::Node* n : std::initializer_list<eng::Node*>{frameOverlay, timeBg, redAlarm, hudMenu, coinLabel, doneLabel,
                                                        totalLabel, timeLabel, timeBar})
    n->setVisible(false);
  for (int i = 0; i < 3; ++i) {
    targetPlates[i]->setVisible(false);
    targetCountPics[i]->setVisible(false);
    targetNameLabels[i]->setVisible(false);
  }
  for (auto& page : objectButtons)
    for (auto* b : page) b->setVisible(false);

  clockStopped = false;
  objectMenu->setEnabled(true);
  // targetId and targetCount choose their columns by this round, and statusGameShow starts the
  // clock and the bonuses only in round 1.
  data_.setCurRound(1);
  timeLeft = 60;
  armTimeBarForStage();

  plan = stageplan::planStage(data_.curStage(),
                              {stageData(), objectData(), objectDataEx(), enemyData(), enemyLocationData()},
                              rules::prizePercent(learned(rules::kSkillH)));
  // The working copy: taps count it down, while plan.stageRow keeps the starting numbers that
  // refreshUpQuest compares it with.
  stageRow = plan.stageRow;
  enemyRow = plan.enemyRow;
  const int n = plan.pages;
  // The first page takes kW and each further one adds kW - 50: three pages make 3 * kW - 100.
  fieldLayer->setContentSize({kW * n - 50 * (n - 1), kH});
  for (int p = 0; p < n; ++p) {
    slotKind[p] = plan.slotKind[p];
    for (int s = 0; s < kSlots; ++s) showSlotPicture(p, s, plan.slotPicture[p][s]);
  }
  for (auto& page : objectButtons)
    for (auto* b : page) b->setVisible(false);
  // The tutorial opens stage 1 until it has once been played through; the title's "?" shows it any time.
  const bool tutorial =
      data_.curStage() == 1 && eng::SettingsStore::get().getIntegerForKey(keys::kTutorialSeen, 0) == 0;
  gameState = tutorial ? kTraining : kQuestShow;
}

// Reveals the field and hands over to kPlaying, the state isWinCheck insists on. Round 1 also
// resets the clock and the scroll position; later rounds go on with the time that is left.
void GameScene::statusGameShow() {
  if (!plan.darkBackground)
    stageBg->setTexture("images/GamePageBG3-" + convertToString(data_.curZone()) + ".png");
  else
    stageBg->setTexture("images/GamePageBG3-dark.png");

  for (eng::Node* n : std::initializer_list<eng::Node*>{stageBg, frameOverlay, timeBg, coinLabel}) n->setVisible(true);
  hudMenu->setEnabled(true);
  hudMenu->setVisible(true);

  refreshUpQuest();

  if (data_.curRound() == 1) {
    runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::CallFunc::create([this] {
                                      timeLeft = 60;
                                      // The minute shows from here, also while a briefing holds the clock.
                                      timeLabel->setString(clockText(timeLeft));
                                      timeBar->resume();
                                    })));
  } else {
    timeBar->resume();
  }
  timeBar->setVisible(true);
  timeLabel->setVisible(true);

  if (data_.curRound() == 1) {
    scrollView->setContentOffset({0, 0}, false);
    // Half a second after the reset at 3.0 s: bonus seconds added any earlier would be overwritten
    // by the 60.
    runAction(eng::Sequence::create(eng::DelayTime::create(3.5f), eng::CallFunc::create([this] {
                                      const int character = data_.getUserChar();
                                      if (const int bonus = rules::characterStartSeconds(character))
                                        menuOnBtnAddTime(bonus, false);
                                      if (const auto skillA = learned(rules::kSkillA)) menuOnBtnAddTime(*skillA, false);
                                    })));
  }

  const int n = pages();
  for (int p = 0; p < kPages; ++p)
    for (auto* b : objectButtons[p]) b->setVisible(p < n);

  // The first column of the live row doubles as the flag; statusGameSet loads it afresh for the
  // next stage.
  if (enemyRow[0] != 0) {
    enemyRow[0] = 0;  // once per stage, in its first round
    for (const auto& o : plan.obstacles) {
      const eng::Vec2 at = slotPosition(o.page, o.slot);
      if (eng::Node* obstacle = createObstacle(o.kind, int(at.x), int(at.y)))
        objectMenu->addChild(obstacle, rules::obstacleKind(o.kind)->layer);
    }
    if (plan.roamingKind > 0)
      runAction(eng::Sequence::create(eng::DelayTime::create(float(plan.roamingStart)),
                                      eng::CallFunc::create([this] { startEnemy(); })));
  }
  gameState = kPlaying;
}

// Reads enemyRow[3] when the delay ends, not when it was set. The figure hangs on the scene
// instead of the field, so scrolling does not carry it along.
void GameScene::startEnemy() {
  if (eng::Node* figure = createObstacle(enemyRow[3], int(kW / 2), int(kH / 2 + 60))) addChild(figure, 1);
}

void GameScene::refreshUpQuest() {
  tables::ObjectTable names(objectData(), objectDataEx());
  for (int t = 0; t < 3; ++t) {
    const int count = targetCount(t);
    const bool open = count > 0;
    if (open) {
      targetCountPics[t]->setTexture("images/Number/w" + convertToString(count) + ".png");
      targetNameLabels[t]->setString(names.objectName(targetId(t), data_.language()));
    }
    targetPlates[t]->setVisible(open);
    targetCountPics[t]->setVisible(open);
    targetNameLabels[t]->setVisible(open);
  }
  // The total comes from the table, the open ones from the live counts.
  const int total = plan.targetTotal;
  // Runs over all rounds, so targets of rounds still to come count as open. With a targetTotal of
  // 5 and three counts still above 0, doneLabel reads 2.
  int open = 0;
  for (int r = 1; r <= tables::kRounds; ++r)
    for (int t = 0; t < tables::kTargetsPerRound; ++t) {
      const int j = tables::StageTable::targetCountColumn(r, t);
      if (plan.stageRow[j] > 0 && stageRow[j] > 0) ++open;
    }
  doneLabel->setString(convertToString(total - open));
  totalLabel->setString(convertToString(total));
  doneLabel->setVisible(true);
  totalLabel->setVisible(true);
}

// Runs one second after a tap. A hit has already given the slot a new kind and a wrong tap has
// kept the old one, so only the picture is chosen here. The scale drops to 0 before the button is
// shown, or it would appear full size before growing.
void GameScene::nextObj(int page, int slot) {
  showSlotPicture(page, slot, choosePicture(slotKind[page][slot], true));
  eng::MenuItemImage* b = objectButtons[page][slot];
  b->setScale(0);
  b->setVisible(true);
  b->runAction(eng::ScaleTo::create(0.2f, 1.0f));
}
