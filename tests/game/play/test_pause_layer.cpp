// The pause dialog: the clock and its bar stand still while it is open.
#include "engine/audio/audio.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "game/data/GameData.h"
#include "game/play/PauseLayer.h"
#include "tests/game/play/test_stage_end_fixture.h"

using playtest::StageEndTest;

// Drives the pause dialog by tapping its buttons and the pause button in the HUD menu, then checks
// what the play scene, the music and the dialog do. Each test begins with the music started and
// stage 4 in play, so a pause has a running clock and a playing track to stop. Resume must carry
// on from the same state, restart must build a new scene, and exit must leave for the stage map,
// or stay paused if that screen is not installed.
class PauseTest : public StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    eng::audio().playBackgroundMusic("music/Game.mp3");
    startPlaying(4);
  }
  PauseLayer* pause() const { return dialog<PauseLayer>("pauseLayer"); }
  // Writes the clock directly, then adds 0 seconds so that the bar is set up again while the time
  // stays as given.
  void setTime(int seconds) {
    gs()->timeLeft = seconds;
    gs()->menuOnBtnAddTime(0, false);  // arms the bar for it, as a purchase does
  }
};

TEST_F(PauseTest, ClockAndBarStandStillUntilResume) {
  setTime(45);
  frames(1);
  const float bar = gs()->timeBar->getPercentage();
  tapItem(playtest::named<eng::Menu>(gs(), "hudMenu"), "pauseButton");
  EXPECT_TRUE(pause()->isVisible());
  EXPECT_TRUE(eng::audio().isBackgroundMusicPaused());
  // Sixty frames are one second, so this waits a minute: with 45 seconds left, a clock that still
  // ran would reach zero.
  frames(60 * 60);
  EXPECT_EQ(gs()->timeLeft, 45);
  EXPECT_EQ(playtest::named<eng::Label>(gs(), "timeLabel")->getString(), "0:45");
  EXPECT_FLOAT_EQ(gs()->timeBar->getPercentage(), bar);
  tapItem(pause(), "resumeButton");
  EXPECT_FALSE(pause()->isVisible());
  EXPECT_TRUE(eng::audio().isBackgroundMusicPlaying());
  frames(60);
  EXPECT_EQ(gs()->timeLeft, 44);
  // The bar fills as time runs out, so a larger percentage means it moves again.
  EXPECT_GT(gs()->timeBar->getPercentage(), bar);
}

TEST_F(PauseTest, OverAMinuteTheBarStillWaitsAfterResume) {
  setTime(90);
  ASSERT_TRUE(gs()->timeBar->isPaused());
  tapItem(playtest::named<eng::Menu>(gs(), "hudMenu"), "pauseButton");
  tapItem(pause(), "resumeButton");
  frames(60 * 10);
  EXPECT_EQ(gs()->timeLeft, 80);
  EXPECT_TRUE(gs()->timeBar->isPaused());
  EXPECT_FLOAT_EQ(gs()->timeBar->getPercentage(), 0);
  // It starts when the clock reaches 60, as without a pause.
  frames(60 * 21);
  // 21 more seconds take the clock from 80 to 59, just past the 60 mark.
  EXPECT_FALSE(gs()->timeBar->isPaused());
}

TEST_F(PauseTest, ResumeKeepsMusicThatWasSwitchedOffSilent) {
  eng::audio().setBackgroundMusicVolume(0);
  tapItem(playtest::named<eng::Menu>(gs(), "hudMenu"), "pauseButton");
  tapItem(pause(), "resumeButton");
  EXPECT_FLOAT_EQ(eng::audio().getBackgroundMusicVolume(), 0);
}

TEST_F(PauseTest, TextInTheCurrentLanguage) {
  // The dialog has not been opened yet, so its text must already be set; later language changes
  // show after setMyVisible.
  EXPECT_EQ(pause()->textLabel->getString(), "Time for a coffee break");
  const std::pair<const char*, const char*> cases[] = {{"EN", "Time for a coffee break"},
                                                       {"CN", "休息一下，喝杯咖啡吧"},
                                                       {"KO", "커피 한잔하며 잠시 쉬어 가세요"},
                                                       {"DE", "Zeit für eine Kaffeepause"},
                                                       {"HK", ""}};
  for (auto [code, text] : cases) {
    gd().setLanguage(code);
    pause()->setMyVisible();
    EXPECT_EQ(pause()->textLabel->getString(), text);
    pause()->menuOnBtnResume();
  }
}

TEST_F(PauseTest, RestartRebuildsTheStageAndExitLeaves) {
  GameScene* old = gs();
  const int round = gd().curRound();
  ASSERT_EQ(round, 1);
  tapItem(playtest::named<eng::Menu>(gs(), "hudMenu"), "pauseButton");
  tapItem(pause(), "restartButton");
  frames(1);
  ASSERT_NE(gs(), nullptr);
  // The old pointer is only compared, never followed, because the restart releases that scene.
  EXPECT_NE(gs(), old);
  EXPECT_FALSE(gs()->clockStopped);
  EXPECT_TRUE(eng::audio().isBackgroundMusicPlaying());
  ASSERT_TRUE(runUntilState(GameScene::kPlaying));
  EXPECT_EQ(gd().curStage(), 4);
  untilBoardGone();
  tapItem(playtest::named<eng::Menu>(gs(), "hudMenu"), "pauseButton");
  tapItem(pause(), "exitButton");
  frames(1);
  EXPECT_EQ(runningSceneName(), "stage map");
}

TEST_F(PauseTest, WithoutTheStageMapExitStaysPaused) {
  nav::uninstall(nav::Screen::StageMap);
  tapItem(playtest::named<eng::Menu>(gs(), "hudMenu"), "pauseButton");
  tapItem(pause(), "exitButton");
  frames(60);
  EXPECT_TRUE(pause()->isVisible());
  EXPECT_TRUE(gs()->clockStopped);
}
