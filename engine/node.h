// The scene graph: nodes, layers and scenes.
//
// A node owns its children through references. Removing a node with clean-up
// stops its actions and timers (recursively) and drops the parent's reference;
// the node itself is deleted at the next safe point, never in the middle of a
// callback that is still running on it.
#pragma once
#include <nlohmann/json_fwd.hpp>  // ordered_json

#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace eng {

class Renderer;
class Action;

inline constexpr int kNoTag = -1;

class Node : public RefCounted {
 public:
  static Ref<Node> create();
  ~Node() override;

  // Class name without namespace, for dumps ("Sprite", "GameScene").
  const std::string& className() const;

  // --- Transform
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  Vec2 getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Vec2 getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(Size s) { contentSize_ = s; }
  Size getContentSize() const { return contentSize_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  void setRotation(float deg) { rotation_ = deg; }
  float getRotation() const { return rotation_; }
  void setFlippedX(bool f) { flippedX_ = f; }
  bool isFlippedX() const { return flippedX_; }

  // --- Appearance
  // Opacity cascades: a node is drawn with its own opacity times its ancestors'.
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  uint8_t getDisplayedOpacity() const;
  virtual void setColor(Color3B c) { color_ = c; }
  Color3B getColor() const { return color_; }
  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // Visible together with every ancestor.
  bool isShown() const;

  // --- Identity
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& n) { name_ = n; }
  const std::string& getName() const { return name_; }

  // --- Tree
  void addChild(Node* child);
  void addChild(Node* child, int z);
  void addChild(Node* child, int z, int tag);
  void addChild(Node* child, int z, const std::string& name);
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return z_; }
  Node* getParent() const { return parent_; }
  // Children in drawing order: by z, equal z in order of insertion.
  const std::vector<Ref<Node>>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  // Depth-first: a node before its children, children in order. Tests this node too.
  Node* findNodeByName(const std::string& name);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeAllChildrenWithCleanup(bool cleanup);
  // Stops this node's and its descendants' actions, timers and listeners.
  virtual void cleanup();

  // --- Space conversion and bounds
  Affine getNodeToParentTransform() const;
  Affine getNodeToWorldTransform() const;
  Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
  // In the parent's space.
  Rect getBoundingBox() const;
  // In world (design) coordinates.
  Rect getWorldBoundingBox() const;

  // --- Lifecycle: a node is running while it is in the running scene.
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }

  // --- Time
  // Per-frame callback: update(dt) once every frame while switched on.
  void scheduleUpdate();
  void unscheduleUpdate();
  bool isUpdateScheduled() const;
  virtual void update(float dt) { (void)dt; }
  // Repeating timer; the callback receives the interval. Same key replaces.
  void schedule(std::function<void(float)> fn, float interval, const std::string& key);
  // Fires once after delay seconds.
  void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();

  // --- Actions
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  int getNumberOfRunningActions() const;
  // Pauses and resumes this node's actions and timers (not its children's).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // --- Drawing
  void visit(Renderer& r, const Affine& parentWorld, float parentOpacity);
  virtual void draw(Renderer& r, const Affine& world, uint8_t opacity) {
    (void)r;
    (void)world;
    (void)opacity;
  }

  // --- Dump: subclasses add their own fields ("image", "text", ...).
  virtual void dumpFields(nlohmann::ordered_json& out) const;

 protected:
  Node();
  void sortChildren() const;

 private:
  friend class Scheduler;
  friend class ActionManager;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool flippedX_ = false;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool visible_ = true;
  bool running_ = false;
  bool paused_ = false;
  int tag_ = kNoTag;
  std::string name_;
  int z_ = 0;
  unsigned arrival_ = 0;
  Node* parent_ = nullptr;
  mutable std::vector<Ref<Node>> children_;
  mutable bool childrenSorted_ = true;
  // Counts kept by the scheduler and the action manager so clean-up of idle nodes is cheap.
  int scheduledCount_ = 0;
  int actionCount_ = 0;
};

// The root of what is on screen. Its size is the visible size.
class Scene : public Node {
 public:
  static Ref<Scene> create();

 protected:
  Scene();
};

// A full-screen container; screens and dialogs derive from it.
class Layer : public Node {
 public:
  static Ref<Layer> create();

 protected:
  Layer();
};

}  // namespace eng
