// Taps on objects: matching, rewards with the character and skill rules,
// penalties, refills and the win check.
#include "engine/audio/audio.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/random.h"
#include "engine/settings_store.h"
#include "game/data/GameData.h"
#include "game/ui/NameLabel.h"
#include "tests/game/play/play_fixture.h"

using playtest::PlayTest;
using playtest::StageDef;

namespace {
void setStored(const char* key, int v) {
  eng::SettingsStore::get().setIntegerForKey(key, v);
}
}  // namespace

class TapTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    writeObjects(20);
    // Stage 3: round 1 two of object 5, one of object 9; round 2 one of object 10.
    // Stage 4: a single round. Stage 100 and 99: one object each.
    writeStages(
        {{3, {2, {{5, 2}, {9, 1}, {0, 0}, {10, 1}}}}, {4, {1, {{2, 1}}}}, {99, {1, {{2, 1}}}}, {100, {1, {{2, 1}}}}});
  }
  // Puts a picture into a slot of the field, with a kind.
  std::pair<int, int> placeAt(int kind, int picture, int page = 0, int slot = 20) {
    gs()->setSlot(page, slot, kind, picture);
    return {page, slot};
  }
};

TEST_F(TapTest, PrizesPayByPictureWithCharacterAndSkillRules) {
  struct Case {
    const char* what;
    int picture, kind, character, levelD, levelF, levelB;
    int coins, seconds;
  } cases[] = {
      {"3-coin stack", 27400, 174, 1, 0, 0, 0, 3, 0},
      {"30-coin stack, skill D does not apply", 27403, 174, 1, 3, 0, 4, 30, 0},
      {"20-coin stack, character 4, skill F 3", 27402, 174, 4, 0, 3, 0, 76, 0},
      {"10-coin stack, skill F 1: 10 + 3", 27401, 174, 1, 0, 1, 0, 13, 0},
      {"6-s hourglass with skill D and character 6", 27502, 175, 6, 2, 3, 0, 0, 6},
      {"10-s hourglass, skill B does not apply", 27503, 175, 1, 0, 0, 7, 0, 10},
      {"ordinary object, character 6", 0, 1, 6, 0, 0, 0, 4, 0},
      {"ordinary object, character 6 and skill D 1", 0, 1, 6, 1, 0, 0, 2, 0},
      {"ordinary object, skill D 7", 0, 1, 1, 7, 0, 0, 10, 0},
      {"ordinary object, skill B 4", 0, 1, 1, 0, 0, 4, 1, 4},
      {"ordinary object, character 4, skill F 7", 0, 1, 4, 0, 7, 0, 1, 0},
  };
  for (const auto& c : cases) {
    setStored("iUserChar", c.character);
    setStored("iUserSkillDLv", c.levelD);
    setStored("iUserSkillFLv", c.levelF);
    setStored("iUserSkillBLv", c.levelB);
    startStage(4);
    // An ordinary object is tapped as the round's target (object 2).
    const int kind = c.picture ? c.kind : 2;
    const int picture = c.picture ? c.picture : 10201;
    auto [p, s] = placeAt(kind, picture);
    gs()->timeLeft = 30;
    const int before = coins();
    effects();
    gs()->menuOnBtnObj(p, s);
    EXPECT_EQ(coins() - before, c.coins) << c.what;
    EXPECT_EQ(gs()->timeLeft, 30 + c.seconds) << c.what;
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/HitCorrect.WAV"}) << c.what;
  }
}

TEST_F(TapTest, WrongTapCostsSecondsButNeverBelowZero) {
  struct Case {
    int levelC, before, after;
  } cases[] = {{0, 45, 37}, {1, 45, 38}, {7, 45, 44}, {0, 5, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    setStored("iUserSkillCLv", c.levelC);
    startStage(3);
    auto [p, s] = findWrongSlot();
    ASSERT_GE(p, 0);
    gs()->timeLeft = c.before;
    const int coinsBefore = coins();
    const int kind = gs()->getSlotKind(p, s);
    effects();
    gs()->menuOnBtnObj(p, s);
    EXPECT_EQ(gs()->timeLeft, c.after) << "skill C " << c.levelC << " at " << c.before;
    EXPECT_EQ(playtest::named<eng::Label>(gs(), "timeLabel")->getString(), GameScene::clockText(c.after));
    EXPECT_EQ(coins(), coinsBefore);
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/HitWrong.wav"});
    // The slot keeps its kind and pops back with a picture of it.
    EXPECT_FALSE(gs()->objectButton(p, s)->isVisible());
    frames(60);
    EXPECT_TRUE(gs()->objectButton(p, s)->isVisible());
    EXPECT_EQ(gs()->getSlotKind(p, s), kind);
    const int pic = gs()->getSlotPicture(p, s);
    EXPECT_TRUE(pic == 10000 + 100 * kind + 1 || pic == 10000 + 100 * kind + 2);
  }
}

TEST_F(TapTest, MatchingGoesByKindThenByPicture) {
  startStage(3);
  const int* row = gs()->getStageRow().data();
  // Object 6 showing object 5's picture counts for target 0 (object 5).
  auto [p, s] = placeAt(6, 10501);
  gs()->menuOnBtnObj(p, s);
  EXPECT_EQ(row[2], 1);
  // Object 6 showing its own picture is a wrong tap.
  gs()->timeLeft = 40;
  std::tie(p, s) = placeAt(6, 10601, 0, 21);
  gs()->menuOnBtnObj(p, s);
  EXPECT_EQ(row[2], 1);
  EXPECT_EQ(gs()->timeLeft, 32);
  // A later round's target does not count now.
  std::tie(p, s) = placeAt(10, 11001, 0, 22);
  gs()->menuOnBtnObj(p, s);
  EXPECT_EQ(row[8], 1);
  EXPECT_EQ(gs()->timeLeft, 24);
  // The kind itself, with any of its pictures.
  std::tie(p, s) = placeAt(9, 10902, 0, 23);
  gs()->menuOnBtnObj(p, s);
  EXPECT_EQ(row[4], 0);
}

TEST_F(TapTest, TwoTargetsOfOneIdBothCountForOneTap) {
  writeStages({{4, {1, {{7, 1}, {7, 2}}}}});
  startStage(4);
  auto [p, s] = placeAt(7, 10701);
  gs()->menuOnBtnObj(p, s);
  EXPECT_EQ(gs()->getStageRow()[2], 0);
  EXPECT_EQ(gs()->getStageRow()[4], 1);
}

TEST_F(TapTest, GoodTapsRefillWithAPrizeOneTimeInTen) {
  startStage(4);
  eng::random::seed(11);
  int prizes = 0;
  const int taps = 3000;
  for (int i = 0; i < taps; ++i) {
    placeAt(174, 27400, 0, 30);
    gs()->menuOnBtnObj(0, 30);
    prizes += gs()->getSlotKind(0, 30) >= 174;
  }
  EXPECT_NEAR(100.0 * prizes / taps, 10.0, 1.7);
}

TEST_F(TapTest, RoundDoneStartsTheNextRoundAtItsQuestBoard) {
  startStage(3);
  for (auto [kind, pic] : {std::pair{5, 10501}, {5, 10502}, {9, 10901}}) {
    auto [p, s] = findKind(kind);
    ASSERT_GE(p, 0);
    gs()->setSlot(p, s, kind, pic);
    gs()->menuOnBtnObj(p, s);
  }
  frames(59);
  EXPECT_EQ(gd().curRound(), 1);
  frames(1);  // the win check, one second after the last tap: state 3, then the board in the same frame
  EXPECT_EQ(gd().curRound(), 2);
  EXPECT_EQ(gs()->gameState, GameScene::kEnemyDes);
  ASSERT_TRUE(runUntilState(GameScene::kPlaying, 5));
  EXPECT_EQ(gs()->getTargetNameLabel(0)->getString(), "Object 10");
  EXPECT_EQ(gd().curStage(), 3);
}

TEST_F(TapTest, WinningMovesTheRecordToTheNextStageAndZone) {
  struct Case {
    int stage, unlocked, nextStage, nextZone, unlockedAfter;
  } cases[] = {
      {4, 4, 5, 1, 5},  // the highest unlocked stage: the next one opens
      {4, 9, 5, 1, 9},  // an older stage: nothing new opens
      {100, 100, 101, 2, 101},
      {99, 100, 100, 1, 100},
  };
  for (const auto& c : cases) {
    setStored("iUserStage", c.unlocked);
    startStage(c.stage);
    auto [p, s] = findKind(2);
    gs()->menuOnBtnObj(p, s);
    frames(59);
    effects();
    frames(1);
    GameData* d = &gd();
    EXPECT_EQ(d->curStage(), c.nextStage);
    EXPECT_EQ(d->curZone(), c.nextZone);
    EXPECT_EQ(d->getUserStage(), c.unlockedAfter);
    // State 8 shows the result in the same frame; without the result dialog the stage ends there.
    EXPECT_EQ(gs()->gameState, GameScene::kWaiting);
    EXPECT_EQ(effects().back(), "sound/ResultLayer.wav");
  }
}

TEST_F(TapTest, WinCheckActsOnlyInPlayAndOnlyOnce) {
  startStage(4);
  auto [p, s] = findKind(2);
  gs()->menuOnBtnObj(p, s);
  // A second tap right after: two win checks a frame apart, one acts.
  auto [wp, ws] = findWrongSlot();
  frames(1);
  gs()->menuOnBtnObj(wp, ws);
  frames(59);
  EXPECT_EQ(gd().curStage(), 5);
  frames(1);
  EXPECT_EQ(gd().curStage(), 5);
  // Not in play: the check does nothing.
  startStage(4);
  gs()->gameState = GameScene::kWaiting;
  std::tie(p, s) = findKind(2);
  gs()->menuOnBtnObj(p, s);
  frames(60);
  EXPECT_EQ(gd().curStage(), 4);
}

TEST_F(TapTest, RoundTwoShowKeepsTheClockAndGivesNoBonusAgain) {
  setStored("iUserChar", 7);
  startStage(3);
  frames(240);
  const int* row = gs()->getStageRow().data();
  (void)row;
  for (auto [kind, pic] : {std::pair{5, 10501}, {5, 10502}, {9, 10901}}) {
    auto [p, s] = findKind(kind);
    gs()->setSlot(p, s, kind, pic);
    gs()->menuOnBtnObj(p, s);
  }
  frames(60);
  ASSERT_TRUE(runUntilState(GameScene::kPlaying, 5));
  const int at = gs()->timeLeft;
  frames(600);
  EXPECT_EQ(gs()->timeLeft, at - 10);  // no reset to 60, no 30 s bonus
}
