#include "engine/ref.h"

#include <cassert>

namespace eng {
namespace {
// Never destroyed: what is still queued at exit stays reachable and is not a leak.
std::vector<RefCounted*>& queue() {
  static auto* q = new std::vector<RefCounted*>();
  return *q;
}
}  // namespace

void RefCounted::release() {
  assert(refs_ > 0);
  if (--refs_ == 0) ReleaseQueue::defer(this);
}

void ReleaseQueue::defer(RefCounted* obj) {
  if (obj->queued_) return;
  obj->queued_ = true;
  queue().push_back(obj);
}

void ReleaseQueue::drain() {
  auto& q = queue();
  while (!q.empty()) {
    std::vector<RefCounted*> batch;
    batch.swap(q);
    for (RefCounted* obj : batch) {
      obj->queued_ = false;
      // Something may have taken a new reference after the count hit zero.
      if (obj->refs_ == 0) delete obj;
    }
  }
}

size_t ReleaseQueue::pending() {
  return queue().size();
}

}  // namespace eng
