/*
 * Draws part of a sprite's picture according to a percentage. The sprite is not a child: it lends
 * its texture, colour, opacity and flip, while shownParts works out unit rectangles that draw
 * scales to the node and to the texture. The actions change the percentage over time, and do
 * nothing on a target that is no ProgressTimer.
 */
#include "engine/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"

namespace eng {
namespace {
Vec2 clamp01(Vec2 v) {
  return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
}
}  // namespace

ProgressTimer::ProgressTimer() {
  setAnchorPoint({0.5f, 0.5f});
}

Ref<ProgressTimer> ProgressTimer::create(Sprite* sprite) {
  Ref<ProgressTimer> p(new ProgressTimer());
  p->setSprite(sprite);
  return p;
}

void ProgressTimer::setSprite(Sprite* s) {
  sprite_ = s;
  // The size is copied here; draw uses this copy, not the sprite's current size.
  setContentSize(s ? s->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(Vec2 m) {
  midpoint_ = clamp01(m);
}
void ProgressTimer::setBarChangeRate(Vec2 r) {
  rate_ = clamp01(r);
}

void ProgressTimer::setPercentage(float p) {
  // std::clamp would let NaN through, as its comparisons are all false.
  if (std::isnan(p)) p = 0;
  percentage_ = std::clamp(p, 0.0f, 100.0f);
}

std::vector<Rect> ProgressTimer::shownParts() const {
  float p = percentage_ / 100.0f;
  // Extent on each axis, and where it starts so that the midpoint stays put.
  float ax = rate_.x * p + (1 - rate_.x), ay = rate_.y * p + (1 - rate_.y);
  // Midpoint (0, 0.5), rate (1, 0) at 25%: ax = 0.25 and ay = 1, so the part spans x 0 to 0.25 at
  // full height. In reverse, 0.25 to 1 remains and the empty strips are dropped.
  float x0 = midpoint_.x * (1 - ax), y0 = midpoint_.y * (1 - ay);
  float x1 = x0 + ax, y1 = y0 + ay;
  std::vector<Rect> parts;
  auto add = [&](float l, float b, float r, float t) {
    if (r - l > 1e-6f && t - b > 1e-6f) parts.push_back(Rect(l, b, r - l, t - b));
  };
  if (!reverse_) {
    add(x0, y0, x1, y1);
  } else {
    add(0, 0, x0, 1);
    add(x1, 0, 1, 1);
    add(x0, 0, x1, y0);
    add(x0, y1, x1, 1);
  }
  return parts;
}

void ProgressTimer::draw(Renderer& r, const Affine& world, uint8_t opacity) {
  Texture* tex = sprite_ ? sprite_->getTexture() : nullptr;
  if (!tex) return;
  Size s = getContentSize();
  float tw = float(tex->width()), th = float(tex->height());
  bool flip = sprite_->isFlippedX();
  uint8_t o = uint8_t(opacity * sprite_->getOpacity() / 255);
  for (const Rect& u : shownParts()) {
    Rect dst(u.minX() * s.width, u.minY() * s.height, u.size.width * s.width, u.size.height * s.height);
    // Texture pixels have their origin at the top left; a flipped picture shows its columns mirrored.
    float sx = flip ? 1 - u.maxX() : u.minX();
    Rect src(sx * tw, (1 - u.maxY()) * th, u.size.width * tw, u.size.height * th);
    r.drawTexture(tex, world, dst, src, sprite_->getColor(), o, flip);
  }
}

void ProgressTimer::dumpFields(nlohmann::ordered_json& out) const {
  out["image"] = sprite_ ? sprite_->getImageName() : "";
  out["percentage"] = std::round(percentage_ * 1000.0) / 1000.0;
}

// --- Actions

void ProgressTo::start(Node* target) {
  IntervalAction::start(target);
  timer_ = dynamic_cast<ProgressTimer*>(target);
  if (timer_) from_ = timer_->getPercentage();
}

void ProgressTo::update(float t) {
  // At the end to_ is used directly, free of interpolation rounding.
  if (timer_) timer_->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

void ProgressFromTo::start(Node* target) {
  ProgressTo::start(target);
  // Must follow the base start, which sets from_ to the current percentage.
  from_ = start_;
  if (timer_) timer_->setPercentage(start_);
}

}  // namespace eng
