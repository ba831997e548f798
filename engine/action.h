// Timed actions on nodes.
//
// Timing rule: an action started during frame f is first advanced in frame f+1,
// and an action of duration d finishes in the frame where its accumulated time
// reaches d. Time left over when a part of a sequence or repeat finishes goes to
// the next part, so chains never drift; instant parts in a row run in one frame.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {

class Action : public RefCounted {
 public:
  // Called when the action is run on a node, or when a sequence reaches it.
  virtual void start(Node* target) { target_ = target; }
  // Advances by dt. Returns the time left over if the action finished, or a negative value.
  virtual double advance(double dt) = 0;
  // Called once when the action finishes or is stopped.
  virtual void stop() {}
  virtual double duration() const { return 0; }
  Node* getTarget() const { return target_; }
  void setTag(int t) { tag_ = t; }
  int getTag() const { return tag_; }

 protected:
  Node* target_ = nullptr;
  int tag_ = kNoTag;
};

// An action that moves from 0 to 1 over its duration.
class IntervalAction : public Action {
 public:
  void start(Node* target) override;
  double advance(double dt) override;
  double duration() const override { return duration_; }
  // t in [0, 1].
  virtual void update(float t) = 0;

 protected:
  explicit IntervalAction(double d) : duration_(d < 0 ? 0 : d) {}
  double duration_;
  double elapsed_ = 0;
};

class MoveTo : public IntervalAction {
 public:
  static Ref<MoveTo> create(float d, Vec2 to) { return Ref<MoveTo>(new MoveTo(d, to)); }
  void start(Node* target) override;
  void update(float t) override;

 private:
  MoveTo(float d, Vec2 to) : IntervalAction(d), to_(to) {}
  Vec2 from_, to_;
};

class ScaleTo : public IntervalAction {
 public:
  static Ref<ScaleTo> create(float d, float s) { return Ref<ScaleTo>(new ScaleTo(d, s, s)); }
  static Ref<ScaleTo> create(float d, float sx, float sy) { return Ref<ScaleTo>(new ScaleTo(d, sx, sy)); }
  void start(Node* target) override;
  void update(float t) override;

 private:
  ScaleTo(float d, float sx, float sy) : IntervalAction(d), toX_(sx), toY_(sy) {}
  float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

class RotateTo : public IntervalAction {
 public:
  static Ref<RotateTo> create(float d, float deg) { return Ref<RotateTo>(new RotateTo(d, deg)); }
  void start(Node* target) override;
  void update(float t) override;

 private:
  RotateTo(float d, float deg) : IntervalAction(d), to_(deg) {}
  float from_ = 0, to_;
};

class FadeTo : public IntervalAction {
 public:
  static Ref<FadeTo> create(float d, uint8_t opacity) { return Ref<FadeTo>(new FadeTo(d, opacity)); }
  void start(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo(float d, uint8_t o) : IntervalAction(d), to_(o) {}
  uint8_t from_ = 255, to_;
};

class FadeIn : public FadeTo {
 public:
  static Ref<FadeIn> create(float d) { return Ref<FadeIn>(new FadeIn(d)); }

 private:
  explicit FadeIn(float d) : FadeTo(d, 255) {}
};

class FadeOut : public FadeTo {
 public:
  static Ref<FadeOut> create(float d) { return Ref<FadeOut>(new FadeOut(d)); }

 private:
  explicit FadeOut(float d) : FadeTo(d, 0) {}
};

class DelayTime : public IntervalAction {
 public:
  static Ref<DelayTime> create(float d) { return Ref<DelayTime>(new DelayTime(d)); }
  void update(float) override {}

 private:
  explicit DelayTime(float d) : IntervalAction(d) {}
};

class Sequence : public Action {
 public:
  static Ref<Sequence> create(std::vector<Ref<Action>> actions);
  template <class... A>
  static Ref<Sequence> create(A&&... a) {
    return create(std::vector<Ref<Action>>{Ref<Action>(a)...});
  }
  void start(Node* target) override;
  double advance(double dt) override;
  void stop() override;
  double duration() const override;

 private:
  explicit Sequence(std::vector<Ref<Action>> a) : actions_(std::move(a)) {}
  std::vector<Ref<Action>> actions_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs the inner action n times (n >= 1).
class Repeat : public Action {
 public:
  static Ref<Repeat> create(Action* inner, int times) { return Ref<Repeat>(new Repeat(inner, times)); }
  void start(Node* target) override;
  double advance(double dt) override;
  void stop() override;
  double duration() const override { return inner_->duration() * times_; }

 private:
  Repeat(Action* inner, int times) : inner_(inner), times_(times < 1 ? 1 : times) {}
  Ref<Action> inner_;
  int times_;
  int done_ = 0;
};

class RepeatForever : public Action {
 public:
  static Ref<RepeatForever> create(Action* inner) { return Ref<RepeatForever>(new RepeatForever(inner)); }
  void start(Node* target) override;
  double advance(double dt) override;
  void stop() override;

 private:
  explicit RepeatForever(Action* inner) : inner_(inner) {}
  Ref<Action> inner_;
  bool stopped_ = false;
};

class CallFunc : public Action {
 public:
  static Ref<CallFunc> create(std::function<void()> fn) { return Ref<CallFunc>(new CallFunc(std::move(fn))); }
  double advance(double dt) override;

 private:
  explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
  std::function<void()> fn_;
};

// Call back with the node the action runs on.
class CallFuncN : public Action {
 public:
  static Ref<CallFuncN> create(std::function<void(Node*)> fn) { return Ref<CallFuncN>(new CallFuncN(std::move(fn))); }
  double advance(double dt) override;

 private:
  explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
  std::function<void(Node*)> fn_;
};

// Frames of a frame animation: image files shown for delayPerUnit seconds each.
struct Animation {
  std::vector<std::string> frames;
  float delayPerUnit = 0.1f;
  int loops = 1;
  bool restoreOriginalFrame = false;
};

// Runs on a Sprite: shows the frames in turn; with restoreOriginalFrame the
// sprite's own picture comes back when the animation finishes or is stopped.
class Animate : public IntervalAction {
 public:
  static Ref<Animate> create(const Animation& a) { return Ref<Animate>(new Animate(a)); }
  void start(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  explicit Animate(const Animation& a);
  Animation anim_;
  std::string original_;
  int shown_ = -1;
};

// All running actions, advanced once per frame in the order they were run.
class ActionManager {
 public:
  void add(Action* action, Node* target);
  void remove(Action* action);
  void removeByTag(Node* target, int tag);
  void removeAll(Node* target);
  Action* getByTag(const Node* target, int tag) const;
  int count(const Node* target) const;
  void clear();
  void update(double dt, uint64_t frame);
  size_t size() const { return slots_.size(); }

 private:
  struct Slot {
    Ref<Node> target;
    Ref<Action> action;
    uint64_t addedFrame;
    bool dead = false;
  };
  void kill(Slot& s);
  std::vector<Slot> slots_;
  uint64_t frame_ = 0;
  bool updating_ = false;
};

}  // namespace eng
