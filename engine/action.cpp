/*
 * Changes nodes over time: ActionManager::update calls advance on each live action, which returns
 * a negative value while it has more to do, or the unused time once it is finished. Sequence and
 * the repeats pass that unused time to the next part. An action needs start before advance,
 * because start stores the target and the interval actions read their initial values there. Call
 * backs may stop actions during an advance, so the containers check their own state again after
 * the inner call.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite.h"

namespace eng {
namespace {
// Summed frame times can fall a hair short of the duration; this slack lets the action finish in
// that frame instead of one later.
constexpr double kTimeEpsilon = 1e-7;
// Bounds the restarts of a zero-length inner action within one frame.
constexpr int kMaxLoopsPerFrame = 1000;
}  // namespace

// --- IntervalAction

void IntervalAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
}

double IntervalAction::advance(double dt) {
  elapsed_ += dt;
  if (elapsed_ + kTimeEpsilon >= duration_) {
    // Ends exactly on the final value whatever the frame step was. A zero duration also comes
    // here, so the division below never sees 0.
    update(1.0f);
    // With duration 0.5, elapsed 0.48 and dt 0.05, this returns 0.03. The max matters when the
    // slack ended the action early, as a negative result would mean still running.
    return std::max(0.0, elapsed_ - duration_);
  }
  update(static_cast<float>(elapsed_ / duration_));
  return -1;
}

void MoveTo::start(Node* target) {
  IntervalAction::start(target);
  from_ = target->getPosition();
}
void MoveTo::update(float t) {
  target_->setPosition(from_ + (to_ - from_) * t);
}

void ScaleTo::start(Node* target) {
  IntervalAction::start(target);
  fromX_ = target->getScaleX();
  fromY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
  target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}

void RotateTo::start(Node* target) {
  IntervalAction::start(target);
  from_ = target->getRotation();
}
void RotateTo::update(float t) {
  target_->setRotation(from_ + (to_ - from_) * t);
}

void FadeTo::start(Node* target) {
  IntervalAction::start(target);
  from_ = target->getOpacity();
}
void FadeTo::update(float t) {
  // Subtracts as floats and rounds: from 255 to 0 at t = 0.5 gives 127.5, stored as 128.
  target_->setOpacity(static_cast<uint8_t>(std::lround(from_ + (float(to_) - float(from_)) * t)));
}

// --- Sequence

Ref<Sequence> Sequence::create(std::vector<Ref<Action>> actions) {
  // Null parts are dropped here, so the other methods use the entries unchecked.
  actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
  return Ref<Sequence>(new Sequence(std::move(actions)));
}

void Sequence::start(Node* target) {
  Action::start(target);
  current_ = 0;
  currentStarted_ = false;
  if (!actions_.empty()) {
    actions_[0]->start(target);
    currentStarted_ = true;
  }
}

double Sequence::advance(double dt) {
  while (current_ < actions_.size()) {
    // This reference keeps the part alive through its call backs and serves below to tell whether
    // it is still the current one.
    Ref<Action> a = actions_[current_];
    // Parts start only when reached, so a MoveTo takes its origin from where the previous part
    // left the node.
    if (!currentStarted_) {
      a->start(target_);
      currentStarted_ = true;
    }
    double left = a->advance(dt);
    if (left < 0) return -1;
    // A call back may have stopped this very sequence (or restarted it); then stop here.
    if (current_ >= actions_.size() || actions_[current_] != a || !currentStarted_) return -1;
    a->stop();
    ++current_;
    currentStarted_ = false;
    dt = left;
  }
  return dt;
}

// Moving current_ to the end makes an advance still on the stack give up. After a normal finish it
// is already there, so no part is stopped twice.
void Sequence::stop() {
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
  current_ = actions_.size();
  currentStarted_ = false;
}

double Sequence::duration() const {
  double d = 0;
  for (const auto& a : actions_) d += a->duration();
  return d;
}

// --- Repeat

void Repeat::start(Node* target) {
  Action::start(target);
  done_ = 0;
  inner_->start(target);
}

// With three runs of 0.1 s and dt 0.25, two runs finish in this call and the third begins with
// 0.05.
double Repeat::advance(double dt) {
  for (int guard = 0; guard < kMaxLoopsPerFrame; ++guard) {
    double left = inner_->advance(dt);
    if (left < 0 || done_ >= times_) return -1;  // still running, or stopped by a call back
    inner_->stop();
    if (++done_ >= times_) return left;
    inner_->start(target_);
    dt = left;
  }
  return -1;
}

void Repeat::stop() {
  if (done_ < times_) inner_->stop();
  // Marks the repeat as finished, which a running advance checks after its inner call.
  done_ = times_;
}

// --- RepeatForever

void RepeatForever::start(Node* target) {
  Action::start(target);
  stopped_ = false;
  inner_->start(target);
}

double RepeatForever::advance(double dt) {
  // A zero-length inner action uses up no time, so it gets one run per frame instead of spinning
  // to the limit.
  int limit = inner_->duration() <= 0 ? 1 : kMaxLoopsPerFrame;
  for (int i = 0; i < limit; ++i) {
    double left = inner_->advance(dt);
    if (left < 0 || stopped_) return -1;
    inner_->stop();
    inner_->start(target_);
    dt = left;
  }
  return -1;
}

void RepeatForever::stop() {
  if (!stopped_) inner_->stop();
  stopped_ = true;
}

// --- Call backs

double CallFunc::advance(double dt) {
  auto fn = fn_;  // the call back may release this action
  if (fn) fn();
  return dt;
}

double CallFuncN::advance(double dt) {
  auto fn = fn_;
  // Holds the node while the call back runs, even if that removes it from its parent.
  Ref<Node> keep(target_);
  if (fn) fn(target_);
  return dt;
}

// --- Animate

Animate::Animate(const Animation& a)
    : IntervalAction(a.delayPerUnit * a.frames.size() * std::max(1, a.loops)), anim_(a) {
  // Must match the loop count used for the duration above, since update multiplies by it.
  if (anim_.loops < 1) anim_.loops = 1;
}

void Animate::start(Node* target) {
  IntervalAction::start(target);
  // No frame has index -1, so the first update after a start always sets a texture.
  shown_ = -1;
  if (auto* s = dynamic_cast<Sprite*>(target)) original_ = s->getImageName();
}

void Animate::update(float t) {
  auto* s = dynamic_cast<Sprite*>(target_);
  if (!s || anim_.frames.empty()) return;
  // With 4 frames and 2 loops, t = 0.625 gives unit 5 of 8, which is frame 1 of the second loop.
  int n = static_cast<int>(anim_.frames.size());
  int total = n * anim_.loops;
  // Frame i shows during [i, i+1) * delay; the small bias keeps exact boundaries on the later frame.
  int unit = static_cast<int>(std::floor(t * total + 1e-4));
  // At t = 1 unit equals total; without the clamp the animation would end on frame 0.
  if (unit >= total) unit = total - 1;
  int frame = unit % n;
  if (frame != shown_) {
    s->setTexture(anim_.frames[frame]);
    shown_ = frame;
  }
}

void Animate::stop() {
  if (!anim_.restoreOriginalFrame || !target_) return;
  if (auto* s = dynamic_cast<Sprite*>(target_)) s->setTexture(original_);
}

// --- ActionManager

void ActionManager::add(Action* action, Node* target) {
  if (!action || !target) return;
  // The frame stamp makes update skip an action added by a call back in the same frame.
  slots_.push_back({Ref<Node>(target), Ref<Action>(action), frame_});
  ++target->actionCount_;
  action->start(target);
}

// Marks the slot dead before calling stop, so a nested removal cannot stop it twice. The slot
// stays in the vector until update erases it, which keeps the indexes of a running loop valid.
void ActionManager::kill(Slot& s) {
  if (s.dead) return;
  s.dead = true;
  --s.target->actionCount_;
  s.action->stop();
}

void ActionManager::remove(Action* action) {
  for (auto& s : slots_)
    if (!s.dead && s.action.get() == action) kill(s);
}

void ActionManager::removeByTag(Node* target, int tag) {
  if (target->actionCount_ == 0) return;
  for (auto& s : slots_) {
    if (!s.dead && s.target.get() == target && s.action->getTag() == tag) {
      kill(s);
      return;
    }
  }
}

void ActionManager::removeAll(Node* target) {
  if (target->actionCount_ == 0) return;
  for (auto& s : slots_)
    if (!s.dead && s.target.get() == target) kill(s);
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
  if (target->actionCount_ == 0) return nullptr;
  for (const auto& s : slots_)
    if (!s.dead && s.target.get() == target && s.action->getTag() == tag) return s.action.get();
  return nullptr;
}

int ActionManager::count(const Node* target) const {
  return target->actionCount_;
}

// Drops the actions without calling stop, so an Animate does not restore its original picture
// here.
void ActionManager::clear() {
  for (auto& s : slots_)
    if (!s.dead) --s.target->actionCount_;
  slots_.clear();
}

void ActionManager::update(double dt, uint64_t frame) {
  frame_ = frame;
  updating_ = true;
  // Goes by index because call backs may add slots and reallocate the vector.
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].dead || slots_[i].addedFrame == frame) continue;
    Node* target = slots_[i].target.get();
    // Actions of paused or non-running nodes keep their slots and elapsed time, and resume where
    // they were.
    if (!target->isRunning() || target->isPaused()) continue;
    Ref<Action> action = slots_[i].action;  // kept alive through its own call backs
    double left = action->advance(dt);
    // If a call back already killed the slot, its count and stop were handled there.
    if (left >= 0 && !slots_[i].dead) {
      slots_[i].dead = true;
      --target->actionCount_;
      action->stop();
    }
  }
  updating_ = false;
  slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.dead; }), slots_.end());
}

}  // namespace eng
