/*
 * Keeps a map from screen to scene creator and changes scenes through it. A screen must be
 * installed before go can reach it; go builds the new scene first and calls the director only once
 * it has one.
 */
#include "game/ui/Navigation.h"

#include <map>

#include "engine/director.h"
#include "engine/log.h"

namespace nav {
namespace {
std::map<Screen, SceneCreator>& creators() {
  static auto* m = new std::map<Screen, SceneCreator>();
  return *m;
}
const char* nameOf(Screen s) {
  switch (s) {
    case Screen::Title: return "title";
    case Screen::ZoneMap: return "zone map";
    case Screen::StageMap: return "stage map";
    case Screen::Play: return "play";
  }
  return "?";
}
}  // namespace

void install(Screen screen, SceneCreator create) {
  // Installing a screen again replaces its earlier creator.
  creators()[screen] = std::move(create);
}

void uninstall(Screen screen) {
  creators().erase(screen);
}

bool has(Screen screen) {
  return creators().count(screen) > 0;
}

bool go(Screen screen) {
  auto it = creators().find(screen);
  if (it == creators().end()) {
    eng::log("screen not in this build: %s", nameOf(screen));
    return false;
  }
  // The creator runs on every go, so no scene is kept here for reuse.
  eng::Ref<eng::Scene> scene = it->second();
  if (!scene) {
    eng::log("screen failed to build: %s", nameOf(screen));
    return false;
  }
  eng::Director::get().replaceScene(scene);
  return true;
}

}  // namespace nav
