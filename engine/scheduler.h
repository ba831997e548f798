// Per-frame callbacks and repeating timers, on the frame loop's time.
//
// Something scheduled during a frame starts counting from the next frame, so a
// 1.0 s timer set up at any moment fires exactly 60 frames of 1/60 s later.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {

class Scheduler {
 public:
  void scheduleUpdate(Node* node);
  void unscheduleUpdate(Node* node);
  bool isUpdateScheduled(const Node* node) const;
  // repeat < 0: for ever; repeat = 0: once.
  void schedule(Node* node, std::function<void(float)> fn, double interval, int repeat, const std::string& key);
  void unschedule(Node* node, const std::string& key);
  bool isScheduled(const Node* node, const std::string& key) const;
  void unscheduleAll(Node* node);
  void clear();

  // Runs the per-frame callbacks, then the timers.
  void update(double dt, uint64_t frame);
  size_t timerCount() const;

 private:
  struct UpdateEntry {
    Ref<Node> node;
    uint64_t addedFrame;
    bool dead = false;
  };
  struct Timer {
    Ref<Node> node;
    std::string key;
    double interval;
    int repeatsLeft;  // < 0: for ever
    double elapsed = 0;
    uint64_t addedFrame;
    std::function<void(float)> fn;
    bool dead = false;
  };
  template <class V>
  static void compact(V& v);

  std::vector<UpdateEntry> updates_;
  std::vector<Timer> timers_;
  uint64_t frame_ = 0;
  bool updating_ = false;
};

}  // namespace eng
