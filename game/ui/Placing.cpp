/*
 * Makes a sprite or a menu, names it and adds it to a parent, then returns a bare pointer that the
 * parent's reference keeps valid while the piece stays attached.
 */
#include "game/ui/Placing.h"

#include "engine/sprite.h"
#include "game/ui/Screen.h"

namespace ui {

eng::Sprite* addPicture(eng::Node* parent, const std::string& file, float dx, float dy, const std::string& name,
                        int z) {
  auto sprite = eng::Sprite::create(file);
  sprite->setPosition(kCx + dx, kCy + dy);
  sprite->setName(name);
  parent->addChild(sprite, z);
  return sprite.get();
}

eng::Menu* addMenu(eng::Node* parent, std::initializer_list<eng::MenuItem*> items, const std::string& name, int z) {
  auto menu = eng::Menu::create();
  for (eng::MenuItem* item : items) menu->addChild(item);
  // At the origin, so the items' own positions decide where they appear.
  menu->setPosition(0, 0);
  menu->setName(name);
  parent->addChild(menu, z);
  return menu.get();
}

}  // namespace ui
