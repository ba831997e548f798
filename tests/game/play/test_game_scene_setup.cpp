// Building the play scene and setting a stage up: layout, field size, which
// objects go where, prize odds, the round's target display and the start of play.
#include <map>

#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/scroll_view.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/ui/CoinLabel.h"
#include "game/ui/NameLabel.h"
#include "tests/game/play/play_fixture.h"

using playtest::logged;
using playtest::PlayTest;
using playtest::StageDef;

// A page is seven rows of six slots, rows 114 apart. Slot 41 is row 6, column 5: x = 98 + 5 · 112
// = 658, y = 962 − 6 · 114 = 278. Slot 6 opens row 1, so it loses 40 in x: 98 − 40 = 58.
TEST(GameSceneSlots, PositionsFollowRowsAndPages) {
  struct Case {
    int page, slot;
    float x, y;
  } cases[] = {
      {0, 0, 98, 962},    // even row: 360 - 262
      {0, 5, 658, 962},   // six columns 112 apart
      {0, 6, 58, 848},    // odd rows sit 40 further left
      {0, 41, 658, 278},  // the bottom row is even again
      {1, 0, 768, 962},   // pages every 670
      {6, 36, 98 + 6 * 670, 278},
  };
  for (const auto& c : cases) {
    const eng::Vec2 at = GameScene::slotPosition(c.page, c.slot);
    EXPECT_FLOAT_EQ(at.x, c.x) << c.page << "/" << c.slot;
    EXPECT_FLOAT_EQ(at.y, c.y) << c.page << "/" << c.slot;
  }
}

// Only the seconds are padded: 65 gives "1:05", while 600 gives "10:00".
TEST(GameSceneClock, TextIsMinutesAndTwoDigitSeconds) {
  const std::pair<int, const char*> cases[] = {{65, "1:05"}, {59, "0:59"}, {600, "10:00"}, {0, "0:00"}, {60, "1:00"}};
  for (const auto& [s, text] : cases) EXPECT_EQ(GameScene::clockText(s), text);
}

TEST_F(PlayTest, BuiltSceneShowsOnlyBackgroundFieldAndBar) {
  writeObjects(20);
  writeStages({{5, {3, {{1, 2}}}}});
  // With false the helper does not run on to the play state, so what follows is the scene as
  // built, before its set-up frame.
  startStage(5, false);
  GameScene* g = gs();
  EXPECT_EQ(g->gameState, GameScene::kGameSet);
  EXPECT_FALSE(playtest::named<eng::Menu>(g, "hudMenu")->isVisible());
  EXPECT_FALSE(playtest::named<eng::Menu>(g, "hudMenu")->isEnabled());
  EXPECT_TRUE(playtest::named<eng::Sprite>(g, "stageBg")->isVisible());
  EXPECT_TRUE(g->timeBar->isVisible());
  EXPECT_FLOAT_EQ(g->timeBar->getPercentage(), 0);
  EXPECT_FALSE(playtest::named<eng::Sprite>(g, "redAlarm")->isVisible());
  EXPECT_EQ(playtest::named<eng::Label>(g, "timeLabel")->getString(), "0:00");
  EXPECT_EQ(playtest::named<ui::CoinLabel>(g, "coinLabel")->getString(), "2000");
  // Fixed elements at their offsets from the centre (360, 568), in drawing order.
  EXPECT_EQ(playtest::named<ui::CoinLabel>(g, "coinLabel")->getPosition(), eng::Vec2(378, 137));
  EXPECT_EQ(playtest::named<ui::CoinLabel>(g, "coinLabel")->getLocalZOrder(), 3);
  EXPECT_EQ(playtest::named<eng::Sprite>(g, "targetCount" + std::to_string(3 - 1))->getPosition(), eng::Vec2(22, 1072));
  EXPECT_EQ(g->getTargetNameLabel(1)->getPosition(), eng::Vec2(545, 1112));
  EXPECT_EQ(playtest::named<eng::Label>(g, "doneLabel")->getPosition(), eng::Vec2(484, 1076));
  EXPECT_EQ(g->timeBar->getPosition(), eng::Vec2(314, 1041));
  EXPECT_EQ(playtest::named<eng::ScrollView>(g, "scrollView")->getLocalZOrder(), 1);
  // 294 object buttons in page-major order, hidden until the field is shown.
  ASSERT_EQ(playtest::named<eng::Menu>(g, "objectMenu")->getChildrenCount(), 294u);
  // A button's index is page · 42 + slot, so child 42 is slot 0 of page 1.
  EXPECT_EQ(playtest::named<eng::Menu>(g, "objectMenu")->getChildren()[42].get(), g->objectButton(1, 0));
  EXPECT_EQ(g->objectButton(6, 41)->getPosition(), GameScene::slotPosition(6, 41));
  EXPECT_FALSE(g->objectButton(0, 0)->isVisible());
  // The field's listener is asked before every menu of the scene.
  ASSERT_NE(playtest::named<eng::ScrollView>(g, "scrollView")->getTouchListener(), nullptr);
  EXPECT_TRUE(playtest::named<eng::ScrollView>(g, "scrollView")->getTouchListener()->hasFixedPriority());
  EXPECT_EQ(playtest::named<eng::ScrollView>(g, "scrollView")->getTouchListener()->getFixedPriority(), -1);
}

TEST_F(PlayTest, SetUpFillsUsedPagesWithEveryRequiredObject) {
  writeObjects(20);
  // Targets of rounds 1 and 2, one id twice; a count of 0 is not placed.
  writeStages({{7, {3, {{3, 5}, {4, 2}, {9, 0}, {3, 4}, {8, 6}}}}});
  startStage(7, false);
  // The set-up runs in the first frame; before it the slots hold nothing to check.
  frames(1);
  GameScene* g = gs();
  EXPECT_TRUE(logged(eng::debuglog::peek(), "第7關"));
  EXPECT_FLOAT_EQ(playtest::named<eng::Node>(g, "fieldLayer")->getContentSize().width, 2060);  // 3 · 720 − 2 · 50
  std::map<int, int> kinds;
  for (int p = 0; p < 3; ++p)
    for (int s = 0; s < 42; ++s) {
      ++kinds[g->getSlotKind(p, s)];
      const int pic = g->getSlotPicture(p, s), k = g->getSlotKind(p, s);
      // Kinds from 174 up are prizes. An object's picture is built from its kind: kind 3 shows
      // 10301 or 10302. Kind 6 may also show 10501, a picture of object 5, so the kind cannot be
      // told from the picture alone.
      if (k < 174) {
        EXPECT_TRUE(pic == 10000 + 100 * k + 1 || pic == 10000 + 100 * k + 2 || (k == 6 && pic == 10501));
      } else {
        EXPECT_GE(pic, 27400);
      }
    }
  // Object 3 is asked for twice, 5 + 4 = 9. These are lower bounds because the random filling of
  // the other slots can add more of the same kinds.
  EXPECT_GE(kinds[3], 9);
  EXPECT_GE(kinds[4], 2);
  EXPECT_GE(kinds[8], 6);
  // The required objects are spread, not left at the start of the field.
  int onLaterPages = 0;
  for (int p = 1; p < 3; ++p)
    for (int s = 0; s < 42; ++s) onLaterPages += g->getSlotKind(p, s) == 3 || g->getSlotKind(p, s) == 8;
  EXPECT_GT(onLaterPages, 0);
  // Pages beyond the stage never get pictures and stay hidden when shown.
  EXPECT_EQ(g->getSlotPicture(3, 0), 0);
  // The buttons become visible when the field is shown, so their visibility can be checked only
  // from here on.
  ASSERT_TRUE(runUntilState(GameScene::kPlaying));
  EXPECT_TRUE(g->objectButton(2, 41)->isVisible());
  EXPECT_FALSE(g->objectButton(3, 0)->isVisible());
  EXPECT_EQ(playtest::named<eng::Menu>(g, "objectMenu")->getChildren()[0].get(), g->objectButton(0, 0));
}

// The stage has no targets, so all slots are filled at random and each one counts as a draw: 60
// runs · 7 pages · 42 slots = 17640. The first band then stands for about 106 to 176 prizes, the
// second for about 238 to 326.
TEST_F(PlayTest, PrizeShareAtSetUpFollowsSkillH) {
  writeObjects(20);
  writeStages({{2, {7, {}}}});
  struct Case {
    int levelH;
    double low, high;  // per cent of randomly filled slots
  } cases[] = {{0, 0.6, 1.0}, {7, 1.35, 1.85}};
  for (const auto& c : cases) {
    eng::SettingsStore::get().setIntegerForKey("iUserSkillHLv", c.levelH);
    // Seeded anew for each level, so the result repeats from run to run and does not depend on the
    // case before.
    eng::random::seed(77);
    int prizes = 0, slots = 0;
    for (int run = 0; run < 60; ++run) {
      startStage(2, false);
      frames(1);
      for (int p = 0; p < 7; ++p)
        for (int s = 0; s < 42; ++s, ++slots) prizes += gs()->getSlotKind(p, s) >= 174;
    }
    const double share = 100.0 * prizes / slots;
    EXPECT_GT(share, c.low) << "skill H " << c.levelH;
    EXPECT_LT(share, c.high) << "skill H " << c.levelH;
  }
}

TEST_F(PlayTest, PrizePicturesHaveTheirOddsAtSetUpAndRefill) {
  writeObjects(20);
  writeStages({});
  startStage(1, false);
  eng::random::seed(5);
  // At refill, kind 174 moves three points from 27400 to rarer pictures, two to 27401 and one to
  // 27402. Kind 175 has the same odds both ways.
  struct Case {
    int kind;
    bool refill;
    std::map<int, double> share;  // per cent
  } cases[] = {
      {174, false, {{27400, 87}, {27401, 8}, {27402, 3}, {27403, 2}}},
      {174, true, {{27400, 84}, {27401, 10}, {27402, 4}, {27403, 2}}},
      {175, false, {{27501, 82}, {27502, 12}, {27503, 6}}},
      {175, true, {{27501, 82}, {27502, 12}, {27503, 6}}},
  };
  // With this many draws the standard error of a share of 82 % is about 0.19 points, so the
  // tolerance of 0.6 is about three of them.
  const int draws = 40000;
  for (const auto& c : cases) {
    std::map<int, int> seen;
    for (int i = 0; i < draws; ++i) ++seen[gs()->choosePicture(c.kind, c.refill)];
    // Must come before the loop below, where seen[pic] would add an entry for a picture that was
    // never drawn. Equal sizes together with the shares also rule out a picture that is not
    // listed.
    EXPECT_EQ(seen.size(), c.share.size());
    for (const auto& [pic, pct] : c.share)
      EXPECT_NEAR(100.0 * seen[pic] / draws, pct, 0.6) << pic << (c.refill ? " refill" : " set-up");
  }
}

TEST_F(PlayTest, TargetDisplayShowsCountsNamesAndDoneOfTotal) {
  writeObjects(20);
  // The counts are drawn as pictures named after the number, so the two counts that round 1 shows
  // need their files.
  for (int n : {2, 12}) picture("images/Number/w" + std::to_string(n) + ".png", 30, 30);
  // Round 1: targets 0 and 2; round 2 one more target; total 3 count columns.
  writeStages({{4, {2, {{2, 12}, {5, 0}, {9, 2}, {11, 1}}}}});
  struct Case {
    const char* language;
    const char* name0;
  } cases[] = {{"EN", "Object 2"}, {"TW", "物2"}, {"JP", "JP2"}, {"DE", "DE2"}, {"HK", ""}};
  // Each language starts the stage again, so the names are built with it already set. "HK" gives
  // an empty name while the count is still shown.
  for (const auto& c : cases) {
    gd().setLanguage(c.language);
    startStage(4);
    EXPECT_EQ(playtest::named<eng::Sprite>(gs(), "targetCount" + std::to_string(0))->getImageName(),
              "images/Number/w12.png");
    EXPECT_EQ(gs()->getTargetNameLabel(0)->getString(), c.name0) << c.language;
    EXPECT_TRUE(playtest::named<eng::Sprite>(gs(), "targetCount" + std::to_string(0))->isVisible());
    // A target keeps its own column: with a count of 0 for target 1, column 1 stays hidden and
    // target 2 does not move up.
    EXPECT_FALSE(playtest::named<eng::Sprite>(gs(), "targetCount" + std::to_string(1))->isVisible());
    EXPECT_FALSE(gs()->getTargetNameLabel(1)->isVisible());
    // Only the plates of the round's targets: none stands empty.
    for (int t = 0; t < 3; ++t)
      EXPECT_EQ(playtest::named<eng::Sprite>(gs(), "targetPlate" + std::to_string(t))->isVisible(), t != 1) << t;
    EXPECT_EQ(playtest::named<eng::Sprite>(gs(), "targetCount" + std::to_string(2))->getImageName(),
              "images/Number/w2.png");
    EXPECT_EQ(playtest::named<eng::Label>(gs(), "doneLabel")->getString(), "0");
    // The total counts targets, not objects, and covers both rounds: 12, 2 and 1 make three
    // entries, while the entry with count 0 is left out.
    EXPECT_EQ(playtest::named<eng::Label>(gs(), "totalLabel")->getString(), "3");
  }
  // The count of the target 2 done: done counts it out of the whole stage.
  gs()->stageField(6) = 0;
  // Fields 2, 4 and 6 of the stage row hold the open counts of targets 0, 1 and 2. Setting field 6
  // to 0 finishes target 2, and after the refresh done rises by one, not by the two objects it had
  // asked for.
  gs()->refreshUpQuest();
  EXPECT_EQ(playtest::named<eng::Label>(gs(), "doneLabel")->getString(), "1");
  EXPECT_FALSE(playtest::named<eng::Sprite>(gs(), "targetCount" + std::to_string(2))->isVisible());
  EXPECT_FALSE(playtest::named<eng::Sprite>(gs(), "targetPlate" + std::to_string(2))->isVisible());
}

TEST_F(PlayTest, ShowingTheFieldPicksTheBackgroundAndStartsTheClock) {
  writeObjects(20);
  // The third member is what stage 150 lacks: with it the stage gets the dark background, without
  // it the enemy row starts with 0 and the numbered picture is used.
  StageDef dark{1, {{1, 1}}, {0, 0, 0, 30, 5}};
  writeStages({{150, {1, {{1, 1}}}}, {151, dark}});
  picture("images/GamePageBG3-2.png", 720, 1136);
  startStage(150);
  EXPECT_EQ(playtest::named<eng::Sprite>(gs(), "stageBg")->getImageName(), "images/GamePageBG3-2.png");
  EXPECT_TRUE(playtest::named<eng::Menu>(gs(), "hudMenu")->isVisible());
  EXPECT_TRUE(playtest::named<eng::Menu>(gs(), "hudMenu")->isEnabled());
  EXPECT_TRUE(playtest::named<eng::Label>(gs(), "timeLabel")->isVisible());
  EXPECT_EQ(gs()->getEnemyRow()[0], 0);
  startStage(151);
  EXPECT_EQ(playtest::named<eng::Sprite>(gs(), "stageBg")->getImageName(), "images/GamePageBG3-dark.png");
}

TEST_F(PlayTest, RoundOneStartSetsSixtySecondsThenGivesTheBonuses) {
  writeObjects(20);
  writeStages({{3, {1, {{1, 1}}}}});
  eng::SettingsStore::get().setIntegerForKey("iUserChar", 7);
  eng::SettingsStore::get().setIntegerForKey("iUserSkillALv", 3);
  startStage(3);
  // The show ran in the frame that reached state 7.
  frames(179);
  EXPECT_NE(gs()->timeLeft, 60);
  frames(1);  // 3.0 s after the show
  EXPECT_EQ(gs()->timeLeft, 60);
  EXPECT_FALSE(gs()->timeBar->isPaused());
  frames(29);
  // Read right before the bonus frame, because the clock may have ticked since the start. The
  // bonuses must come after the 60 is set, as that would overwrite them: 30 + 15 = 45 is added on
  // top.
  const int before = gs()->timeLeft;
  frames(1);  // 3.5 s: character 7's 30 s and skill A level 3's 15 s
  EXPECT_EQ(gs()->timeLeft, before + 45);
  EXPECT_EQ(playtest::named<eng::Label>(gs(), "timeLabel")->getString(), GameScene::clockText(before + 45));
}

TEST_F(PlayTest, CharacterTwoAddsTenAtTheStartAndNothingElseDoes) {
  writeObjects(20);
  writeStages({{3, {1, {{1, 1}}}}});
  const std::pair<int, int> cases[] = {{1, 0}, {2, 10}, {5, 0}};
  for (auto [character, bonus] : cases) {
    eng::SettingsStore::get().setIntegerForKey("iUserChar", character);
    startStage(3);
    // One frame short of the bonus at 3.5 s, 210 frames after the show. Comparing across that
    // single frame keeps the ticks before it out of the result.
    frames(209);
    const int before = gs()->timeLeft;
    frames(1);
    EXPECT_EQ(gs()->timeLeft, before + bonus) << "character " << character;
  }
}

TEST_F(PlayTest, MendedContentFaultsDoNotCrashTheSetUp) {
  // Object 2 has no picture column; stage 2 asks for 50 objects on one page.
  writeObjectRows({"1,a,a,One,10101", "2,b,b,Two", "3,c,c,Three,10301"}, {"1,x,y,z", "2,x,y,z", "3,x,y,z"});
  writeStages({{2, {1, {{2, 30}, {3, 20}}}}});
  startStage(2, false);
  frames(1);
  GameScene* g = gs();
  const auto lines = eng::debuglog::take();
  EXPECT_TRUE(logged(lines, "object 2 has no picture"));
  // The two targets ask for 30 + 20 = 50 objects and one page has 42 slots, so 8 find no place.
  EXPECT_TRUE(logged(lines, "8 left out"));
  int twos = 0, threes = 0;
  for (int s = 0; s < 42; ++s) {
    twos += g->getSlotKind(0, s) == 2;
    threes += g->getSlotKind(0, s) == 3;
    if (g->getSlotKind(0, s) == 2) {
      // Having no picture of its own, object 2 is shown with 10101, the picture of object 1, and
      // still keeps its kind.
      EXPECT_EQ(g->getSlotPicture(0, s), 10101);
    }
  }
  EXPECT_EQ(twos, 30);
  // Targets are placed in their order: object 2 gets all its 30, which leaves 42 − 30 = 12 slots
  // for the 20 of object 3.
  EXPECT_EQ(threes, 12);
  // Pages the stage does not use keep kind 0, so the objects left out do not spill over to them.
  for (int p = 1; p < 7; ++p) EXPECT_EQ(g->getSlotKind(p, 0), 0) << "page " << p;
}

TEST_F(PlayTest, EmptyObjectTableStillPlacesTargetsAndPrizes) {
  writeObjectRows({}, {});
  writeStages({{2, {1, {{1, 3}}}}});
  startStage(2);
  int ones = 0;
  for (int s = 0; s < 42; ++s) ones += gs()->getSlotKind(0, s) == 1;
  // An exact count is possible here: with an empty table the random filling cannot add another
  // object 1.
  EXPECT_EQ(ones, 3);
  // A good tap's refill draws no object kind from the empty table either.
  const auto [p, s] = findKind(1);
  gs()->menuOnBtnObj(p, s);
  // The refill follows the tap with a delay, so the slot is read after a little more than a
  // second. What it draws is random: either nothing, kind 0, or a prize.
  frames(61);
  EXPECT_TRUE(gs()->getSlotKind(p, s) == 0 || gs()->getSlotKind(p, s) >= 174);
}

// Nine pages become 7, the number the scene has buttons for, and 0 becomes 1, so that the target
// still has a page to stand on.
TEST_F(PlayTest, PageCountOutsideOneToSevenIsClamped) {
  writeObjects(20);
  writeStages({{2, {9, {{1, 1}}}}, {3, {0, {{1, 1}}}}});
  startStage(2, false);
  frames(1);
  EXPECT_EQ(gs()->pages(), 7);
  // Neighbouring pages overlap by 50, and seven pages have six overlaps: 5040 − 300 = 4740.
  EXPECT_FLOAT_EQ(playtest::named<eng::Node>(gs(), "fieldLayer")->getContentSize().width, 7 * 720 - 300);
  startStage(3, false);
  frames(1);
  EXPECT_EQ(gs()->pages(), 1);
}
