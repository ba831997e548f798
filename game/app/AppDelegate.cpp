#include "game/app/AppDelegate.h"

#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/runner.h"
#include "game/menus/StartScene.h"

bool AppDelegate::applicationDidFinishLaunching() {
  auto& director = eng::Director::get();
  // The design area is fixed at 720 x 1136 with exact fit; backends stretch it.
  director.setAnimationInterval(1.0 / 60.0);
  // A run told to start elsewhere (--start) opens that scene instead, so the
  // title's once-per-process logo and version question stay for a real title.
  if (eng::runOptions().start.empty()) director.runWithScene(StartScene::createScene(record_));
  return true;
}

// In the background, in a hidden tab or behind another window the game waits:
// no frames (so the clock and every timed action stand still), and the music and
// the effects playing wait with it. On return all of it goes on where it was;
// music the game itself had paused (the pause dialog) stays paused.
void AppDelegate::applicationDidEnterBackground() {
  eng::Director::get().stopAnimation();
  eng::audio().setSuspended(true);
}

void AppDelegate::applicationWillEnterForeground() {
  eng::audio().setSuspended(false);
  eng::Director::get().startAnimation();
}
