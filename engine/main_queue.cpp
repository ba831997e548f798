#include "engine/main_queue.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace eng::mainqueue {
namespace {

struct Queue {
  std::mutex lock;
  std::vector<std::function<void()>> work;
};
Queue& queue() {
  static auto* q = new Queue();  // lives for the process: other threads may post late
  return *q;
}

std::atomic<std::thread::id> g_main{};

}  // namespace

void post(std::function<void()> work) {
  if (!work) return;
  Queue& q = queue();
  std::lock_guard<std::mutex> hold(q.lock);
  q.work.push_back(std::move(work));
}

void runPending() {
  claimMainThread();
  std::vector<std::function<void()>> now;
  {
    Queue& q = queue();
    std::lock_guard<std::mutex> hold(q.lock);
    if (q.work.empty()) return;
    now.swap(q.work);
  }
  // Outside the lock: the work may post again, or call into the host.
  for (auto& w : now) w();
}

size_t pending() {
  Queue& q = queue();
  std::lock_guard<std::mutex> hold(q.lock);
  return q.work.size();
}

void clear() {
  Queue& q = queue();
  std::lock_guard<std::mutex> hold(q.lock);
  q.work.clear();
}

void claimMainThread() {
  g_main.store(std::this_thread::get_id(), std::memory_order_relaxed);
}

bool onMainThread() {
  return g_main.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

}  // namespace eng::mainqueue
