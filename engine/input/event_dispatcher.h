// Hands the backend's touches to the touch listeners.
//
// Order in which listeners are asked when a finger goes down:
//   1. fixed priorities below 0, lowest first;
//   2. scene-graph listeners, the node drawn on top first; a node that is not in
//      the running scene, or is hidden itself or under a hidden ancestor, is skipped;
//   3. fixed priorities 0 and above, lowest first.
// Equal priorities go in the order of registration. A listener with a fixed
// priority that is bound to a node is skipped like a scene-graph one while its
// node is hidden or out of the scene.
//
// Everything may change from inside a handler: listeners added during a dispatch
// are first asked on the next touch, removed ones are not called again, and nodes
// (or the whole scene) removed in a handler stay alive until the safe point.
#pragma once
#include <unordered_map>
#include <vector>

#include "engine/director.h"
#include "engine/input/touch.h"

namespace eng {

class EventDispatcher : public NodeObserver {
 public:
  static EventDispatcher& get();

  // Binds the listener to the node and registers it. A listener already
  // registered is moved to the new place.
  void addListenerWithSceneGraphPriority(TouchListener* listener, Node* node);
  // Registers with a fixed priority; a node binding from before is kept.
  void addListenerWithFixedPriority(TouchListener* listener, int priority);
  // Takes the listener out; it keeps its node binding and may be registered again.
  void removeListener(TouchListener* listener);
  // Takes out every listener bound to the node.
  void removeListenersForNode(Node* node);
  // Forgets every listener and every touch in flight (between tests, on shutdown).
  // When the director ends its scene without a new one (its own reset), the touches
  // in flight are forgotten too; the listeners stay.
  void reset();

  // --- Fed by the backends and the script commands, in design coordinates.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  // Cancels every touch in flight (the application goes to the background).
  void cancelAllTouches();
  // Whether the finger is down, claimed by a listener or not.
  bool isFingerDown(int id) const;

  size_t listenerCount() const { return fixed_.size() + sceneGraph_.size(); }
  // The touch in flight with this id, or nullptr.
  Touch* activeTouch(int id) const;
  size_t activeTouchCount() const { return active_.size(); }

  // The node is going away: its listeners are taken out and unbound. Called by
  // clean-up, and by controls' destructors for nodes dropped without clean-up.
  void forgetNode(Node* node);

  // NodeObserver
  void onNodeCleanup(Node* node) override;

 private:
  EventDispatcher();
  struct Entry {
    Ref<TouchListener> listener;
    Ref<Node> node;  // keeps a bound node alive while its listener is registered
  };
  struct Claim {
    Ref<TouchListener> listener;
    unsigned generation;
  };
  struct InFlight {
    Ref<Touch> touch;
    std::vector<Claim> claims;
  };
  friend class TouchListener;
  void bind(TouchListener* l, Node* node);
  void unbind(TouchListener* l);
  // Whether the listener may hear about a touch now.
  static bool canHear(const TouchListener* l, unsigned generation);
  static bool canBeAsked(const TouchListener* l);
  void collectCandidates(std::vector<Claim>& out);
  InFlight* find(int id);
  InFlight* find(const Touch* t);
  void finish(int id, Vec2 location, bool cancelled);

  std::vector<Entry> fixed_;  // sorted by priority, then registration order
  std::vector<Entry> sceneGraph_;
  std::unordered_map<Node*, std::vector<TouchListener*>> bound_;
  std::vector<InFlight> active_;
  std::vector<int> down_;  // fingers down
  unsigned order_ = 0;
};

}  // namespace eng
