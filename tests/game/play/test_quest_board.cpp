// The quest board through the play scene: what it lists for a round, its
// title, the 3-2-1 count-down of a stage's first round, and which taps reach
// the game while it is up.
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/play/QuestLayer.h"
#include "tests/game/play/test_quest_support.h"

using playtest::OverlayTest;
using playtest::StageDef;

class QuestBoardTest : public OverlayTest {
 protected:
  QuestLayer* board() { return findChild<QuestLayer>(gs()); }
  // Opens the stage and runs until the frame that showed the board of round 1 has run.
  void openStage(int stage) {
    startStage(stage, false);
    ASSERT_TRUE(runUntilState(GameScene::kEnemyDes));
  }
};

TEST_F(QuestBoardTest, IsBuiltHiddenAboveTheOtherDialogs) {
  writeStages({{4, {1, {{2, 1}}}}});
  startStage(4, false);
  ASSERT_NE(board(), nullptr);
  EXPECT_FALSE(board()->isVisible());
  EXPECT_EQ(board()->getLocalZOrder(), 4);
  EXPECT_EQ(countChildren<QuestLayer>(gs()), 1);
}

TEST_F(QuestBoardTest, ListsTheRoundsTargetsInTheLanguageWithItsTitle) {
  // Round 1: three targets; round 2: two (the middle row empty); round 3: one.
  StageDef three{1, {{2, 3}, {3, 1}, {4, 12}, {5, 2}, {6, 0}, {7, 1}, {8, 4}}};
  writeStages({{100, three}, {101, three}, {112, three}});
  struct Case {
    int stage, round;
    const char* language;
    const char* title;
    std::array<const char*, 3> names;  // nullptr: row hidden
    std::array<const char*, 3> counts;
  } cases[] = {
      {112, 1, "EN", "12-1", {"Object 2", "Object 3", "Object 4"}, {"3", "1", "12"}},
      {112, 2, "EN", "12-2", {"Object 5", nullptr, "Object 7"}, {"2", nullptr, "1"}},
      {112, 3, "JP", "12-3", {"JP8", nullptr, nullptr}, {"4", nullptr, nullptr}},
      {100, 2, "CN", "100-2", {"物5", nullptr, "物7"}, {"2", nullptr, "1"}},
      {101, 2, "DE", "1-2", {"DE5", nullptr, "DE7"}, {"2", nullptr, "1"}},
      {101, 1, "KO", "1-1", {"KO2", "KO3", "KO4"}, {"3", "1", "12"}},
      // A code without a name column names nothing but still counts.
      {101, 1, "FR", "1-1", {"", "", ""}, {"3", "1", "12"}},
      // A round the stage does not have shows no rows.
      {101, 5, "EN", "1-5", {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}},
  };
  startStage(112);
  GameData* d = &gd();
  for (const auto& c : cases) {
    d->setCurStage(c.stage);
    d->setCurRound(c.round);
    d->setLanguage(c.language);
    board()->setMyVisible(c.round == 1);
    frames(30);  // past the pop
    const std::string what = std::to_string(c.stage) + " round " + std::to_string(c.round);
    EXPECT_TRUE(board()->isShown()) << what;
    EXPECT_EQ(playtest::named<eng::Label>(board(), "titleLabel")->getString(), c.title) << what;
    EXPECT_TRUE(playtest::named<eng::Label>(board(), "titleLabel")->isVisible()) << what;
    EXPECT_FLOAT_EQ(playtest::named<eng::Label>(board(), "titleLabel")->getScale(), 1.0f) << what;
    for (int i = 0; i < 3; ++i) {
      // The row's strip (with its "×") shows with its target only.
      EXPECT_EQ(playtest::named<eng::Sprite>(board(), "row" + std::to_string(i))->isVisible(), c.names[i] != nullptr)
          << what << " row " << i;
      EXPECT_EQ(playtest::named<eng::Label>(board(), "nameLabel" + std::to_string(i))->isVisible(),
                c.names[i] != nullptr)
          << what << " row " << i;
      EXPECT_EQ(playtest::named<eng::Label>(board(), "countLabel" + std::to_string(i))->isVisible(),
                c.counts[i] != nullptr)
          << what << " row " << i;
      if (c.names[i]) {
        EXPECT_EQ(playtest::named<eng::Label>(board(), "nameLabel" + std::to_string(i))->getString(), c.names[i])
            << what << " row " << i;
      }
      if (c.counts[i]) {
        EXPECT_EQ(playtest::named<eng::Label>(board(), "countLabel" + std::to_string(i))->getString(), c.counts[i])
            << what << " row " << i;
      }
      EXPECT_FLOAT_EQ(playtest::named<eng::Label>(board(), "nameLabel" + std::to_string(i))->getScale(), 1.0f);
    }
  }
}

TEST_F(QuestBoardTest, FirstRoundCountsDownThreeTwoOneAndHidesAfterFourSeconds) {
  writeStages({{4, {1, {{2, 1}}}}});
  openStage(4);
  QuestLayer* b = board();
  // The frame of state 3 showed it; every step below is a frame count from then.
  EXPECT_TRUE(b->isShown());
  EXPECT_TRUE(playtest::named<eng::MenuItemImage>(b, "blocker")->isShown());
  EXPECT_EQ(playtest::named<eng::Label>(b, "titleLabel")->getString(), "4-1");
  EXPECT_FLOAT_EQ(playtest::named<eng::Label>(b, "titleLabel")->getScale(), 0.0f);
  frames(12);  // 0.2 s: up to full size
  EXPECT_NEAR(playtest::named<eng::Label>(b, "titleLabel")->getScale(), 1.0f, 1e-4);
  frames(6);  // 0.3 s: down to 0.8
  EXPECT_NEAR(playtest::named<eng::Sprite>(b, "titleImage")->getScale(), 0.8f, 1e-4);
  frames(41);  // 59 frames
  EXPECT_FALSE(playtest::named<eng::Sprite>(b, "countdown")->isVisible());
  struct Step {
    int frames;
    const char* picture;
  } steps[] = {{1, "images/animation/_3go.png"},  {59, "images/animation/_3go.png"}, {1, "images/animation/_2go.png"},
               {59, "images/animation/_2go.png"}, {1, "images/animation/_1go.png"},  {59, "images/animation/_1go.png"}};
  int at = 59;
  for (const auto& s : steps) {
    frames(s.frames);
    at += s.frames;
    EXPECT_TRUE(playtest::named<eng::Sprite>(b, "countdown")->isShown()) << "frame " << at;
    EXPECT_EQ(playtest::named<eng::Sprite>(b, "countdown")->getImageName(), s.picture) << "frame " << at;
  }
  EXPECT_EQ(at, 239);
  EXPECT_TRUE(b->isVisible());
  frames(1);
  EXPECT_FALSE(b->isVisible());
  EXPECT_EQ(playtest::named<eng::Sprite>(b, "countdown")->getImageName(), "images/animation/_1go.png");
  // The board never held up play or its clock.
  EXPECT_EQ(gs()->gameState, GameScene::kPlaying);
}

TEST_F(QuestBoardTest, FirstRoundSwallowsEveryTapLaterRoundsLetThemThrough) {
  // Round 1: one of object 2; round 2: two of object 3.
  writeStages({{4, {1, {{2, 1}, {0, 0}, {0, 0}, {3, 2}}}}});
  openStage(4);
  ASSERT_TRUE(runUntilState(GameScene::kPlaying));
  // While the first-round board is up, a tap on the target, the time and the hint button does nothing.
  const int before = coins();
  for (eng::Vec2 at : {slotOf(2), eng::Vec2(360 - 296, 568 - 424), eng::Vec2(360 - 191, 568 - 424)}) {
    tapAt(at);
    frames(1);
  }
  EXPECT_EQ(remaining(1, 0), 1);
  EXPECT_EQ(coins(), before);
  EXPECT_TRUE(board()->isShown());
  // And so is one in its last frame, 4 s less one frame after it was shown.
  frames(233);
  tapAt(slotOf(2));
  EXPECT_EQ(remaining(1, 0), 1);
  frames(1);
  frames(5);
  ASSERT_FALSE(board()->isVisible());
  tapAt(slotOf(2));
  EXPECT_EQ(remaining(1, 0), 0);
  // Round 2 opens its board without the blocker: a tap on its target counts at once.
  ASSERT_TRUE(runUntilState(GameScene::kEnemyDes, 120));
  EXPECT_EQ(gd().curRound(), 2);
  ASSERT_TRUE(board()->isShown());
  EXPECT_FALSE(playtest::named<eng::MenuItemImage>(board(), "blocker")->isVisible());
  EXPECT_FALSE(playtest::named<eng::Sprite>(board(), "countdown")->isVisible());
  EXPECT_EQ(playtest::named<eng::Label>(board(), "titleLabel")->getString(), "4-2");
  frames(3);
  tapAt(slotOf(3));
  EXPECT_EQ(remaining(2, 0), 1);
  EXPECT_TRUE(board()->isShown());
  frames(86);  // 1.5 s after it was shown
  EXPECT_TRUE(board()->isVisible());
  frames(1);
  EXPECT_FALSE(board()->isVisible());
}

TEST_F(QuestBoardTest, ShownAgainBeforeItHidItStaysForItsOwnTime) {
  writeStages({{4, {1, {{2, 1}, {0, 0}, {0, 0}, {3, 2}, {0, 0}, {0, 0}, {4, 1}}}}});
  openStage(4);
  GameData* d = &gd();
  d->setCurRound(2);
  board()->setMyVisible(false);
  frames(60);
  d->setCurRound(3);
  board()->setMyVisible(false);
  // The first showing's 1.5 s (and the first round's 4 s) are over; the new one's are not.
  frames(60);
  EXPECT_TRUE(board()->isVisible());
  EXPECT_EQ(playtest::named<eng::Label>(board(), "titleLabel")->getString(), "4-3");
  frames(29);
  EXPECT_TRUE(board()->isVisible());
  frames(1);
  EXPECT_FALSE(board()->isVisible());
  // Shown for a first round again, the count-down starts from 3.
  d->setCurRound(1);
  board()->setMyVisible(true);
  frames(60);
  EXPECT_EQ(playtest::named<eng::Sprite>(board(), "countdown")->getImageName(), "images/animation/_3go.png");
}

TEST_F(QuestBoardTest, TimeUpHidesTheBoardAndNoLaterRoundShowsIt) {
  writeStages({{4, {1, {{2, 1}, {0, 0}, {0, 0}, {3, 2}}}}});
  openStage(4);
  gs()->timeLeft = 0;
  frames(60);  // the clock's tick at 0
  ASSERT_TRUE(gs()->timeIsUp());
  EXPECT_FALSE(board()->isVisible());
  gd().setCurRound(2);
  gs()->gameState = GameScene::kQuestShow;
  frames(1);
  EXPECT_FALSE(board()->isVisible());
  EXPECT_EQ(gs()->gameState, GameScene::kEnemyDes);
}
