/*
 * Returns an item in no menu yet; the caller's reference keeps it alive until it is added.
 */
#include "game/ui/PictureButton.h"

eng::Ref<eng::MenuItemImage> pictureButton(const std::string& file, eng::Vec2 at, const std::string& name,
                                           eng::MenuItem::Callback cb) {
  auto item = eng::MenuItemImage::create(file, file, std::move(cb));
  item->setPosition(at);
  item->setName(name);
  return item;
}
