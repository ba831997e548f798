// The obstacle briefing: which stages open it, its text and place by stage and
// language, and how it leaves: a tap anywhere removes it at once, untouched it
// hides after 15 s and the game underneath takes taps again.
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/Language.h"
#include "game/data/ObstacleKinds.h"
#include "game/play/EnemyDesLayer.h"
#include "game/play/QuestLayer.h"
#include "tests/game/play/test_quest_support.h"

using playtest::OverlayTest;
using playtest::StageDef;

class BriefingTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    // Stage 8: round 1 one of object 2, round 2 one of object 3.
    writeStages({{8, {1, {{2, 1}, {0, 0}, {0, 0}, {3, 1}}}}, {9, {1, {{2, 1}}}}, {38, {1, {{2, 1}}}}});
  }
  EnemyDesLayer* briefing() { return findChild<EnemyDesLayer>(gs()); }
  // Opens the stage and runs until the frame of the briefing state has run.
  void openStage(int stage) {
    startStage(stage, false);
    ASSERT_TRUE(runUntilState(GameScene::kGameShow));
  }
  static const eng::Label* textOf(const EnemyDesLayer* b) {
    for (const auto& c : b->getChildren())
      if (auto* l = dynamic_cast<const eng::Label*>(c.get())) return l;
    return nullptr;
  }
  static const eng::Sprite* pictureOf(const EnemyDesLayer* b) {
    for (const auto& c : b->getChildren())
      if (auto* s = dynamic_cast<const eng::Sprite*>(c.get())) return s;
    return nullptr;
  }
};

TEST_F(BriefingTest, TextAndPlaceFollowStageAndLanguage) {
  struct Case {
    int stage;
    const char* language;
    const char* text;
    float y;
  } cases[] = {
      {38, "EN", "Keep tapping to beat the demon smoke, or it will spread!", 468},
      {38, "TW", "連續點擊，打散惡魔黑煙，不然黑煙會不斷擴散！", 448},
      {38, "DE", "Tippe schnell hintereinander, um die böse Wolke zu besiegen, sonst breitet sie sich aus!", 448},
      {8, "EN", "Tap once to break the board.", 448},
      {25, "CN", "点击2下，打破石头", 448},
      {50, "KO", "경찰에게 들켰어요! 계속 탭해서 쫓아내세요!", 448},
      {106, "JP", "木の扉が閉まった！連続タップで開けよう！", 448},
      {207, "DE", "Tippe dreimal, um die Eisenplatte zu zerschlagen.", 448},
      // Outside the six codes, or a stage without a briefing: the picture and no text.
      {8, "FR", "", 448},
      {8, "NONE", "", 448},
      {9, "EN", "", 448},
  };
  for (const auto& c : cases) {
    gd().setLanguage(c.language);
    auto b = EnemyDesLayer::createLayer(gd(), c.stage);
    ASSERT_TRUE(b);
    const std::string what = std::to_string(c.stage) + " " + c.language;
    const eng::Label* text = textOf(b.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), c.text) << what;
    EXPECT_EQ(text->getPosition(), eng::Vec2(360, c.y)) << what;
    EXPECT_EQ(text->getDimensions(), eng::Size(500, 200));
    EXPECT_EQ(text->getFontSize(), 30);
    EXPECT_EQ(text->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_EQ(text->getLocalZOrder(), 2);
    ASSERT_NE(pictureOf(b.get()), nullptr);
    EXPECT_EQ(pictureOf(b.get())->getImageName(), "images/EnemyDes/" + std::to_string(c.stage) + ".png") << what;
  }
  for (int stage : {8, 25, 38, 50, 106, 207}) EXPECT_TRUE(EnemyDesLayer::introducesObstacle(stage)) << stage;
  for (int stage : {0, 1, 7, 9, 108, 307, 808}) EXPECT_FALSE(EnemyDesLayer::introducesObstacle(stage)) << stage;
}

TEST(BriefingStages, AreTheDebutsOfTheBriefedKindsAndEachHasItsTexts) {
  for (const rules::ObstacleKind& k : rules::obstacleKinds())
    EXPECT_EQ(EnemyDesLayer::introducesObstacle(k.debut), k.briefed) << "kind " << k.kind << " on stage " << k.debut;
  int briefed = 0;
  for (int stage = 1; stage <= rules::kStages; ++stage) briefed += EnemyDesLayer::introducesObstacle(stage);
  EXPECT_EQ(briefed, int(rules::briefingStages().size()));
  EXPECT_EQ(rules::briefingStages(), (std::vector<int>{8, 25, 38, 50, 106, 207}));
  // A briefed kind of the game's table without its texts would open a card with no line.
  for (int stage : rules::briefingStages())
    for (const char* code : lang::codes())
      EXPECT_FALSE(EnemyDesLayer::instructionText(stage, code).empty()) << "stage " << stage << " " << code;
}

// Kinds planted briefed: one on a stage that had no briefing, one sharing the
// debut of the wooden plank. The first opens its own card, with no line (it
// has no texts); the second adds no briefing, the plank's stays as it was.
TEST_F(BriefingTest, APlantedBriefedKindOpensTheCardOfItsDebut) {
  std::vector<rules::ObstacleKind> rows = {
      {.kind = 60, .name = "glass pane", .debut = 9, .briefed = true, .picture = "images/Enemy/Glass1.png"},
      {.kind = 61, .name = "thin plank", .debut = 8, .briefed = true, .picture = "images/Enemy/Wood1.png"}};
  picture("images/EnemyDes/9.png", 200, 120);
  gd().setLanguage("EN");
  {
    rules::PlantedKinds plant(rows);
    EXPECT_EQ(rules::briefingStages(), (std::vector<int>{8, 9, 25, 38, 50, 106, 207}));
    EXPECT_EQ(rules::briefedOn(8).size(), 2u);
    openStage(9);
    EnemyDesLayer* b = briefing();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isShown());
    EXPECT_EQ(pictureOf(b)->getImageName(), "images/EnemyDes/9.png");
    EXPECT_EQ(textOf(b)->getString(), "");
    openStage(8);
    ASSERT_EQ(countChildren<EnemyDesLayer>(gs()), 1);
    EXPECT_EQ(textOf(briefing())->getString(), "Tap once to break the board.");
  }
  EXPECT_FALSE(EnemyDesLayer::introducesObstacle(9)) << "gone with the planted row";
}

TEST_F(BriefingTest, FirstRoundOfStageEightOpensItUnderTheBoard) {
  openStage(8);
  EnemyDesLayer* b = briefing();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isShown());
  EXPECT_EQ(b->getLocalZOrder(), 3);
  // The board of round 1 is drawn over it until it hides.
  QuestLayer* board = findChild<QuestLayer>(gs());
  EXPECT_TRUE(board->isShown());
  EXPECT_GT(board->getLocalZOrder(), b->getLocalZOrder());
  // Stage 9 has none.
  openStage(9);
  EXPECT_EQ(briefing(), nullptr);
}

TEST_F(BriefingTest, TheClockItHoldsShowsTheWholeMinute) {
  openStage(8);
  ASSERT_TRUE(runUntilState(GameScene::kPlaying));
  frames(300);  // past the start of the search at 3.0 s
  ASSERT_TRUE(briefing()->isShown());
  EXPECT_EQ(gs()->timeLeft, 60);
  EXPECT_EQ(playtest::named<eng::Label>(gs(), "timeLabel")->getString(), "1:00");
}

TEST_F(BriefingTest, ATapJustBeforeFifteenSecondsRemovesItAndReachesNothingBelow) {
  openStage(8);
  ASSERT_TRUE(runUntilState(GameScene::kPlaying));
  frames(893);  // 14.9 s after it was made
  ASSERT_NE(briefing(), nullptr);
  ASSERT_TRUE(briefing()->isShown());
  tapAt(slotOf(2));
  EXPECT_EQ(briefing(), nullptr);
  EXPECT_EQ(remaining(1, 0), 1);
  frames(1);  // and it is gone for good, timer and all
  // The next tap reaches the field.
  tapAt(slotOf(2));
  EXPECT_EQ(remaining(1, 0), 0);
}

TEST_F(BriefingTest, UntouchedItHidesAtFifteenSecondsAndTapsReachTheGame) {
  openStage(8);
  EnemyDesLayer* b = briefing();
  frames(899);
  EXPECT_TRUE(b->isVisible());
  frames(1);
  EXPECT_FALSE(b->isVisible());
  // It stays in the scene, hidden, and takes no taps.
  EXPECT_EQ(briefing(), b);
  tapAt(slotOf(2));
  EXPECT_EQ(remaining(1, 0), 0);
  EXPECT_EQ(briefing(), b);
}

TEST_F(BriefingTest, OnlyTheFirstRoundOpensItAndEveryReplayOpensItAgain) {
  openStage(8);
  ASSERT_TRUE(runUntilState(GameScene::kPlaying));
  frames(240);  // the board has hidden
  tapAt(eng::Vec2(360, 568));
  ASSERT_EQ(briefing(), nullptr);
  tapAt(slotOf(2));
  // Round 2 comes one second later and goes through the briefing state without one.
  ASSERT_TRUE(runUntilState(GameScene::kGameShow, 120));
  ASSERT_EQ(gd().curRound(), 2);
  frames(1);
  EXPECT_EQ(countChildren<EnemyDesLayer>(gs()), 0);
  // A new play scene for the same stage, as the restart button makes.
  openStage(8);
  EXPECT_EQ(countChildren<EnemyDesLayer>(gs()), 1);
}
