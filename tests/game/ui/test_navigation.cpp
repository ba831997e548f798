// Screens reach each other by name; a screen missing from the build changes nothing.
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/log.h"
#include "game/ui/Navigation.h"

namespace {

// Installs a builder for each of two screens and compares the director's running scene before and
// after going there. A builder that returns an empty reference makes go() return false and leaves
// the scene as it was.
TEST(Navigation, GoReplacesTheSceneAndAMissingOrFailedScreenChangesNothing) {
  eng::debuglog::setEcho(false);
  auto& d = eng::Director::get();
  d.reset();
  auto first = eng::Scene::create();
  d.runWithScene(first);

  int built = 0;
  nav::install(nav::Screen::ZoneMap, [&] {
    ++built;
    return eng::Scene::create();
  });
  EXPECT_TRUE(nav::go(nav::Screen::ZoneMap));
  EXPECT_EQ(built, 1);
  eng::Scene* zone = d.getRunningScene();
  EXPECT_NE(zone, first.get());

  nav::install(nav::Screen::StageMap, [] { return eng::Ref<eng::Scene>(); });
  // Emptied first, so the single line counted below comes from the failed go().
  eng::debuglog::clear();
  EXPECT_FALSE(nav::go(nav::Screen::StageMap));
  EXPECT_EQ(d.getRunningScene(), zone);
  EXPECT_EQ(eng::debuglog::peek().size(), 1u);
  d.reset();
}

}  // namespace
