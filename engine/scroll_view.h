// A view onto a container that the player drags.
//
// The content offset is the container's position in the view: (0, 0) shows the
// container's bottom left corner at the view's bottom left corner; dragging the
// content to the left makes x negative. Without bounce the offset always stays in
// [viewSize - containerSize, 0] on each axis, whether it is dragged, gliding after
// a release, or set from code.
//
// After the finger lets go the content glides on with the finger's speed and
// slows down frame by frame; touching the view stops it. A touch whose finger
// goes more than kDragThreshold from where it went down is marked on the touch
// as a drag, whether or not the content could follow it (at an edge, or across
// the scrolling direction), and menus inside the view then activate nothing
// when it goes up.
//
// The view's own listener does not swallow. A screen may take it out of the
// dispatcher and register it again with a fixed priority (e.g. -1) so that it sees
// every touch before the menus inside the view.
//
// There is no clipping: the view is meant to fill the screen.
#pragma once
#include "engine/action.h"
#include "engine/input/touch.h"
#include "engine/node.h"

namespace eng {

class ScrollView;

// Notifications of a scroll view; all of them may be left as they are.
class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
  virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer {
 public:
  enum class Direction { Horizontal, Vertical, Both };
  // A finger that goes further than this from where it went down (design units,
  // on either axis) makes a drag.
  static constexpr float kDragThreshold = 20;
  // Duration of setContentOffset(offset, true).
  static constexpr float kAnimatedDuration = 0.15f;

  // Without a container, an empty layer of the view's size is made.
  static Ref<ScrollView> create(Size viewSize, Node* container = nullptr);
  ~ScrollView() override;

  // The view's own size (its node size, which bounding boxes and dumps show).
  void setViewSize(Size s) { Node::setContentSize(s); }
  Size getViewSize() const { return Node::getContentSize(); }
  // The container is the only child that scrolls; its size is the content size.
  void setContainer(Node* container);
  Node* getContainer() const { return container_.get(); }
  // The content size is the container's: setting it here sets the container's.
  void setContentSize(Size s) override;
  Size getContentSize() const { return container_ ? container_->getContentSize() : Size(); }
  // The container's size times its scale.
  Size getContainerSize() const;
  void setDirection(Direction d) { direction_ = d; }
  Direction getDirection() const { return direction_; }
  // With bounce the content may be dragged past its edges (at half speed) and
  // springs back when let go.
  void setBounceable(bool b) { bounceable_ = b; }
  bool isBounceable() const { return bounceable_; }
  void setTouchEnabled(bool e);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
  ScrollViewDelegate* getDelegate() const { return delegate_; }
  TouchListener* getTouchListener() const { return listener_.get(); }

  Vec2 getContentOffset() const;
  // Stops any glide or animated move; the offset is kept in range.
  void setContentOffset(Vec2 offset, bool animated = false);
  // Moves there over the duration and lands exactly on the (in-range) offset.
  void setContentOffsetInDuration(Vec2 offset, float seconds);
  Vec2 minContainerOffset() const;
  Vec2 maxContainerOffset() const { return {0, 0}; }

  // True while a finger is down that has moved the content.
  bool isTouchMoved() const { return touchMoved_; }
  bool isDragging() const { return touch_ && touch_->isActive(); }
  // Gliding after a release.
  bool isGliding() const { return gliding_; }
  Vec2 getGlideVelocity() const { return velocity_; }
  bool isAnimating() const { return bool(animation_); }

  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  void cleanup() override;

 protected:
  explicit ScrollView(Size viewSize);

 private:
  friend class ScrollOffsetAction;
  bool touchBegan(Touch* t);
  void touchMoved(Touch* t);
  void touchEnded(Touch* t);
  void touchCancelled(Touch* t);
  void dropTouch();
  // Marks the touch as a drag once the finger has gone far enough.
  void noteDrag(Touch* t);
  Vec2 clamp(Vec2 o) const;
  Vec2 filter(Vec2 d) const;
  // Moves the container and tells the delegate.
  void applyOffset(Vec2 o);
  void stopGlide();
  void stopAnimation();
  void startAnimation(Vec2 to, float seconds);
  void sample(Vec2 location);

  Ref<Node> container_;
  Ref<TouchListener> listener_;
  ScrollViewDelegate* delegate_ = nullptr;
  Direction direction_ = Direction::Both;
  bool bounceable_ = false;
  bool touchEnabled_ = true;
  Ref<Touch> touch_;
  bool touchMoved_ = false;
  // Recent finger positions (view space) and their times, for the release speed.
  struct Sample {
    double time;
    Vec2 at;
  };
  Sample samples_[8];
  int sampleCount_ = 0, sampleNext_ = 0;
  bool gliding_ = false;
  Vec2 velocity_;
  Ref<Action> animation_;  // the animated move while it runs
};

}  // namespace eng
