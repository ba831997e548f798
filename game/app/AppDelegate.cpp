#include "game/app/AppDelegate.h"

#include "engine/director.h"
#include "engine/placeholder_scene.h"

bool AppDelegate::applicationDidFinishLaunching() {
  auto& director = eng::Director::get();
  // The design area is fixed at 720 x 1136 with exact fit; backends stretch it.
  director.setAnimationInterval(1.0 / 60.0);
  director.runWithScene(eng::createPlaceholderScene("Silkhand"));
  return true;
}

void AppDelegate::applicationDidEnterBackground() { eng::Director::get().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { eng::Director::get().startAnimation(); }
