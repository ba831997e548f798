// Placing the pieces of a screen or dialog by offset from the screen centre:
// a picture, and a menu at the origin holding picture buttons.
#pragma once
#include <initializer_list>
#include <string>

#include "engine/menu.h"
#include "engine/node.h"

namespace eng {
class Sprite;
}

namespace ui {

// A picture at (dx, dy) from the centre, added to the parent with z.
eng::Sprite* addPicture(eng::Node* parent, const std::string& file, float dx, float dy, const std::string& name, int z);
// A menu at the origin holding the items, added to the parent with z.
eng::Menu* addMenu(eng::Node* parent, std::initializer_list<eng::MenuItem*> items, const std::string& name, int z);

}  // namespace ui
