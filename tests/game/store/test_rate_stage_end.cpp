// The rate prompt over the result dialog: asked again on every win of stage
// 10, not after losing it, and its buttons inside the play scene.
#include <vector>

#include "game/data/GameData.h"
#include "game/play/GameScene.h"
#include "game/play/ResultLayer.h"
#include "game/store/RateLayer.h"
#include "tests/game/play/test_stage_end_fixture.h"

namespace {

// Plays stage 10 to its end in the real play scene and looks at the rate prompt a win adds there.
// Prompts are found among the scene's children by type, and host calls are counted by method name
// in a list that keeps growing through a test.
class RateAtStageEndTest : public playtest::StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    picture("images/RateLayer/RateDlg.png", 620, 440);
    picture("images/RateLayer/CloseBtn.png", 76, 76);
    picture("images/RateLayer/TitleEN.png", 300, 60);
    picture("images/RateLayer/GoBtnEN.png", 260, 90);
  }
  std::vector<RateLayer*> prompts() const {
    std::vector<RateLayer*> out;
    for (const auto& c : gs()->getChildren())
      if (auto* r = dynamic_cast<RateLayer*>(c.get())) out.push_back(r);
    return out;
  }
  int calls(const char* method) const {
    int n = 0;
    for (const auto& m : hostMethods()) n += m == method;
    return n;
  }
};

TEST_F(RateAtStageEndTest, EveryWinOfStageTenAsksAgainAndALossNever) {
  for (int round = 0; round < 2; ++round) {
    // Started anew each round because the win has moved curStage on to 11. A count of 1 in the
    // second round also shows that the first prompt, which nobody closed, is gone.
    startPlaying(10);
    winStage();
    EXPECT_EQ(GameData::getInstance()->curStage, 11);
    EXPECT_EQ(prompts().size(), 1u) << round;
  }
  startPlaying(10);
  runOutOfTime();
  frames(2);
  EXPECT_TRUE(prompts().empty());
}

TEST_F(RateAtStageEndTest, ItsButtonsCloseItAndLeaveTheResultDialogUntouched) {
  startPlaying(10);
  winStage();
  ASSERT_EQ(prompts().size(), 1u);
  // Taken after the win, so calls made by the win itself stay out of the sum and only the tap's
  // call is added.
  const auto before = hostMethods().size();
  tapItem(prompts()[0], "goButton");
  frames(1);
  EXPECT_TRUE(prompts().empty());
  EXPECT_EQ(calls("DownloadProjectRowan"), 1);
  EXPECT_EQ(hostMethods().size(), before + 1);  // nothing of the result dialog beneath
  EXPECT_TRUE(dialog<ResultLayer>("resultLayer")->isVisible());
  EXPECT_EQ(gs()->gameState, GameScene::kWaiting);

  startPlaying(10);
  winStage();
  tapItem(prompts()[0], "closeButton");
  frames(1);
  EXPECT_TRUE(prompts().empty());
  // Still 1 from the first round, so closing asked the host for nothing.
  EXPECT_EQ(calls("DownloadProjectRowan"), 1);
  EXPECT_TRUE(dialog<ResultLayer>("resultLayer")->isVisible());
}

}  // namespace
