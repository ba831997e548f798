/*
 * Draws an image as a scene node sized to its texture, and searches a node tree for the picture
 * that fills the design area.
 */
#include "engine/sprite.h"

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"

namespace eng {

Sprite::Sprite() {
  setAnchorPoint({0.5f, 0.5f});
}

Ref<Sprite> Sprite::create() {
  return Ref<Sprite>(new Sprite());
}

Ref<Sprite> Sprite::create(const std::string& file) {
  Ref<Sprite> s(new Sprite());
  s->setTexture(file);
  return s;
}

void Sprite::setTexture(const std::string& file) {
  image_ = file;
  texture_ = TextureCache::get(file);
  // A null texture resets the size to zero, so a failed load does not keep the previous picture's
  // size.
  setContentSize(texture_ ? Size(float(texture_->width()), float(texture_->height())) : Size());
}

void Sprite::draw(Renderer& r, const Affine& world, uint8_t opacity) {
  if (!texture_) return;
  Size s = getContentSize();
  // The whole texture is stretched over the content size, so changing that size scales the
  // picture.
  r.drawTexture(texture_.get(), world, Rect(0, 0, s.width, s.height),
                Rect(0, 0, float(texture_->width()), float(texture_->height())), getColor(), opacity, isFlippedX());
}

void Sprite::dumpFields(nlohmann::ordered_json& out) const {
  out["image"] = image_;
}

namespace {

// A hidden or fully transparent node ends the search for its whole subtree.
Sprite* backdropUnder(Node* n, const Rect& area) {
  if (!n->isVisible() || n->getOpacity() == 0) return nullptr;
  const auto& kids = n->getChildren();
  size_t i = 0;
  // Relies on children sorted by z-order: with -1, 0 and 2, the first is searched before the node
  // itself, and i carries on to the others after it.
  for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
    if (Sprite* s = backdropUnder(kids[i].get(), area)) return s;
  if (auto* s = dynamic_cast<Sprite*>(n); s && s->getTexture()) {
    // For an area 960 wide, a box from 0.5 to 959.5 passes, one starting at 2 does not.
    const Rect b = s->getWorldBoundingBox();
    // Within a pixel, for pictures placed by their centre on an odd size.
    if (b.minX() <= area.minX() + 1 && b.minY() <= area.minY() + 1 && b.maxX() >= area.maxX() - 1 &&
        b.maxY() >= area.maxY() - 1)
      return s;
  }
  for (; i < kids.size(); ++i)
    if (Sprite* s = backdropUnder(kids[i].get(), area)) return s;
  return nullptr;
}

}  // namespace

Sprite* findBackdrop(Node* scene, Size design) {
  if (!scene) return nullptr;
  return backdropUnder(scene, Rect(0, 0, design.width, design.height));
}

}  // namespace eng
