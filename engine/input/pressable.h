// What the keys and the keyboard's focus press: a button on the screen, pressed
// as a tap would press it. The buttons (engine/menu.h) say whether a tap would
// take them now and what it does; the keys know nothing more of them.
#pragma once

namespace eng {

class Pressable {
 public:
  virtual ~Pressable() = default;
  // Whether a tap at its middle would press it now: in the running scene, shown,
  // enabled, in a menu that takes touches.
  virtual bool takesPressNow() const = 0;
  // What the tap does.
  virtual void pressAsTap() = 0;
};

}  // namespace eng
