// What a node asks of the frame loop it lives in: its timers, its actions, the
// size of a full screen, and word to the services that keep state per node. The
// director is the runtime of every run and registers itself before main(), so
// a node knows neither the director nor the action manager.
#pragma once
#include "engine/types.h"

namespace eng {

class Action;
class Node;
class Scheduler;

class NodeRuntime {
 public:
  virtual ~NodeRuntime() = default;
  virtual Scheduler& scheduler() = 0;
  virtual void runAction(Action* action, Node* target) = 0;
  virtual void stopAction(Action* action) = 0;
  virtual void stopActionByTag(Node* target, int tag) = 0;
  virtual void stopAllActions(Node* target) = 0;
  virtual Action* actionByTag(const Node* target, int tag) = 0;
  // The node joined or left the running scene, or is cleaned up.
  virtual void nodeEntered(Node* node) = 0;
  virtual void nodeExited(Node* node) = 0;
  virtual void nodeCleanedUp(Node* node) = 0;
  virtual Size visibleSize() const = 0;
};

// The runtime nodes use: the registered one, else one that runs nothing (a
// program without a frame loop).
NodeRuntime& nodeRuntime();
void setNodeRuntime(NodeRuntime& (*source)());

}  // namespace eng
