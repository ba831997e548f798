/*
 * Builds a scene with one layer that shows the given title at size 64, centred in the director's
 * visible size when it was called.
 */
#include "engine/placeholder_scene.h"

#include "engine/director.h"
#include "engine/label.h"

namespace eng {

Ref<Scene> createPlaceholderScene(const std::string& title) {
  auto scene = Scene::create();
  auto layer = Layer::create();
  Size vs = Director::get().getVisibleSize();
  auto label = Label::createWithSystemFont(title, "Arial", 64);
  label->setName("title");
  label->setPosition(vs.width / 2, vs.height / 2);
  layer->addChild(label, 1);
  scene->addChild(layer);
  return scene;
}

}  // namespace eng
