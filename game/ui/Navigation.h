// Moving between screens without the screens including each other: each screen
// installs its scene creator here, and a button that leads elsewhere asks for
// the screen by name. The new scene replaces the running one at once.
#pragma once
#include <functional>

#include "engine/node.h"

namespace nav {

enum class Screen { Title, ZoneMap, StageMap, Play };

using SceneCreator = std::function<eng::Ref<eng::Scene>()>;

void install(Screen screen, SceneCreator create);
// Takes the screen out again (tests that stand in for a screen).
void uninstall(Screen screen);
bool has(Screen screen);
// Replaces the running scene with a new scene of that screen. A screen that is
// not in the build, or whose scene fails to build, changes nothing (one log line).
bool go(Screen screen);

}  // namespace nav
