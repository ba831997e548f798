// One finger on the screen, and the listeners that hear about it.
//
// A touch listener is asked in turn when a finger goes down (onTouchBegan); by
// returning true it claims the touch and then hears every move and the end of
// it. A swallowing listener that claims a touch stops the listeners after it
// from being asked. Locations are design coordinates: origin bottom left, y up.
#pragma once
#include <functional>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace eng {

class Node;

// Where a finger is in its touch, as a window or an overlay hands it on.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public RefCounted {
 public:
  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  // The location in a node's own space (its content rectangle is (0, 0, width, height)).
  Vec2 getLocationIn(const Node* node) const;
  // From the began until every listener has heard the end (or cancellation).
  bool isActive() const { return active_; }

  // A scroll view marks the touches that have dragged its content, so that the
  // controls inside it can tell a drag from a tap.
  void markDragged(Node* scroller);
  bool hasDragged(const Node* scroller) const;
  // Whether this touch dragged a scroller that holds the node (at any depth).
  bool hasDraggedAncestorOf(const Node* node) const;

 private:
  friend class EventDispatcher;
  Touch(int id, Vec2 at) : id_(id), location_(at), previous_(at), start_(at) {}
  int id_;
  Vec2 location_, previous_, start_;
  bool active_ = true;
  std::vector<Ref<Node>> draggedBy_;
};

// A one-by-one touch listener. Handlers are plain callables: bind what you need
// (a page, a slot) with a lambda.
class TouchListener : public RefCounted {
 public:
  static Ref<TouchListener> create();
  ~TouchListener() override;

  std::function<bool(Touch*)> onTouchBegan;
  std::function<void(Touch*)> onTouchMoved;
  std::function<void(Touch*)> onTouchEnded;
  std::function<void(Touch*)> onTouchCancelled;

  void setSwallowTouches(bool s) { swallow_ = s; }
  bool isSwallowTouches() const { return swallow_; }
  // A disabled listener is neither asked nor told anything.
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }

  // The node the listener belongs to (set by a scene-graph registration). It stays
  // bound when the listener is registered again with a fixed priority: the
  // listener then still rests while its node is hidden or out of the scene, and
  // goes away with the node's clean-up.
  Node* getNode() const { return node_; }
  bool isRegistered() const { return registered_; }
  // Controls register their own listener when they first enter the scene, unless
  // a screen has registered it itself by then.
  bool wasEverRegistered() const { return everRegistered_; }
  bool hasFixedPriority() const { return fixed_; }
  int getFixedPriority() const { return priority_; }

 private:
  friend class EventDispatcher;
  TouchListener() = default;
  Node* node_ = nullptr;  // not owned: the dispatcher holds the node while registered
  bool swallow_ = false;
  bool enabled_ = true;
  bool registered_ = false;
  bool everRegistered_ = false;
  bool fixed_ = false;
  int priority_ = 0;
  unsigned order_ = 0;       // registration order, for ties
  unsigned generation_ = 0;  // new for every registration
};

}  // namespace eng
