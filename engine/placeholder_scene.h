// What runs before the game has a first scene of its own: a plain title card.
#pragma once
#include "engine/node.h"

namespace eng {
Ref<Scene> createPlaceholderScene(const std::string& title);
}
