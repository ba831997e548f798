/*
 * Runs per-frame node updates and then interval timers, each kind from its own list, once per call
 * of update(). Unscheduling marks entries dead, and during a pass erasing them waits until its
 * end, because update() walks the lists by index while callbacks change them. A node's
 * scheduledCount_ is the number of its live entries in both lists, so code that adds or kills an
 * entry must adjust it; lookups return at once when it is zero.
 */
#include "engine/scheduler.h"

#include <algorithm>

namespace eng {
namespace {
// Virtual frames are exact; this only absorbs rounding of summed frame times.
constexpr double kTimeEpsilon = 1e-7;
// A stalled frame must not run a timer thousands of times.
constexpr int kMaxFiresPerFrame = 100;
}  // namespace

template <class V>
void Scheduler::compact(V& v) {
  v.erase(std::remove_if(v.begin(), v.end(), [](const auto& e) { return e.dead; }), v.end());
}

void Scheduler::scheduleUpdate(Node* node) {
  if (isUpdateScheduled(node)) return;
  updates_.push_back({Ref<Node>(node), frame_});
  ++node->scheduledCount_;
}

void Scheduler::unscheduleUpdate(Node* node) {
  if (node->scheduledCount_ == 0) return;
  for (auto& e : updates_) {
    if (!e.dead && e.node.get() == node) {
      e.dead = true;
      --node->scheduledCount_;
    }
  }
  if (!updating_) compact(updates_);
}

bool Scheduler::isUpdateScheduled(const Node* node) const {
  if (node->scheduledCount_ == 0) return false;
  for (const auto& e : updates_)
    if (!e.dead && e.node.get() == node) return true;
  return false;
}

void Scheduler::schedule(Node* node, std::function<void(float)> fn, double interval, int repeat,
                         const std::string& key) {
  // A live timer with the same node and key is replaced: elapsed time and repeats start afresh.
  unschedule(node, key);
  timers_.push_back({Ref<Node>(node), key, std::max(0.0, interval), repeat, 0.0, frame_, std::move(fn)});
  ++node->scheduledCount_;
}

void Scheduler::unschedule(Node* node, const std::string& key) {
  if (node->scheduledCount_ == 0) return;
  for (auto& t : timers_) {
    if (!t.dead && t.node.get() == node && t.key == key) {
      t.dead = true;
      t.fn = nullptr;
      --node->scheduledCount_;
    }
  }
  if (!updating_) compact(timers_);
}

bool Scheduler::isScheduled(const Node* node, const std::string& key) const {
  if (node->scheduledCount_ == 0) return false;
  for (const auto& t : timers_)
    if (!t.dead && t.node.get() == node && t.key == key) return true;
  return false;
}

void Scheduler::unscheduleAll(Node* node) {
  if (node->scheduledCount_ == 0) return;
  for (auto& e : updates_)
    if (!e.dead && e.node.get() == node) e.dead = true;
  for (auto& t : timers_) {
    if (!t.dead && t.node.get() == node) {
      t.dead = true;
      t.fn = nullptr;
    }
  }
  // Both lists have been swept, so no live entry of the node is left to count.
  node->scheduledCount_ = 0;
  if (!updating_) {
    compact(updates_);
    compact(timers_);
  }
}

void Scheduler::clear() {
  for (auto& e : updates_) e.node->scheduledCount_ = 0;
  for (auto& t : timers_) t.node->scheduledCount_ = 0;
  updates_.clear();
  timers_.clear();
}

size_t Scheduler::timerCount() const {
  // Dead timers stay in the list until a running pass ends, so size() could be too high.
  return std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) { return !t.dead; });
}

void Scheduler::update(double dt, uint64_t frame) {
  frame_ = frame;
  updating_ = true;
  // Index loops: callbacks may schedule more (appended, and skipped this frame) or unschedule.
  for (size_t i = 0; i < updates_.size(); ++i) {
    if (updates_[i].dead || updates_[i].addedFrame == frame) continue;
    Node* n = updates_[i].node.get();
    if (!n->isRunning() || n->isPaused()) continue;
    n->update(static_cast<float>(dt));
  }
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i].dead || timers_[i].addedFrame == frame) continue;
    Node* n = timers_[i].node.get();
    // The timer of a paused node gathers no time and later resumes where it stood.
    if (!n->isRunning() || n->isPaused()) continue;
    timers_[i].elapsed += dt;
    // A long frame is caught up: interval 0.1 with 0.35 elapsed fires three times and carries 0.05
    // over.
    for (int fires = 0; fires < kMaxFiresPerFrame; ++fires) {
      Timer& t = timers_[i];  // re-read: the callback may have grown the vector
      if (t.dead || t.elapsed + kTimeEpsilon < t.interval) break;
      t.elapsed -= t.interval;
      // The epsilon can let a timer fire a hair early, which would leave a tiny negative
      // remainder.
      if (t.elapsed < 0) t.elapsed = 0;
      // Repeats come on top of the first fire: repeat 2 counts 2, 1, 0 and fires three times.
      bool last = t.repeatsLeft == 0;
      if (t.repeatsLeft > 0) --t.repeatsLeft;
      auto fn = t.fn;  // the callback may unschedule itself
      float interval = static_cast<float>(t.interval);
      // Retired before the call, so the callback can schedule the same key again without the count
      // dropping twice.
      if (last) {
        t.dead = true;
        t.fn = nullptr;
        --n->scheduledCount_;
      }
      fn(interval);
      if (timers_[i].interval <= 0) break;  // zero interval: once per frame
    }
  }
  updating_ = false;
  compact(updates_);
  compact(timers_);
}

}  // namespace eng
