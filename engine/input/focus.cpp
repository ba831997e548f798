#include "engine/input/focus.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/input/keys.h"
#include "engine/input/pressable.h"
#include "engine/node.h"

namespace eng {
namespace {

// Rows closer than this (design units) are one row of the reading order.
constexpr float kRowSlack = 24;

struct Entry {
  Node* item;
  Rect box;
  Vec2 mid;
  int rank;     // drawing order in the scene, higher on top
  bool inside;  // under the node the keys go to
};

Vec2 middle(const Rect& r) {
  return {r.minX() + r.size.width / 2, r.minY() + r.size.height / 2};
}

// Every button a tap could reach, in drawing order, with where it is.
std::vector<Entry> pressable(Node* root, Node* keyTarget) {
  std::vector<Entry> out;
  int rank = 0;
  std::function<void(Node*, bool)> visit = [&](Node* n, bool inside) {
    if (!n->isVisible()) return;
    inside = inside || n == keyTarget;
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visit(kids[i].get(), inside);
    if (canPressButton(n)) {
      const Rect b = n->getWorldBoundingBox();
      if (b.size.width > 0 && b.size.height > 0) out.push_back({n, b, middle(b), rank, inside});
    }
    ++rank;
    for (; i < kids.size(); ++i) visit(kids[i].get(), inside);
  };
  visit(root, keyTarget == nullptr);
  return out;
}

// Whether the entry may have the focus, among all the pressable buttons.
bool focusable(const Entry& e, const std::vector<Entry>& all, Size screen) {
  if (!e.inside) return false;
  if (e.mid.x < 0 || e.mid.y < 0 || e.mid.x > screen.width || e.mid.y > screen.height) return false;
  // Nearly the whole screen: a dialog's catcher of taps.
  if (e.box.size.width >= 0.9f * screen.width && e.box.size.height >= 0.9f * screen.height) return false;
  for (const Entry& o : all) {
    if (o.item == e.item || o.rank < e.rank) continue;
    // Under a button drawn above it: a tap at its middle goes there instead.
    if (o.box.containsPoint(e.mid)) return false;
    // Other buttons lie on it: it only takes the taps between them.
    if (o.inside && e.box.containsPoint(o.mid)) return false;
  }
  return true;
}

}  // namespace

KeyFocus& KeyFocus::get() {
  static auto* f = new KeyFocus();
  return *f;
}

KeyFocus::KeyFocus() {
  Director::get().addObserver(this);
}

std::vector<Node*> KeyFocus::candidates() const {
  Node* scene = Director::get().getRunningScene();
  if (!scene) return {};
  const std::vector<Entry> all = pressable(scene, KeyDispatcher::get().target());
  const Size screen = Director::get().designSize();
  std::vector<const Entry*> ok;
  for (const Entry& e : all)
    if (focusable(e, all, screen)) ok.push_back(&e);
  // Reading order: rows from the top, each from the left.
  std::stable_sort(ok.begin(), ok.end(), [](const Entry* a, const Entry* b) {
    if (std::fabs(a->mid.y - b->mid.y) > kRowSlack) return a->mid.y > b->mid.y;
    return a->mid.x < b->mid.x;
  });
  std::vector<Node*> out;
  for (const Entry* e : ok) out.push_back(e->item);
  return out;
}

Node* KeyFocus::focused() const {
  if (!focused_) return nullptr;
  const auto c = candidates();
  Node* m = focused_.get();
  return std::find(c.begin(), c.end(), m) != c.end() ? m : nullptr;
}

void KeyFocus::move(FocusMove how) {
  const auto c = candidates();
  if (c.empty()) {
    focused_.reset();
    return;
  }
  auto at = std::find(c.begin(), c.end(), focused_.get());
  if (at == c.end()) {
    // The first key shows the mark: on the first button, or the last for Shift+Tab.
    focused_ = how == FocusMove::Previous ? c.back() : c.front();
    return;
  }
  const size_t i = size_t(at - c.begin());
  if (how == FocusMove::Next) {
    focused_ = c[(i + 1) % c.size()];
    return;
  }
  if (how == FocusMove::Previous) {
    focused_ = c[(i + c.size() - 1) % c.size()];
    return;
  }
  // The nearest button that way: distance along the way, and twice as much across it.
  const Vec2 from = middle((*at)->getWorldBoundingBox());
  Node* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Node* m : c) {
    if (m == *at) continue;
    const Vec2 d = middle(m->getWorldBoundingBox()) - from;
    float along = 0, across = 0;
    switch (how) {
      case FocusMove::Left: along = -d.x, across = d.y; break;
      case FocusMove::Right: along = d.x, across = d.y; break;
      case FocusMove::Up: along = d.y, across = d.x; break;
      default: along = -d.y, across = d.x; break;
    }
    // Within a wide cone that way: a button far to the side is not "that way".
    if (along < 1 || std::fabs(across) > 2 * along) continue;
    const float score = along + 2 * std::fabs(across);
    if (score < bestScore) {
      bestScore = score;
      best = m;
    }
  }
  if (best) focused_ = best;
}

bool KeyFocus::press() {
  Node* m = focused();
  if (!m) return false;
  Ref<Node> keep(m);  // the button may close its dialog, or the scene
  dynamic_cast<Pressable*>(m)->pressAsTap();
  return true;
}

Rect KeyFocus::box() const {
  Node* m = focused();
  return m ? m->getWorldBoundingBox() : Rect();
}

uint64_t KeyFocus::signature() const {
  const Rect b = box();
  if (b.size.width <= 0) return 0;
  auto bits = [](float v) { return uint64_t(std::hash<float>()(v)); };
  return bits(b.minX()) ^ (bits(b.minY()) << 13) ^ (bits(b.size.width) << 27) ^ (bits(b.size.height) << 41) ^ 1;
}

void KeyFocus::onNodeCleanup(Node* node) {
  if (focused_.get() == node) focused_.reset();
}

}  // namespace eng
