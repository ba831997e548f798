// The rate prompt over the result dialog: asked again on every win of stage
// 10, not after losing it, and its buttons inside the play scene; on the
// desktop, neither it nor the video buttons, which would do nothing there.
#include <memory>
#include <vector>

#include "engine/menu.h"

#include "game/data/GameData.h"
#include "game/play/GameScene.h"
#include "game/play/FailLayer.h"
#include "game/play/ResultLayer.h"
#include "game/platform/ScriptedHost.h"
#include "game/store/RateLayer.h"
#include "tests/game/play/test_stage_end_fixture.h"

namespace {

// Adds the rate prompt's pictures to the stage-end fixture, and two ways to look at the outcome:
// the prompts now in the play scene, and the calls the host has received.
class RateAtStageEndTest : public playtest::StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    picture("images/RateLayer/RateDlg.png", 620, 440);
    picture("images/RateLayer/CloseBtn.png", 76, 76);
    picture("images/RateLayer/TitleEN.png", 300, 60);
    picture("images/RateLayer/GoBtnEN.png", 260, 90);
  }
  // Returns all prompts instead of the first, so a second one stacked on the first fails a check
  // for 1. The pointers are borrowed from the scene, so ask again after every tap.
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
  // The second round wins stage 10 when the record already stands at 11, so a prompt shown once
  // per game would fail here.
  for (int round = 0; round < 2; ++round) {
    startPlaying(10);
    winStage();
    EXPECT_EQ(gd().curStage(), 11);
    EXPECT_EQ(prompts().size(), 1u) << round;
  }
  // The loss follows two wins that did ask, so an empty list also means that no earlier prompt is
  // left over.
  startPlaying(10);
  runOutOfTime();
  frames(2);
  EXPECT_TRUE(prompts().empty());
}

TEST_F(RateAtStageEndTest, ItsButtonsCloseItAndLeaveTheResultDialogUntouched) {
  startPlaying(10);
  winStage();
  ASSERT_EQ(prompts().size(), 1u);
  // Counted after the win, so that host calls made on the way there do not blur the one the tap
  // may add.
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
  // The count runs over the whole test: still 1 from the go button, so closing added none.
  EXPECT_EQ(calls("DownloadProjectRowan"), 1);
  EXPECT_TRUE(dialog<ResultLayer>("resultLayer")->isVisible());
}

TEST_F(RateAtStageEndTest, OnTheDesktopNoPromptAndNoVideoButtonAreOffered) {
  // The desktop's host: no store page, no videos.
  setHost(std::make_unique<ScriptedHost>(false));
  // The fixture's pointer belongs to the host just replaced and must not be used from here on.
  host_ = nullptr;
  startPlaying(10);
  winStage();
  EXPECT_EQ(gd().curStage(), 11);
  EXPECT_TRUE(prompts().empty());
  auto* result = dynamic_cast<ResultLayer*>(gs()->getChildByName("resultLayer"));
  ASSERT_NE(result, nullptr);
  // Checked before the buttons: in a dialog that is not shown, a missing video button would prove
  // nothing.
  ASSERT_TRUE(result->isShown());
  EXPECT_FALSE(result->findNodeByName("videoButton")->isShown());
  EXPECT_TRUE(result->findNodeByName("nextButton")->isShown());
  startPlaying(10);
  runOutOfTime();
  frames(2);
  auto* fail = gs()->getChildByName("failLayer");
  ASSERT_NE(fail, nullptr);
  ASSERT_TRUE(fail->isShown());
  EXPECT_FALSE(fail->findNodeByName("videoButton")->isShown());
  EXPECT_TRUE(fail->findNodeByName("restartButton")->isShown());
}

}  // namespace
