// Table values at the edges of what an int holds, through stage set-up and the
// start of play: the stage sets up at once, places what fits and never overflows
// (the sanitizer build catches any overflow).
#include "engine/director.h"
#include "engine/log.h"
#include "game/data/GameData.h"
#include "tests/game/play/play_fixture.h"

using playtest::PlayTest;
using playtest::StageDef;

TEST_F(PlayTest, LargestTableValuesSetUpAStageWithoutOverflow) {
  struct Case {
    const char* what;
    StageDef def;
  };
  const int big = 2147483647;
  const Case cases[] = {
      {"a count of the largest int", {1, {{1, big}, {2, big}}, {0, 0, 0, 0, 0}}},
      {"a layout number of the largest int", {2, {{1, 1}}, {1, 2, big, 0, 0}}},
      {"a figure's delay of the largest int", {1, {{1, 1}}, {1, 1, 0, 3, big}}},
      {"layout pages of the largest int", {1, {{1, 1}}, {1, big, 1, 0, 0}}},
      {"the smallest int as an object id and a delay", {1, {{1, 1}, {-big - 1, 3}}, {1, 0, 0, 3, -big - 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeObjects(10);
    writeStages({{4, c.def}});
    startStage(4);
    ASSERT_NE(gs(), nullptr);
    EXPECT_GE(gs()->pages(), 1);
    EXPECT_EQ(gs()->gameState, GameScene::kPlaying);
    frames(120);
  }
}

// The result dialog's next stage starts in the same scene: past the last row of
// the table it must not set up an empty stage, which would be won at once.
TEST_F(PlayTest, NextStageWithoutItsRowIsNeverSetUp) {
  writeObjects(10);
  writeStages({{4, {1, {{1, 1}}}}});
  startStage(4);
  GameData* data = &gd();
  data->setUserStageDiff(4 - data->getUserStage());
  const int coins = data->getUserCoin();
  data->setCurStage(5);  // as the next-stage button leaves it
  gs()->gameState = GameScene::kGameSet;
  frames(600);
  EXPECT_EQ(data->getUserCoin(), coins);
  EXPECT_EQ(data->getUserStage(), 4);
  eng::Scene* scene = eng::Director::get().getRunningScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_NE(scene->findNodeByName("stageUnavailable"), nullptr);
}
