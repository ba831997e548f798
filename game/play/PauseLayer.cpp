/*
 * Builds the pause dialog and holds the play scene's clock while it is open. setMyVisible notes
 * whether the time bar was running, then stops bar and clock; menuOnBtnResume puts back what was
 * noted. Restart and exit navigate away instead. All three ways out resume the background music
 * first.
 */
#include "game/play/PauseLayer.h"

#include "engine/audio/audio.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "game/data/Language.h"
#include "game/play/GameScene.h"
#include "game/ui/Navigation.h"

namespace {

const lang::Texts kPauseText = {"休息一下，喝杯咖啡吧",           "休息一下，喝杯咖啡吧",
                                "Time for a coffee break",        "コーヒーを飲んで一休みしましょう",
                                "커피 한잔하며 잠시 쉬어 가세요", "Zeit für eine Kaffeepause"};
}  // namespace

eng::Ref<PauseLayer> PauseLayer::createLayer(GameData& data, GameScene* scene) {
  return ui::built(new PauseLayer(data, scene), &PauseLayer::initLayer);
}

bool PauseLayer::initLayer() {
  initDialog();
  auto resume = button("images/ClosePauseDlgBtn.png", 252, -227, "resumeButton", [this] { menuOnBtnResume(); });
  // The Back key acts as the resume button, so it restores the clock too.
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, resume);
  addMenu({backgroundItem("images/PauseDlg.png"), resume,
           button("images/ExitGameBtn.png", -76, -227, "exitButton", [this] { menuOnBtnBack(); }),
           button("images/RestartGameBtn.png", 88, -227, "restartButton", [this] { menuOnBtnRestart(); })},
          "menu", 1);
  addPicture(lettered("images/PauseTitle"), 0, 293, "title", 2);

  textLabel = addText(inLanguage(kPauseText), 30, {240, 200}, {0, 0, 0, 255}, 159, 118, "textLabel");
  return true;
}

// Sets the text again at each opening, in the language valid by then. Call it only while the
// dialog is closed: a second call would find the bar already paused and note it as not running.
void PauseLayer::setMyVisible() {
  textLabel->setString(inLanguage(kPauseText));
  setVisible(true);
  if (GameScene* scene = scene_.get()) {
    // Over a minute left the bar waits, paused, for the clock to reach 60:
    // resuming must not start it early.
    barWasRunning = !scene->timeBar->isPaused();
    scene->timeBar->pause();
    scene->clockStopped = true;
  }
}

void PauseLayer::menuOnBtnResume() {
  eng::audio().resumeBackgroundMusic();
  if (GameScene* scene = scene_.get()) {
    if (barWasRunning) scene->timeBar->resume();
    scene->clockStopped = false;
  }
  setVisible(false);
}

// The held clock is not released here, because navigation to Play builds a new GameScene.
void PauseLayer::menuOnBtnRestart() {
  eng::audio().resumeBackgroundMusic();
  nav::go(nav::Screen::Play);
}

void PauseLayer::menuOnBtnBack() {
  eng::audio().resumeBackgroundMusic();
  nav::go(nav::Screen::StageMap);
}
