// The keys a player has besides the finger: Back (Esc on the desktop, the
// phone's back button), Confirm (Space or Enter), and on the desktop the keys
// that move the focus over the buttons (Tab, Shift+Tab and the arrows, focus.h).
//
// Screens and dialogs bind what a key does to a node of theirs. A key goes to
// the topmost shown node that has bindings, in drawing order (the one a tap
// would reach first). When that node binds nothing for the key, the key does
// nothing: a dialog without a close button is not skipped over to the screen
// below it. A key presses a dialog's own button, as a tap would, so it never
// takes a path that the dialog's own rules do not allow. An overlay (the
// platform alert box) is asked before the scene.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"

namespace eng {

class Node;

enum class Key { Back, Confirm, Next, Previous, Left, Right, Up, Down };
// "back", "confirm", "next", "previous", "left", "right", "up", "down": the names
// the runner's script uses.
const char* keyName(Key key);
bool keyFromName(const std::string& name, Key& out);

class KeyDispatcher : public NodeObserver {
 public:
  static KeyDispatcher& get();
  using Handler = std::function<void()>;

  // What the key does while owner is the topmost shown node with bindings.
  void bind(Node* owner, Key key, Handler handler);
  // The key presses the button, as a tap would: only while the button is shown
  // and enabled and its menu takes touches. The button is (or will be) inside
  // owner; the binding holds the button, not the owner, so a dialog dropped
  // before it ever ran is released as before.
  void bindButton(Node* owner, Key key, Node* button);
  // The owner takes every key and does nothing with it (a dialog with no close button).
  void block(Node* owner);
  // Forgets the bindings held by or for the node.
  void unbind(Node* node);
  size_t bindingCount() const { return entries_.size(); }

  // Asked before the scene; true when it took the key.
  void setOverlay(std::function<bool(Key)> overlay) { overlay_ = std::move(overlay); }
  // The node the key would go to now (the overlay aside), or null.
  Node* target() const;
  // True when something took the key (the overlay or a node with bindings). The
  // keys of the focus move it; Confirm presses the button the focus is on, if it
  // shows one, and otherwise goes to the node's binding.
  bool press(Key key);
  // Forgets every binding (between tests).
  void reset() { entries_.clear(); }

  void onNodeCleanup(Node* node) override { unbind(node); }

 private:
  KeyDispatcher();
  struct Entry {
    Ref<Node> anchor;   // the button, or the owner itself; clean-up unbinds
    const Node* owner;  // only ever compared with the anchor's live ancestors
    Key key;
    Handler handler;  // empty: the key does nothing
  };
  void add(Node* anchor, Node* owner, Key key, Handler handler);
  // The owner of the entry while its anchor is in the running scene under it, else null.
  static Node* liveOwner(const Entry& e);
  std::vector<Entry> entries_;
  std::function<bool(Key)> overlay_;
};

// A button (engine/input/pressable.h) a key may press now: shown, enabled, in a
// menu that takes touches. False for a node that is no button.
bool canPressButton(const Node* button);

// The script command "key NAME": the player presses the key; and the dump
// section "focus": the button the focus is on (its name and box), or null.
void registerKeyCommands();

}  // namespace eng
