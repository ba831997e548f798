// A progress bar: shows part of a sprite's picture.
//
// Bar type: the shown part grows from the midpoint towards the edges along the
// axes of the change rate. With midpoint (0, 0.5) and rate (1, 0) the bar fills
// from the left edge to the right; with midpoint (1, 0.5) from the right edge to
// the left; a rate of 0 on an axis keeps that axis whole. Reverse direction shows
// the rest of the picture instead, so the bar empties as the percentage grows.
// (A radial type is not offered: the renderer draws rectangles only.)
#pragma once
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace eng {

class ProgressTimer : public Node {
 public:
  enum class Type { Bar };
  static Ref<ProgressTimer> create(Sprite* sprite);

  void setSprite(Sprite* s);
  Sprite* getSprite() const { return sprite_.get(); }
  void setType(Type t) { type_ = t; }
  Type getType() const { return type_; }
  // Both in [0, 1] on each axis (clamped).
  void setMidpoint(Vec2 m);
  Vec2 getMidpoint() const { return midpoint_; }
  void setBarChangeRate(Vec2 r);
  Vec2 getBarChangeRate() const { return rate_; }
  void setReverseDirection(bool r) { reverse_ = r; }
  bool isReverseDirection() const { return reverse_; }
  // 0 … 100 (clamped).
  void setPercentage(float p);
  float getPercentage() const { return percentage_; }

  // The parts of the picture shown now, as fractions of it (x right, y up).
  std::vector<Rect> shownParts() const;
  void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  ProgressTimer();

 private:
  Ref<Sprite> sprite_;
  Type type_ = Type::Bar;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
  bool reverse_ = false;
  float percentage_ = 0;
};

// Fills a progress timer from its percentage at the start to a percentage.
class ProgressTo : public IntervalAction {
 public:
  static Ref<ProgressTo> create(float duration, float percent) {
    return Ref<ProgressTo>(new ProgressTo(duration, percent));
  }
  void start(Node* target) override;
  void update(float t) override;

 protected:
  ProgressTo(float d, float to) : IntervalAction(d), to_(to) {}
  ProgressTimer* timer_ = nullptr;
  float from_ = 0, to_;
};

// The same from a given percentage. Lands exactly on the end percentage.
class ProgressFromTo : public ProgressTo {
 public:
  static Ref<ProgressFromTo> create(float duration, float from, float to) {
    return Ref<ProgressFromTo>(new ProgressFromTo(duration, from, to));
  }
  void start(Node* target) override;

 private:
  ProgressFromTo(float d, float from, float to) : ProgressTo(d, to), start_(from) {}
  float start_;
};

}  // namespace eng
