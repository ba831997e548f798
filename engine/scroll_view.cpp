#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/director.h"
#include "engine/input/event_dispatcher.h"

namespace eng {
namespace {
// The release speed is measured over the last tenth of a second of the drag.
constexpr double kSpeedWindow = 0.1;
// Highest glide speed, design units a second.
constexpr float kMaxSpeed = 6000;
// Below this the content does not glide at all, or stops gliding.
constexpr float kMinSpeed = 20;
// Speed kept from one 1/60 s frame to the next while gliding.
constexpr float kDecayPerFrame = 0.95f;
// Seconds the content takes to return into range after a finger lets go past an edge.
constexpr float kBounceBackDuration = 0.2f;
}  // namespace

// Moves the content to an offset over a duration; lands on it exactly.
class ScrollOffsetAction : public IntervalAction {
 public:
  ScrollOffsetAction(double d, Vec2 to) : IntervalAction(d), to_(to) {}
  void start(Node* target) override {
    IntervalAction::start(target);
    from_ = static_cast<ScrollView*>(target)->getContentOffset();
  }
  void update(float t) override {
    auto* v = static_cast<ScrollView*>(target_);
    // The end point is used as given, since interpolating up to it could leave a rounding error.
    v->applyOffset(t >= 1 ? to_ : from_ + (to_ - from_) * t);
  }
  void stop() override {
    auto* v = static_cast<ScrollView*>(target_);
    // Cleared only if it still names this action; a newer move may have taken its place.
    if (v && v->animation_.get() == this) v->animation_.reset();  // deletion waits for the safe point
  }

 private:
  Vec2 from_, to_;
};

Ref<ScrollView> ScrollView::create(Size viewSize, Node* container) {
  Ref<ScrollView> v(new ScrollView(viewSize));
  v->setContainer(container ? container : Layer::create().get());
  return v;
}

ScrollView::ScrollView(Size viewSize) {
  setAnchorPoint({0, 0});
  // Not setContentSize(), which is overridden here to size the container, and there is none yet.
  setViewSize(viewSize);
  listener_ = TouchListener::create();
  // The callbacks hold a bare pointer to the view, which is why the destructor empties them.
  listener_->onTouchBegan = [this](Touch* t) { return touchBegan(t); };
  listener_->onTouchMoved = [this](Touch* t) { touchMoved(t); };
  listener_->onTouchEnded = [this](Touch* t) { touchEnded(t); };
  listener_->onTouchCancelled = [this](Touch* t) { touchCancelled(t); };
}

ScrollView::~ScrollView() {
  // A screen may keep the listener after the view is gone; it must not lead here.
  if (listener_->getNode() == this) EventDispatcher::get().forgetNode(this);
  listener_->onTouchBegan = nullptr;
  listener_->onTouchMoved = listener_->onTouchEnded = listener_->onTouchCancelled = nullptr;
}

void ScrollView::setContentSize(Size s) {
  if (container_) container_->setContentSize(s);
}

void ScrollView::setContainer(Node* container) {
  if (!container || container == container_.get()) return;
  if (container_) removeChild(container_, true);
  container_ = container;
  container->setAnchorPoint({0, 0});
  container->setPosition(0, 0);
  addChild(container, 0);
}

Size ScrollView::getContainerSize() const {
  if (!container_) return {};
  Size s = container_->getContentSize();
  // Scale counts towards the scroll range: content 1000 wide at scale 0.5 scrolls as 500.
  return {s.width * container_->getScaleX(), s.height * container_->getScaleY()};
}

void ScrollView::setTouchEnabled(bool e) {
  touchEnabled_ = e;
  listener_->setEnabled(e);
  if (!e) dropTouch();
}

// --- Offset

Vec2 ScrollView::getContentOffset() const {
  return container_ ? container_->getPosition() : Vec2();
}

Vec2 ScrollView::minContainerOffset() const {
  Size v = getViewSize(), c = getContainerSize();
  // A view 720 wide on a container of 2000 gives -1280. A container of 500 would give 220, so the
  // cap at 0 pins it in place and keeps the lower bound from passing the upper one, as std::clamp
  // requires.
  return {std::min(0.0f, v.width - c.width), std::min(0.0f, v.height - c.height)};
}

Vec2 ScrollView::clamp(Vec2 o) const {
  Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
  return {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
}

// Zeroes the locked axis. Drags and release speeds pass through here; offsets set from code do
// not.
Vec2 ScrollView::filter(Vec2 d) const {
  if (direction_ == Direction::Horizontal) d.y = 0;
  if (direction_ == Direction::Vertical) d.x = 0;
  return d;
}

void ScrollView::applyOffset(Vec2 o) {
  // An unchanged offset returns early, so the delegate hears only of real moves.
  if (!container_ || container_->getPosition() == o) return;
  container_->setPosition(o);
  if (delegate_) {
    // The delegate may drop the last outside reference to the view during the call.
    Ref<ScrollView> keep(this);
    delegate_->scrollViewDidScroll(this);
  }
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
  if (animated) {
    setContentOffsetInDuration(offset, kAnimatedDuration);
    return;
  }
  stopGlide();
  stopAnimation();
  applyOffset(clamp(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
  stopGlide();
  stopAnimation();
  // Clamped even with bounce on: only a drag can carry the content past an edge.
  Vec2 to = clamp(offset);
  if (seconds <= 0) {
    applyOffset(to);
    return;
  }
  startAnimation(to, seconds);
}

void ScrollView::startAnimation(Vec2 to, float seconds) {
  Ref<ScrollOffsetAction> a(new ScrollOffsetAction(seconds, to));
  animation_ = a;
  runAction(a);
}

void ScrollView::stopAnimation() {
  Ref<Action> a = animation_;
  // Emptied before the action is stopped, so that its stop() finds nothing of its own to clear;
  // the local reference keeps it alive meanwhile.
  animation_.reset();
  if (a) stopAction(a);
}

void ScrollView::stopGlide() {
  if (!gliding_) return;
  gliding_ = false;
  velocity_ = {};
  unscheduleUpdate();
}

void ScrollView::update(float dt) {
  if (!gliding_) {
    unscheduleUpdate();
    return;
  }
  Vec2 want = getContentOffset() + velocity_ * dt;
  Vec2 got = clamp(want);
  // An edge stops the glide along that axis: no bounce.
  if (got.x != want.x) velocity_.x = 0;
  if (got.y != want.y) velocity_.y = 0;
  // Scaling the exponent by dt makes the slowdown independent of frame rate: a frame of 1/30 s
  // keeps 0.95 squared, about 0.90, the same as two of 1/60 s.
  float keep = std::pow(kDecayPerFrame, dt * 60.0f);
  velocity_ = velocity_ * keep;
  Ref<ScrollView> hold(this);
  applyOffset(got);
  // Checked again because the delegate may have ended the glide during applyOffset(). A glide
  // halted by edges on both axes has speed 0 and ends here too.
  if (gliding_ && velocity_.length() < kMinSpeed) stopGlide();
}

// --- Touches

void ScrollView::onEnter() {
  // Registered on first entry unless a screen has placed the listener itself.
  if (!listener_->wasEverRegistered()) EventDispatcher::get().addListenerWithSceneGraphPriority(listener_, this);
  Layer::onEnter();
}

void ScrollView::onExit() {
  dropTouch();
  stopGlide();
  Layer::onExit();
}

void ScrollView::cleanup() {
  // Cleared first, so nothing later in the teardown can reach the delegate.
  delegate_ = nullptr;
  dropTouch();
  stopGlide();
  Layer::cleanup();
}

void ScrollView::dropTouch() {
  touch_.reset();
  touchMoved_ = false;
  // The write position may stay where it is: readers step back from it and go no further than
  // sampleCount_.
  sampleCount_ = 0;
}

void ScrollView::sample(Vec2 location) {
  // A ring of eight, where new samples overwrite the oldest. Positions are in view space, which
  // the moving container does not affect.
  samples_[sampleNext_] = {Director::get().time(), convertToNodeSpace(location)};
  sampleNext_ = (sampleNext_ + 1) % int(std::size(samples_));
  sampleCount_ = std::min(sampleCount_ + 1, int(std::size(samples_)));
}

bool ScrollView::touchBegan(Touch* t) {
  if (!touchEnabled_ || !isRunning() || !isShown()) return false;
  if (touch_ && touch_->isActive()) return false;  // one finger drags
  Vec2 p = convertToNodeSpace(t->getLocation());
  Size v = getViewSize();
  if (p.x < 0 || p.y < 0 || p.x > v.width || p.y > v.height) return false;
  stopGlide();
  dropTouch();
  touch_ = t;
  sample(t->getLocation());
  return true;
}

void ScrollView::touchMoved(Touch* t) {
  if (t != touch_.get()) return;
  sample(t->getLocation());
  noteDrag(t);
  Vec2 d = filter(convertToNodeSpace(t->getLocation()) - convertToNodeSpace(t->getPreviousLocation()));
  if (d.x == 0 && d.y == 0) return;
  if (!touchMoved_) {
    touchMoved_ = true;
    stopAnimation();  // the finger takes over from an animated move
  }
  Vec2 o = getContentOffset();
  Vec2 want = o + d;
  if (bounceable_) {
    // Past an edge the content follows the finger at half speed.
    Vec2 in = clamp(want);
    if (in.x != want.x) want.x = o.x + d.x * 0.5f;
    if (in.y != want.y) want.y = o.y + d.y * 0.5f;
  } else {
    want = clamp(want);
  }
  Ref<ScrollView> keep(this);
  applyOffset(want);
}

void ScrollView::noteDrag(Touch* t) {
  // The finger's way makes the drag, not the content's: at an edge the content
  // stays where it is, and a finger swept across the buttons has tapped nothing.
  Vec2 way = convertToNodeSpace(t->getLocation()) - convertToNodeSpace(t->getStartLocation());
  if (std::fabs(way.x) > kDragThreshold || std::fabs(way.y) > kDragThreshold) t->markDragged(this);
}

void ScrollView::touchEnded(Touch* t) {
  if (t != touch_.get()) return;
  sample(t->getLocation());
  noteDrag(t);  // the finger may go up away from its last move
  // Speed over the recent samples.
  double now = Director::get().time();
  int last = (sampleNext_ + int(std::size(samples_)) - 1) % int(std::size(samples_));
  const Sample* oldest = &samples_[last];
  for (int i = 1; i < sampleCount_; ++i) {
    const Sample& s = samples_[(last - i + int(std::size(samples_))) % int(std::size(samples_))];
    if (now - s.time > kSpeedWindow + 1e-9) break;
    oldest = &s;
  }
  Vec2 v;
  double span = now - oldest->time;
  if (span > 1e-9 && touchMoved_) v = filter((samples_[last].at - oldest->at) * float(1.0 / span));
  dropTouch();

  Vec2 o = getContentOffset();
  if (clamp(o) != o) {
    startAnimation(clamp(o), kBounceBackDuration);
    return;
  }
  if (v.length() > kMaxSpeed) v = v * (kMaxSpeed / v.length());
  if (v.length() < kMinSpeed) return;
  velocity_ = v;
  gliding_ = true;
  scheduleUpdate();
}

void ScrollView::touchCancelled(Touch* t) {
  if (t != touch_.get()) return;
  dropTouch();
  Vec2 o = getContentOffset();
  // A cancelled touch starts no glide, yet content left past an edge must still return.
  if (clamp(o) != o) startAnimation(clamp(o), kBounceBackDuration);
}

}  // namespace eng
