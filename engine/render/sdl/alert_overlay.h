// The platform alert box, drawn over the scene by the SDL backend: a dimmed
// backdrop, a panel with the title and the message, and one "OK" button. It does
// not block: the game runs on underneath while it is open. Touches go to it
// while it is open; a tap on the button closes the oldest pending alert. Every
// touch, the window's mouse and a script's taps alike, reaches it one way: its
// listener, first in the engine's touch input.
#pragma once
#include "engine/input/touch.h"
#include "engine/label.h"
#include "engine/ref.h"
#include "engine/types.h"

namespace eng::sdl {

class SdlRenderer;

class AlertOverlay {
 public:
  static AlertOverlay& get();

  // Draws the oldest pending alert, if any.
  void draw(SdlRenderer& r);
  // A touch in design coordinates, as its listener hands it on; true when the
  // alert took it (every touch, while one is open).
  bool touch(TouchPhase phase, Vec2 at);
  bool isOpen() const;
  // Where the button and the panel are for the alert now open (zero when none).
  Rect buttonRect();
  Rect panelRect();
  // Forgets the laid-out alert and any finger on the button.
  void reset();
  // Registers the alert with the engine's touch input ahead of every other
  // listener, so that scripted taps (and any other touch source) reach it too,
  // and with the key dispatcher ahead of the scene: Esc, Space and Enter press
  // its one button.
  void installTouchListener();
  // Presses the button of the alert now open; false when none is.
  bool pressButton();
  // Draws the keyboard's focus mark (engine/input/focus.h) around the button it is on.
  static void drawFocus(SdlRenderer& r);

  static constexpr float kPanelWidth = 600, kTextWidth = 540, kButtonWidth = 220, kButtonHeight = 76;
  static constexpr int kMaxMessageLines = 14;

 private:
  AlertOverlay() = default;
  void layout();

  // What is laid out, to notice when the front alert changes.
  std::string message_, title_;
  bool laidOut_ = false;
  Ref<Label> titleLabel_, messageLabel_, okLabel_;
  Rect panel_, button_;
  Ref<TouchListener> listener_;
  bool pressed_ = false;
};

}  // namespace eng::sdl
