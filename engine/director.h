// The director: the one running scene, the frame loop and the services every
// node reaches (scheduler, actions). The frame loop is driven from outside: the
// backend or the headless runner calls tick() once per frame.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/node_runtime.h"
#include "engine/scheduler.h"

namespace eng {

class Renderer;

// Services that keep per-node state (touch listeners, ...) hear about nodes here.
class NodeObserver {
 public:
  virtual ~NodeObserver() = default;
  virtual void onNodeEnter(Node*) {}
  virtual void onNodeExit(Node*) {}
  virtual void onNodeCleanup(Node*) {}
};

// The director is the nodes' runtime (node_runtime.h): it registers itself.
class Director : public NodeRuntime {
 public:
  static Director& get();

  // Design area with exact fit: the visible size is always the design size,
  // which the game sets at start-up, before it makes its first scene.
  void setDesignSize(Size size) { design_ = size; }
  Size designSize() const { return design_; }
  Size getVisibleSize() const { return design_; }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  Size getWinSize() const { return getVisibleSize(); }

  // Replaces the running scene at once; the old one is released with everything in it.
  void runWithScene(Scene* scene) { replaceScene(scene); }
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_.get(); }

  // One frame: the work posted to the main-thread queue, actions, per-frame
  // callbacks, timers, drawing (unless a backend catching up asks for none),
  // then the safe point where released nodes are deleted. Does nothing while
  // the loop is stopped (posted work waits for the next frame that runs).
  void tick(double dt, bool draw = true);
  // Draws the running scene with the renderer (if any) without advancing time.
  void drawScene();
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  uint64_t frameCount() const { return frame_; }
  // Virtual time: the sum of the frame times run so far.
  double time() const { return time_; }

  void setRenderer(Renderer* r) { renderer_ = r; }
  Renderer* getRenderer() const { return renderer_; }

  ActionManager& actions() { return actions_; }

  void addObserver(NodeObserver* o);
  void removeObserver(NodeObserver* o);
  const std::vector<NodeObserver*>& observers() const { return observers_; }

  // Ends the running scene, clears every service and deletes what was released.
  void reset();

  // What nodes ask of it.
  Scheduler& scheduler() override { return scheduler_; }
  void runAction(Action* action, Node* target) override { actions_.add(action, target); }
  void stopAction(Action* action) override { actions_.remove(action); }
  void stopActionByTag(Node* target, int tag) override { actions_.removeByTag(target, tag); }
  void stopAllActions(Node* target) override { actions_.removeAll(target); }
  Action* actionByTag(const Node* target, int tag) override { return actions_.getByTag(target, tag); }
  void nodeEntered(Node* node) override {
    for (auto* o : observers_) o->onNodeEnter(node);
  }
  void nodeExited(Node* node) override {
    for (auto* o : observers_) o->onNodeExit(node);
  }
  void nodeCleanedUp(Node* node) override {
    for (auto* o : observers_) o->onNodeCleanup(node);
  }
  Size visibleSize() const override { return getVisibleSize(); }

 private:
  Director() = default;
  void releaseUnusedPictures();
  Ref<Scene> running_;
  Scheduler scheduler_;
  ActionManager actions_;
  std::vector<NodeObserver*> observers_;
  Renderer* renderer_ = nullptr;
  Size design_{640, 960};  // until the game sets its own
  bool animating_ = true;
  double interval_ = 1.0 / 60.0;
  uint64_t frame_ = 0;
  double time_ = 0;
  bool sceneChanged_ = false;
};

}  // namespace eng
