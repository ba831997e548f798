/*
 * Keeps the key bindings and decides who gets a pressed key: first the overlay, then the focus for
 * its own keys, then the topmost shown node with live bindings. A binding counts only while its
 * anchor is running under its owner, which is worked out anew at each press. Node clean-up, heard
 * through the director, takes bindings out. The script command goes through the same press as
 * other callers.
 */
#include "engine/input/keys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>
#include <iterator>

#include "engine/input/focus.h"
#include "engine/input/pressable.h"
#include "engine/node.h"
#include "engine/runner.h"

namespace eng {

namespace {
// In the order of Key's enumerators: both conversions use the index as the key's value, so a new
// key needs its name at the same place.
constexpr const char* kKeyNames[] = {"back", "confirm", "next", "previous", "left", "right", "up", "down"};
}

const char* keyName(Key key) {
  return kKeyNames[int(key)];
}

// Needs an exact match; out is left untouched when it returns false.
bool keyFromName(const std::string& name, Key& out) {
  for (int i = 0; i < int(std::size(kKeyNames)); ++i)
    if (name == kKeyNames[i]) {
      out = Key(i);
      return true;
    }
  return false;
}

KeyDispatcher& KeyDispatcher::get() {
  static auto* k = new KeyDispatcher();
  return *k;
}

KeyDispatcher::KeyDispatcher() {
  Director::get().addObserver(this);
}

void KeyDispatcher::add(Node* anchor, Node* owner, Key key, Handler handler) {
  if (!anchor || !owner) return;
  // Bindings of dialogs dropped before they ever ran: only this list holds them.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) {
                                  return e.anchor->refCount() == 1 && !e.anchor->getParent() && !e.anchor->isRunning();
                                }),
                 entries_.end());
  // The order of adding matters: press runs the first entry that fits.
  entries_.push_back({Ref<Node>(anchor), owner, key, std::move(handler)});
}

void KeyDispatcher::bind(Node* owner, Key key, Handler handler) {
  add(owner, owner, key, std::move(handler));
}

bool canPressButton(const Node* button) {
  auto* p = dynamic_cast<const Pressable*>(button);
  return p && p->takesPressNow();
}

void KeyDispatcher::bindButton(Node* owner, Key key, Node* button) {
  // The raw pointer is good because the entry's anchor holds the button. Whether it can be pressed
  // is asked at the press, as that may change after binding.
  add(button, owner, key, [button] {
    if (canPressButton(button)) dynamic_cast<Pressable*>(button)->pressAsTap();
  });
}

void KeyDispatcher::block(Node* owner) {
  // With no handler the entry only makes the owner count in target(), so keys bound further down
  // are not reached.
  add(owner, owner, Key::Back, nullptr);
}

void KeyDispatcher::unbind(Node* node) {
  // Matching the owner too drops the bindings of its buttons when the owner itself is cleaned up.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [node](const Entry& e) { return e.anchor.get() == node || e.owner == node; }),
                 entries_.end());
}

// Walks up from the anchor, itself included, and returns the node it met. The stored owner pointer
// is only compared, never followed, so it need not be alive.
Node* KeyDispatcher::liveOwner(const Entry& e) {
  if (!e.anchor->isRunning()) return nullptr;
  for (Node* n = e.anchor.get(); n; n = n->getParent())
    if (n == e.owner) return n;
  return nullptr;
}

Node* KeyDispatcher::target() const {
  Node* root = Director::get().getRunningScene();
  if (!root || entries_.empty()) return nullptr;
  std::unordered_set<const Node*> owners;
  for (const auto& e : entries_)
    if (Node* o = liveOwner(e)) owners.insert(o);
  if (owners.empty()) return nullptr;
  // Drawing order: children below zero, the node, then the other children; the
  // last owner met is drawn on top. Hidden branches are not looked into.
  Node* top = nullptr;
  // Relies on children being sorted by z order: with -1, 0 and 2 the walk takes -1, the node, 0,
  // then 2. An owner inside another is therefore usually met later and wins.
  std::function<void(Node*)> visit = [&](Node* n) {
    if (!n->isVisible()) return;
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visit(kids[i].get());
    if (owners.count(n)) top = n;
    for (; i < kids.size(); ++i) visit(kids[i].get());
  };
  visit(root);
  return top;
}

// The focus keys return true even when there is no button to move to. Confirm goes on to the
// bindings only when the focus has nothing to press.
bool KeyDispatcher::press(Key key) {
  if (overlay_ && overlay_(key)) return true;
  KeyFocus& focus = KeyFocus::get();
  switch (key) {
    case Key::Next: focus.move(FocusMove::Next); return true;
    case Key::Previous: focus.move(FocusMove::Previous); return true;
    case Key::Left: focus.move(FocusMove::Left); return true;
    case Key::Right: focus.move(FocusMove::Right); return true;
    case Key::Up: focus.move(FocusMove::Up); return true;
    case Key::Down: focus.move(FocusMove::Down); return true;
    case Key::Confirm:
      if (focus.press()) return true;
      break;
    case Key::Back: break;
  }
  Node* top = target();
  if (!top) return false;
  Ref<Node> keep(top);  // the handler may close the dialog, or the whole scene
  // Anchors and handlers are copied out first, since a handler may unbind itself and change
  // entries_ while it runs.
  std::vector<std::pair<Ref<Node>, Handler>> run;
  for (const auto& e : entries_)
    if (e.key == key && e.handler && liveOwner(e) == top) run.push_back({e.anchor, e.handler});
  // One press, one action.
  if (!run.empty()) run.front().second();
  // True even if nothing ran: the top node took the key.
  return true;
}

void registerKeyCommands() {
  Runner::get().addDumpSection("focus", [] {
    Node* m = KeyFocus::get().focused();
    // A default-made value is written as null.
    if (!m) return nlohmann::ordered_json();
    const Rect b = m->getWorldBoundingBox();
    return nlohmann::ordered_json{
        {"name", m->getName()}, {"x", b.minX()}, {"y", b.minY()}, {"w", b.size.width}, {"h", b.size.height}};
  });
  Runner::get().addCommand("key", {1, 1,
                                   [](const std::vector<std::string>& a, std::string& e) {
                                     Key k;
                                     if (keyFromName(a[0], k)) return true;
                                     e = "needs back, confirm, next, previous, left, right, up or down, not '" + a[0] +
                                         "'";
                                     return false;
                                   },
                                   [](const std::vector<std::string>& a, std::string&) {
                                     Key k;
                                     // The result of press is dropped, so a key nobody takes does
                                     // not fail the script.
                                     if (keyFromName(a[0], k)) KeyDispatcher::get().press(k);
                                     return true;
                                   }});
}

}  // namespace eng
