#include "game/app/AppDelegate.h"

#include "engine/director.h"
#include "engine/runner.h"
#include "game/menus/StartScene.h"

bool AppDelegate::applicationDidFinishLaunching() {
  auto& director = eng::Director::get();
  // The design area is fixed at 720 x 1136 with exact fit; backends stretch it.
  director.setAnimationInterval(1.0 / 60.0);
  // A run told to start elsewhere (--start) opens that scene instead, so the
  // title's once-per-process logo and version question stay for a real title.
  if (eng::runOptions().start.empty()) director.runWithScene(StartScene::createScene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() { eng::Director::get().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { eng::Director::get().startAnimation(); }
