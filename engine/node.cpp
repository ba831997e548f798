#include "engine/node.h"

#include <cxxabi.h>
#include <typeindex>
#include <unordered_map>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/node_runtime.h"
#include "engine/scheduler.h"

namespace eng {
namespace {
// Grows with each child added anywhere, so that siblings of equal z keep the order in which they
// were added.
unsigned g_arrival = 0;
constexpr float kPi = 3.14159265358979f;
}  // namespace

Node::Node() = default;
Node::~Node() {
  // A child may outlive its parent when someone else holds a Ref; its back pointer must not
  // dangle.
  for (auto& c : children_) c->parent_ = nullptr;
}

Ref<Node> Node::create() {
  return Ref<Node>(new Node());
}

const std::string& Node::className() const {
  // Demangling costs microseconds and the bot and the dump ask for every node
  // every frame: each type's name is worked out once. Nodes live on the main
  // thread, and so does this table.
  static auto* names = new std::unordered_map<std::type_index, std::string>();
  // Node is polymorphic, so typeid gives the object's real class and not Node.
  const std::type_info& type = typeid(*this);
  auto [it, added] = names->try_emplace(std::type_index(type));
  if (added) {
    int status = 0;
    // The demangler returns memory from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string n = (status == 0 && d) ? d.get() : type.name();
    // Drops the namespace: "eng::Menu" becomes "Menu".
    auto pos = n.rfind("::");
    it->second = pos == std::string::npos ? n : n.substr(pos + 2);
  }
  return it->second;
}

uint8_t Node::getDisplayedOpacity() const {
  float o = opacity_;
  // Stays in float and rounds once at the end: 128 under a parent of 128 gives 64.25, shown as 64.
  for (const Node* p = parent_; p; p = p->parent_) o = o * p->opacity_ / 255.0f;
  return static_cast<uint8_t>(std::lround(o));
}

bool Node::isShown() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

// --- Tree

void Node::addChild(Node* child) {
  // The shorter overloads keep the z order and tag the child already has. A null child gets
  // through them and is turned away by the full version.
  addChild(child, child ? child->z_ : 0);
}
void Node::addChild(Node* child, int z) {
  addChild(child, z, child ? child->tag_ : kNoTag);
}

void Node::addChild(Node* child, int z, int tag) {
  // A child that already has a parent is ignored, not moved; remove it from the old one first.
  if (!child || child->parent_ || child == this) return;
  child->z_ = z;
  child->tag_ = tag;
  child->arrival_ = ++g_arrival;
  child->parent_ = this;
  children_.emplace_back(child);
  childrenSorted_ = false;
  // Comes last, so that onEnter finds the child linked, with its order and tag set. Under a parent
  // that is not running, the child enters later, with the parent.
  if (running_) child->onEnter();
}

void Node::addChild(Node* child, int z, const std::string& name) {
  if (!child) return;
  child->setName(name);
  addChild(child, z, child->tag_);
}

void Node::setLocalZOrder(int z) {
  if (z == z_) return;
  z_ = z;
  if (parent_) parent_->childrenSorted_ = false;
}

void Node::sortChildren() const {
  if (childrenSorted_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
    // Lower z first, then earlier arrival: A with z 1, then B and C with z 0, come out as B, C, A.
    if (a->z_ != b->z_) return a->z_ < b->z_;
    return a->arrival_ < b->arrival_;
  });
  childrenSorted_ = true;
}

const std::vector<Ref<Node>>& Node::getChildren() const {
  // The caller gets the live list, not a copy. Adding or removing children while walking it would
  // break the walk, so onEnter, onExit and cleanup copy it first.
  sortChildren();
  return children_;
}

Node* Node::getChildByTag(int tag) const {
  for (const auto& c : getChildren())
    if (c->tag_ == tag) return c.get();
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (const auto& c : getChildren())
    if (c->name_ == name) return c.get();
  return nullptr;
}

Node* Node::findNodeByName(const std::string& name) {
  // Depth first, with the node itself before its children; among duplicate names the first met
  // wins.
  if (name_ == name) return this;
  for (const auto& c : getChildren())
    if (Node* n = c->findNodeByName(name)) return n;
  return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  Ref<Node> keep(child);  // stays alive until the safe point, even if this was the last reference
  // Exit and clean-up run while the child still knows its parent; the link is cut afterwards.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  child->parent_ = nullptr;
  // Looked up only now, because onExit and clean-up may have changed the list and made an earlier
  // iterator invalid.
  auto it = std::find_if(children_.begin(), children_.end(), [&](const Ref<Node>& c) { return c.get() == child; });
  if (it != children_.end()) children_.erase(it);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  std::vector<Ref<Node>> old;
  // Empties the list before any hook runs, so hooks can't disturb this loop, and the local list
  // keeps the children alive through it. A child that a hook adds goes into the new list and
  // stays.
  old.swap(children_);
  for (auto& c : old) {
    if (c->running_) c->onExit();
    if (cleanup) c->cleanup();
    c->parent_ = nullptr;
  }
}

void Node::cleanup() {
  auto& rt = nodeRuntime();
  rt.stopAllActions(this);
  rt.scheduler().unscheduleAll(this);
  rt.nodeCleanedUp(this);
  // A copy: an observer or a child's clean-up may change the list.
  auto kids = children_;
  for (auto& c : kids) c->cleanup();
}

// --- The runtime

namespace {
// Without a frame loop nothing runs: timers are kept but never fire, actions are dropped.
class IdleRuntime : public NodeRuntime {
 public:
  Scheduler& scheduler() override { return scheduler_; }
  void runAction(Action*, Node*) override {}
  void stopAction(Action*) override {}
  void stopActionByTag(Node*, int) override {}
  void stopAllActions(Node*) override {}
  Action* actionByTag(const Node*, int) override { return nullptr; }
  void nodeEntered(Node*) override {}
  void nodeExited(Node*) override {}
  void nodeCleanedUp(Node*) override {}
  Size visibleSize() const override { return {}; }

 private:
  Scheduler scheduler_;
};
NodeRuntime& (*g_runtimeSource)() = nullptr;
}  // namespace

NodeRuntime& nodeRuntime() {
  if (g_runtimeSource) return g_runtimeSource();
  // Never deleted, so that nodes destroyed late in the process can still reach it.
  static auto* idle = new IdleRuntime();
  return *idle;
}

void setNodeRuntime(NodeRuntime& (*source)()) {
  g_runtimeSource = source;
}

// --- Lifecycle

void Node::onEnter() {
  // Set before the children enter, so that a child added meanwhile is entered by addChild at once;
  // the check below then skips it. The parent check skips children removed by a sibling's onEnter.
  running_ = true;
  nodeRuntime().nodeEntered(this);
  auto kids = getChildren();
  for (auto& c : kids)
    if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
  auto kids = getChildren();
  for (auto& c : kids)
    if (c->running_) c->onExit();
  // The node counts as running until its children have left, the reverse of onEnter.
  running_ = false;
  nodeRuntime().nodeExited(this);
}

// --- Transforms

Affine Node::getNodeToParentTransform() const {
  // Most nodes never turn; skip the trigonometry for them (hit tests convert points often).
  float cs = 1, sn = 0;
  if (rotation_ != 0) {
    float rad = rotation_ * kPi / 180.0f;
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  Affine t;
  // Clockwise rotation in a y-up space.
  t.a = cs * scaleX_;
  // At 90 degrees the point (1, 0) goes to (0, -1), which is clockwise with y up.
  t.b = -sn * scaleX_;
  t.c = sn * scaleY_;
  t.d = cs * scaleY_;
  float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
  // Moves the anchor point onto position_. With size 100x40, anchor (0.5, 0.5), scale 2 and
  // position (200, 100), the anchor lies at (50, 20) and the origin lands at (200 - 100, 100 - 40)
  // = (100, 60).
  t.tx = position_.x - (t.a * ax + t.c * ay);
  t.ty = position_.y - (t.b * ax + t.d * ay);
  return t;
}

Affine Node::getNodeToWorldTransform() const {
  Affine t = getNodeToParentTransform();
  // Each ancestor multiplies from the left, so the node's own transform applies first and the
  // root's last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const {
  return getNodeToWorldTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Time and actions

void Node::scheduleUpdate() {
  nodeRuntime().scheduler().scheduleUpdate(this);
}
void Node::unscheduleUpdate() {
  nodeRuntime().scheduler().unscheduleUpdate(this);
}
bool Node::isUpdateScheduled() const {
  return nodeRuntime().scheduler().isUpdateScheduled(this);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
  nodeRuntime().scheduler().schedule(this, std::move(fn), interval, -1, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
  // Differs from schedule in passing 0 where that passes -1, with the delay in the interval's
  // place.
  nodeRuntime().scheduler().schedule(this, std::move(fn), delay, 0, key);
}

void Node::unschedule(const std::string& key) {
  nodeRuntime().scheduler().unschedule(this, key);
}
bool Node::isScheduled(const std::string& key) const {
  return nodeRuntime().scheduler().isScheduled(this, key);
}
void Node::unscheduleAllCallbacks() {
  nodeRuntime().scheduler().unscheduleAll(this);
}

Action* Node::runAction(Action* action) {
  nodeRuntime().runAction(action, this);
  return action;
}
void Node::stopAction(Action* action) {
  nodeRuntime().stopAction(action);
}
void Node::stopActionByTag(int tag) {
  nodeRuntime().stopActionByTag(this, tag);
}
void Node::stopAllActions() {
  nodeRuntime().stopAllActions(this);
}
Action* Node::getActionByTag(int tag) const {
  return nodeRuntime().actionByTag(this, tag);
}
int Node::getNumberOfRunningActions() const {
  return actionCount_;
}
void Node::pause() {
  // Sets the flag on this node alone; children keep their own.
  paused_ = true;
}
void Node::resume() {
  paused_ = false;
}

// --- Drawing

void Node::visit(Renderer& r, const Affine& parentWorld, float parentOpacity) {
  if (!visible_) return;
  Affine world = parentWorld * getNodeToParentTransform();
  // Passed down unrounded, so that rounding errors don't add up with depth; only draw gets whole
  // numbers.
  float op = parentOpacity * opacity_ / 255.0f;
  const auto& kids = getChildren();
  size_t i = 0;
  // Children with negative z are drawn behind the node, the rest in front: z -1, the node, z 0, z
  // 2. This relies on the sorted list, where the negative ones come first.
  for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(r, world, op);
  draw(r, world, static_cast<uint8_t>(std::lround(op)));
  for (; i < kids.size(); ++i) kids[i]->visit(r, world, op);
}

void Node::dumpFields(nlohmann::ordered_json& out) const {
  (void)out;
}

// --- Scene and layer

Scene::Scene() {
  // Read once, at construction; a later change of the visible size does not reach the scene by
  // itself.
  setContentSize(nodeRuntime().visibleSize());
}
Ref<Scene> Scene::create() {
  return Ref<Scene>(new Scene());
}

Layer::Layer() {
  setContentSize(nodeRuntime().visibleSize());
}
Ref<Layer> Layer::create() {
  return Ref<Layer>(new Layer());
}

}  // namespace eng
