#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <functional>

#include "engine/input/focus.h"
#include "engine/log.h"

namespace eng {
namespace {

// Ranks nodes in drawing order (a higher rank is drawn later, on top) by walking
// the scene as it is drawn, a node after its children of negative z and before the
// others, but only down the branches that lead to the nodes asked about: a menu of
// hundreds of items costs nothing here, a map of a hundred pictures one pass over
// their parent's children.
class DrawOrder {
 public:
  // nodes: the nodes to rank, all in the running scene.
  explicit DrawOrder(const std::vector<const Node*>& nodes) {
    const Node* lastParent = nullptr;
    for (const Node* n : nodes) {
      needed_.push_back({n, false});
      // Ancestors, which hold other needed nodes; a run of siblings shares them.
      for (const Node* p = n->getParent(); p && p != lastParent; p = p->getParent()) needed_.push_back({p, true});
      lastParent = n->getParent();
    }
    std::sort(needed_.begin(), needed_.end(), [](const Entry& a, const Entry& b) {
      return a.node != b.node ? std::less<const Node*>()(a.node, b.node) : a.inner > b.inner;
    });
    // One entry a node; the first of a run is the inner one, if any.
    needed_.erase(
        std::unique(needed_.begin(), needed_.end(), [](const Entry& a, const Entry& b) { return a.node == b.node; }),
        needed_.end());
    if (const Node* root = Director::get().getRunningScene()) {
      int r = 0;
      visit(root, r);
    }
  }
  int rank(const Node* n) {
    Entry* e = find(n);
    return e ? e->rank : -1;
  }

 private:
  struct Entry {
    const Node* node;
    bool inner;  // holds other needed nodes
    int rank = -1;
  };
  Entry* find(const Node* n) {
    auto it = std::lower_bound(needed_.begin(), needed_.end(), n,
                               [](const Entry& e, const Node* k) { return std::less<const Node*>()(e.node, k); });
    return it != needed_.end() && it->node == n ? &*it : nullptr;
  }
  void visit(const Node* n, int& r) {
    Entry* self = find(n);
    if (!self) return;
    if (!self->inner) {
      // Nothing needed below: the node's own place is all that counts.
      self->rank = r++;
      return;
    }
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visit(kids[i].get(), r);
    self->rank = r++;
    for (; i < kids.size(); ++i) visit(kids[i].get(), r);
  }
  std::vector<Entry> needed_;
};

}  // namespace

EventDispatcher& EventDispatcher::get() {
  static auto* d = new EventDispatcher();  // lives for the process, like the director
  return *d;
}

EventDispatcher::EventDispatcher() {
  Director::get().addObserver(this);
}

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
    std::vector<const Node*> nodes;
    nodes.reserve(out.size() - first);
    for (size_t k = first; k < out.size(); ++k) nodes.push_back(out[k].listener->node_);
    DrawOrder order(nodes);
    struct Ranked {
      int rank;
      Claim claim;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(nodes.size());
    for (size_t k = first; k < out.size(); ++k) ranked.push_back({order.rank(nodes[k - first]), std::move(out[k])});
    // Top first; listeners of one node keep their registration order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.rank > b.rank; });
    for (size_t k = 0; k < ranked.size(); ++k) out[first + k] = std::move(ranked[k].claim);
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

bool EventDispatcher::isFingerDown(int id) const {
  return std::find(down_.begin(), down_.end(), id) != down_.end();
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
  // A finger or the mouse is in use: the keyboard's focus mark goes.
  KeyFocus::get().clear();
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

void EventDispatcher::touchEnded(int id, Vec2 location) {
  finish(id, location, false);
}
void EventDispatcher::touchCancelled(int id, Vec2 location) {
  finish(id, location, true);
}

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
