// The end of a stage: which dialog a win or a time-up opens, and the pacing of
// interstitials over the stage ends counted since installation.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/settings_store.h"
#include "game/data/GameData.h"
#include "game/play/FailLayer.h"
#include "game/play/FinishLayer.h"
#include "game/play/ResultLayer.h"
#include "game/store/RateLayer.h"
#include "tests/game/play/test_stage_end_fixture.h"

using playtest::StageEndTest;

namespace {
eng::SettingsStore& store() {
  return eng::SettingsStore::get();
}
int adCount() {
  return store().getIntegerForKey("fullAdCount", 0);
}
}  // namespace

class StageEndFlowTest : public StageEndTest {
 protected:
  int interstitials() const {
    int n = 0;
    for (const auto& m : hostMethods()) n += m == "displayInterstitial";
    return n;
  }
};

TEST_F(StageEndFlowTest, WinOpensTheResultDialogWithItsSound) {
  eng::audio().playBackgroundMusic("music/Game.mp3");
  startPlaying(4);
  effects();
  winStage();
  EXPECT_EQ(effects().back(), "sound/ResultLayer.wav");
  EXPECT_TRUE(eng::audio().isBackgroundMusicPaused());
  EXPECT_TRUE(dialog<ResultLayer>("resultLayer")->isVisible());
  EXPECT_FALSE(dialog<FinishLayer>("finishLayer")->isVisible());
  EXPECT_FALSE(dialog<FailLayer>("failLayer")->isVisible());
  EXPECT_EQ(adCount(), 1);
  // Stage 99 is not the last of its zone: the result dialog too.
  startPlaying(99);
  winStage();
  EXPECT_TRUE(dialog<ResultLayer>("resultLayer")->isVisible());
  EXPECT_FALSE(dialog<FinishLayer>("finishLayer")->isVisible());
}

TEST_F(StageEndFlowTest, StageTenAddsTheRatePromptAboveTheResult) {
  auto prompts = [this] {
    std::vector<RateLayer*> out;
    for (const auto& c : gs()->getChildren())
      if (auto* r = dynamic_cast<RateLayer*>(c.get())) out.push_back(r);
    return out;
  };
  startPlaying(10);
  winStage();
  ASSERT_TRUE(dialog<ResultLayer>("resultLayer")->isVisible());
  auto shown = prompts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0]->isVisible());
  EXPECT_EQ(shown[0]->getLocalZOrder(), 3);
  // Drawn and touched after the result dialog, which comes earlier among the children.
  const auto& kids = gs()->getChildren();
  auto at = [&](eng::Node* n) { return std::find_if(kids.begin(), kids.end(), [n](auto& c) { return c.get() == n; }); };
  EXPECT_LT(at(dialog<ResultLayer>("resultLayer")), at(shown[0]));
  // Other stages: none.
  for (int stage : {9, 11}) {
    startPlaying(stage);
    winStage();
    EXPECT_TRUE(prompts().empty()) << stage;
  }
}

TEST_F(StageEndFlowTest, ZoneFinalStageShowsTheNoticeAndCountsNothing) {
  store().setIntegerForKey("fullAdCount", 4);
  startPlaying(100);
  effects();
  winStage();
  EXPECT_EQ(effects().back(), "sound/ResultLayer.wav");
  EXPECT_TRUE(dialog<FinishLayer>("finishLayer")->isVisible());
  EXPECT_FALSE(dialog<ResultLayer>("resultLayer")->isVisible());
  frames(60);
  EXPECT_EQ(adCount(), 4);
  EXPECT_EQ(interstitials(), 0);
}

TEST_F(StageEndFlowTest, EveryFifthStageEndFromStageThirteenOnShowsAnInterstitial) {
  struct Case {
    int stage;
    bool win;
    int countBefore;
    bool ad;
  } cases[] = {
      {12, true, 4, true},                          // curStage is 13 by the time it counts
      {12, false, 4, false},                        // lost: curStage stays 12
      {13, false, 4, true},  {13, true, 5, false},  // count 6
      {30, true, 8, false},  {30, true, 9, true},   // count 10
      {1, true, 0, false},
  };
  for (const auto& c : cases) {
    store().setIntegerForKey("fullAdCount", c.countBefore);
    startPlaying(c.stage);
    const int before = interstitials();
    if (c.win) {
      winStage();
    } else {
      runOutOfTime();
    }
    EXPECT_EQ(adCount(), c.countBefore + 1) << c.stage << " " << c.win;
    // The host is asked 0.3 s after the stage end, not before.
    frames(17);
    EXPECT_EQ(interstitials(), before) << c.stage;
    frames(3);
    EXPECT_EQ(interstitials() - before, c.ad ? 1 : 0) << c.stage << " " << c.win << " " << c.countBefore;
  }
}

TEST_F(StageEndFlowTest, FourStageEndsAfterAFreshInstallShowNoAdvertisement) {
  for (int stage : {20, 21, 22, 23}) {
    startPlaying(stage);
    winStage();
    frames(30);
  }
  EXPECT_EQ(adCount(), 4);
  EXPECT_EQ(interstitials(), 0);
  startPlaying(24);
  runOutOfTime();
  frames(30);
  EXPECT_EQ(interstitials(), 1);
}

TEST_F(StageEndFlowTest, TimeUpOpensTheFailDialogOnlyWhenNoOtherDialogIsUp) {
  // Behind the result dialog: its clock is stopped, but even running it at 0 opens nothing.
  startPlaying(4);
  winStage();
  effects();
  gs()->clockStopped = false;
  gs()->timeLeft = 0;
  frames(180);
  EXPECT_FALSE(dialog<FailLayer>("failLayer")->isVisible());
  EXPECT_TRUE(effects().empty());
  // Behind the zone notice, which leaves the clock running.
  startPlaying(100);
  winStage();
  effects();
  EXPECT_FALSE(gs()->clockStopped);
  gs()->timeLeft = 1;
  frames(180);
  EXPECT_FALSE(dialog<FailLayer>("failLayer")->isVisible());
  EXPECT_TRUE(effects().empty());
  // In play: the sound, the dialog, the count.
  startPlaying(5);
  const int count = adCount();
  effects();
  runOutOfTime();
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/FailLayer.wav"});
  EXPECT_TRUE(dialog<FailLayer>("failLayer")->isVisible());
  EXPECT_EQ(adCount(), count + 1);
  frames(180);
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(adCount(), count + 1);
}
