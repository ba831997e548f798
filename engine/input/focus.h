// The keyboard's focus: Tab and the arrow keys move a visible mark over the
// buttons of the screen or the dialog on top, Enter presses the one it is on.
//
// The buttons it may be on are those a tap at their middle would press now: shown
// and enabled, in a menu that takes touches, on the screen, inside the node the
// keys go to (KeyDispatcher::target, the dialog on top) when there is one, and not
// under a button drawn above them. A button that other buttons lie on (a dialog's
// picture that takes the taps between its buttons), and one that covers nearly
// the whole screen, only takes taps: the focus passes it by. Tab goes in reading
// order (rows from the top, each from the left), Shift+Tab back; an arrow goes to
// the nearest button that way. The mark appears with the first of these keys and
// goes with the next touch, so a mouse and a finger see nothing of it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/director.h"
#include "engine/ref.h"
#include "engine/types.h"

namespace eng {

class Node;

enum class FocusMove { Next, Previous, Left, Right, Up, Down };

class KeyFocus : public NodeObserver {
 public:
  static KeyFocus& get();

  // The buttons the focus may be on now, in reading order.
  std::vector<Node*> candidates() const;
  // The button the mark is on, while it may still be on it; else null.
  Node* focused() const;
  // Moves the mark (showing it on the first button when it shows nothing).
  void move(FocusMove how);
  // Presses the button the mark is on, as a tap would; false when there is none.
  bool press();
  // The mark goes (a touch); the next key shows it again.
  void clear() { focused_.reset(); }
  // Where the mark is drawn, in design coordinates; empty when there is none.
  Rect box() const;
  // Changes whenever the mark moves, appears or goes (for a window that draws only changed frames).
  uint64_t signature() const;

  void onNodeCleanup(Node* node) override;

 private:
  KeyFocus();
  Ref<Node> focused_;  // a button (pressable.h)
};

}  // namespace eng
