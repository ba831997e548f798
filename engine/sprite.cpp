/*
 * Draws an image file as a node: setTexture() takes the texture from the cache and sizes the node
 * to it, and draw() hands both sizes to the renderer.
 */
#include "engine/sprite.h"

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"

namespace eng {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Ref<Sprite> Sprite::create() { return Ref<Sprite>(new Sprite()); }

Ref<Sprite> Sprite::create(const std::string& file) {
  Ref<Sprite> s(new Sprite());
  s->setTexture(file);
  return s;
}

void Sprite::setTexture(const std::string& file) {
  image_ = file;
  texture_ = TextureCache::get(file);
  // No texture gives size 0 by 0, and draw() then returns at once.
  setContentSize(texture_ ? Size(float(texture_->width()), float(texture_->height())) : Size());
}

void Sprite::draw(Renderer& r, const Affine& world, uint8_t opacity) {
  if (!texture_) return;
  Size s = getContentSize();
  // The two rectangles differ only once the content size is changed after setTexture().
  r.drawTexture(texture_.get(), world, Rect(0, 0, s.width, s.height),
                Rect(0, 0, float(texture_->width()), float(texture_->height())), getColor(), opacity,
                isFlippedX());
}

void Sprite::dumpFields(nlohmann::ordered_json& out) const { out["image"] = image_; }

}  // namespace eng
