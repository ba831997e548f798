#include "engine/input/event_dispatcher.h"

#include <algorithm>

#include "engine/log.h"

namespace eng {
namespace {

// Where a node comes in the drawing order, as one number per level from the scene
// down and, last, the node's own place among its children: a node draws after its
// children of negative z and before the others. Comparing two keys
// lexicographically gives their drawing order (a bigger key is drawn later).
void drawKey(const Node* n, std::vector<int>& key) {
  key.clear();
  auto negatives = [](const Node* p) {
    const auto& kids = p->getChildren();
    return int(std::partition_point(kids.begin(), kids.end(),
                                    [](const Ref<Node>& k) { return k->getLocalZOrder() < 0; }) -
               kids.begin());
  };
  key.push_back(negatives(n));
  for (const Node* c = n; c->getParent(); c = c->getParent()) {
    const Node* p = c->getParent();
    const auto& kids = p->getChildren();
    int idx = int(std::find_if(kids.begin(), kids.end(), [&](const Ref<Node>& k) { return k.get() == c; }) -
                  kids.begin());
    key.push_back(idx < negatives(p) ? idx : idx + 1);
  }
  std::reverse(key.begin(), key.end());
}

}  // namespace

EventDispatcher& EventDispatcher::get() {
  static auto* d = new EventDispatcher();  // lives for the process, like the director
  return *d;
}

EventDispatcher::EventDispatcher() { Director::get().addObserver(this); }

// --- Registration

void EventDispatcher::bind(TouchListener* l, Node* node) {
  if (l->node_ == node) return;
  if (l->node_) unbind(l);
  l->node_ = node;
  bound_[node].push_back(l);
}

void EventDispatcher::unbind(TouchListener* l) {
  auto it = bound_.find(l->node_);
  if (it != bound_.end()) {
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
    if (v.empty()) bound_.erase(it);
  }
  l->node_ = nullptr;
}

void EventDispatcher::addListenerWithSceneGraphPriority(TouchListener* l, Node* node) {
  if (!l) return;
  if (!node) {
    log("touch listener: a scene-graph listener needs a node; not registered");
    return;
  }
  Ref<TouchListener> keep(l);
  removeListener(l);
  bind(l, node);
  l->registered_ = l->everRegistered_ = true;
  l->fixed_ = false;
  l->priority_ = 0;
  l->order_ = ++order_;
  ++l->generation_;
  sceneGraph_.push_back({keep, Ref<Node>(node)});
}

void EventDispatcher::addListenerWithFixedPriority(TouchListener* l, int priority) {
  if (!l) return;
  Ref<TouchListener> keep(l);
  removeListener(l);
  l->registered_ = l->everRegistered_ = true;
  l->fixed_ = true;
  l->priority_ = priority;
  l->order_ = ++order_;
  ++l->generation_;
  auto at = std::upper_bound(fixed_.begin(), fixed_.end(), priority,
                             [](int p, const Entry& e) { return p < e.listener->priority_; });
  fixed_.insert(at, {keep, Ref<Node>(l->node_)});
}

void EventDispatcher::removeListener(TouchListener* l) {
  if (!l || !l->registered_) return;
  l->registered_ = false;
  auto& v = l->fixed_ ? fixed_ : sceneGraph_;
  // Erasing from the lists is safe during a dispatch: dispatches work on copies.
  auto it = std::find_if(v.begin(), v.end(), [&](const Entry& e) { return e.listener.get() == l; });
  if (it != v.end()) v.erase(it);
}

void EventDispatcher::removeListenersForNode(Node* node) {
  auto it = bound_.find(node);
  if (it == bound_.end()) return;
  auto listeners = it->second;
  for (auto* l : listeners) removeListener(l);
}

void EventDispatcher::forgetNode(Node* node) {
  auto it = bound_.find(node);
  if (it == bound_.end()) return;
  std::vector<Ref<TouchListener>> listeners(it->second.begin(), it->second.end());
  bound_.erase(it);
  for (auto& l : listeners) {
    removeListener(l.get());
    l->node_ = nullptr;
  }
}

void EventDispatcher::onNodeCleanup(Node* node) {
  if (!bound_.empty()) forgetNode(node);
  // The last scene ends with nothing after it: no finger is on anything any more.
  if (!node->getParent() && !Director::get().getRunningScene() && dynamic_cast<Scene*>(node)) {
    for (auto& a : active_) a.touch->active_ = false;
    active_.clear();
    down_.clear();
  }
}

void EventDispatcher::reset() {
  down_.clear();
  auto active = std::move(active_);
  active_.clear();
  for (auto& a : active) a.touch->active_ = false;
  auto fixed = std::move(fixed_);
  auto scene = std::move(sceneGraph_);
  fixed_.clear();
  sceneGraph_.clear();
  for (auto& e : fixed) e.listener->registered_ = false;
  for (auto& e : scene) e.listener->registered_ = false;
}

// --- Dispatch

bool EventDispatcher::canHear(const TouchListener* l, unsigned generation) {
  if (!l->registered_ || l->generation_ != generation || !l->enabled_) return false;
  return !l->node_ || l->node_->isRunning();
}

bool EventDispatcher::canBeAsked(const TouchListener* l) {
  if (!l->registered_ || !l->enabled_ || !l->onTouchBegan) return false;
  return !l->node_ || (l->node_->isRunning() && l->node_->isShown());
}

void EventDispatcher::collectCandidates(std::vector<Claim>& out) {
  out.clear();
  size_t i = 0;
  for (; i < fixed_.size() && fixed_[i].listener->priority_ < 0; ++i)
    if (canBeAsked(fixed_[i].listener.get())) out.push_back({fixed_[i].listener, fixed_[i].listener->generation_});

  size_t first = out.size();
  for (auto& e : sceneGraph_)
    if (canBeAsked(e.listener.get())) out.push_back({e.listener, e.listener->generation_});
  if (out.size() - first > 1) {
    struct Keyed {
      std::vector<int> key;
      Claim claim;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(out.size() - first);
    for (size_t k = first; k < out.size(); ++k) {
      Keyed kd{{}, out[k]};
      drawKey(out[k].listener->node_, kd.key);
      keyed.push_back(std::move(kd));
    }
    // Top first; listeners of one node keep their registration order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key > b.key; });
    for (size_t k = 0; k < keyed.size(); ++k) out[first + k] = std::move(keyed[k].claim);
  }

  for (; i < fixed_.size(); ++i)
    if (canBeAsked(fixed_[i].listener.get())) out.push_back({fixed_[i].listener, fixed_[i].listener->generation_});
}

EventDispatcher::InFlight* EventDispatcher::find(int id) {
  for (auto& a : active_)
    if (a.touch->id_ == id) return &a;
  return nullptr;
}

EventDispatcher::InFlight* EventDispatcher::find(const Touch* t) {
  for (auto& a : active_)
    if (a.touch.get() == t) return &a;
  return nullptr;
}

Touch* EventDispatcher::activeTouch(int id) const {
  for (auto& a : active_)
    if (a.touch->id_ == id) return a.touch.get();
  return nullptr;
}

bool EventDispatcher::isFingerDown(int id) const { return std::find(down_.begin(), down_.end(), id) != down_.end(); }

void EventDispatcher::touchBegan(int id, Vec2 location) {
  // A finger that goes down again without having gone up: its old touch is over.
  if (find(id)) finish(id, location, true);
  if (!isFingerDown(id)) down_.push_back(id);
  Ref<Touch> touch(new Touch(id, location));
  active_.push_back({touch, {}});

  std::vector<Claim> candidates;
  collectCandidates(candidates);
  for (auto& c : candidates) {
    TouchListener* l = c.listener.get();
    // An earlier handler may have removed, disabled or hidden this one.
    if (!canBeAsked(l) || l->generation_ != c.generation) continue;
    auto began = l->onTouchBegan;  // the handler may replace itself
    bool claimed = began(touch.get());
    InFlight* rec = find(touch.get());
    if (!rec) return;  // ended, cancelled or reset from inside the handler
    if (!claimed) continue;
    rec->claims.push_back(c);
    if (l->swallow_) break;
  }
  InFlight* rec = find(touch.get());
  if (rec && rec->claims.empty()) {
    touch->active_ = false;
    active_.erase(active_.begin() + (rec - active_.data()));
  }
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
  InFlight* rec = find(id);
  if (!rec) return;
  Ref<Touch> touch = rec->touch;
  touch->previous_ = touch->location_;
  touch->location_ = location;
  auto claims = rec->claims;
  for (auto& c : claims) {
    if (!touch->active_) return;
    TouchListener* l = c.listener.get();
    if (!canHear(l, c.generation) || !l->onTouchMoved) continue;
    auto moved = l->onTouchMoved;
    moved(touch.get());
  }
}

void EventDispatcher::touchEnded(int id, Vec2 location) { finish(id, location, false); }
void EventDispatcher::touchCancelled(int id, Vec2 location) { finish(id, location, true); }

void EventDispatcher::finish(int id, Vec2 location, bool cancelled) {
  down_.erase(std::remove(down_.begin(), down_.end(), id), down_.end());
  InFlight* rec = find(id);
  if (!rec) return;
  Ref<Touch> touch = rec->touch;
  auto claims = std::move(rec->claims);
  // Out of the list first: a handler may start a new touch with the same id.
  active_.erase(active_.begin() + (rec - active_.data()));
  touch->previous_ = touch->location_;
  touch->location_ = location;
  for (auto& c : claims) {
    TouchListener* l = c.listener.get();
    if (!canHear(l, c.generation)) continue;
    auto fn = cancelled ? l->onTouchCancelled : l->onTouchEnded;
    if (fn) fn(touch.get());
  }
  touch->active_ = false;
}

void EventDispatcher::cancelAllTouches() {
  down_.clear();
  std::vector<std::pair<int, Vec2>> ids;
  for (auto& a : active_) ids.push_back({a.touch->id_, a.touch->location_});
  for (auto& [id, at] : ids) finish(id, at, true);
}

}  // namespace eng
