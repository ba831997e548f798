// The game's usual button: one picture for both states, at a point of the
// screen, with a name for dumps and tests.
#pragma once
#include <string>

#include "engine/menu.h"

eng::Ref<eng::MenuItemImage> pictureButton(const std::string& file, eng::Vec2 at, const std::string& name,
                                           eng::MenuItem::Callback cb);
