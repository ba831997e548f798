// The desktop window: a resizable window showing the whole design area in its
// own shape at any window size, the bands beside it filled with the scene's own
// backdrop, frames of exactly 1/60 s, the mouse as the finger, and the
// application's trips to the background (minimised, hidden or without the
// keyboard's focus: the game waits, music and effects too). The window never
// runs a loop of its own: whoever hosts it (the desktop entry, the browser's
// animation frames) calls step() once per frame.
#pragma once
#include <functional>
#include <memory>

#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/runner.h"
#include "engine/types.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace eng {
class SessionRecorder;
}

namespace eng::sdl {

class SdlRenderer;

inline constexpr int kDefaultWindowWidth = 450, kDefaultWindowHeight = 710;
// The game always moves in steps of this length, as the headless runner does,
// so a window session and its replay see the same frames.
inline constexpr double kStepTime = 1.0 / 60.0;
// The most steps one call catches up: after a stall the game moves on by this
// much, not by the whole stall.
inline constexpr int kMaxCatchUpSteps = 6;
// The touch id the mouse has in the engine's touch input.
inline constexpr int kMouseFinger = 0;
// The smallest window: a quarter of the design area (half of each side).
inline constexpr int kMinWindowWidth = 360, kMinWindowHeight = 568;

// Where the window was and how big, between runs. Kept in a file of its own,
// not in the game's settings store.
struct Placement {
  int x = 0, y = 0, w = kDefaultWindowWidth, h = kDefaultWindowHeight;
  bool known = false;  // a remembered one (else centred at the default size)
  // Left in fullscreen or maximised: it opens so again, and x, y, w, h are where
  // F11 or the window manager's restore bring it back to.
  bool fullscreen = false, maximized = false;
};
// The remembered placement, or the default one when the file is missing or bad.
Placement loadPlacement(const std::string& file);
bool savePlacement(const std::string& file, const Placement& p);
// A remembered placement made to fit: at least the minimum size, at most the
// bounds given (the usable area of the displays), and on one of them.
Placement fitPlacement(Placement p, const Rect& bounds);

// A point in a window of w x h (origin top left, y down) as a design point
// (origin bottom left, y up), the design area fitted in its own shape
// (engine/render/letterbox.h).
Vec2 windowToDesign(float x, float y, int w, int h);
// Whether the point lies on the design area rather than on the bands beside it.
bool onDesignArea(float x, float y, int w, int h);

// Turns the host's clock into whole fixed steps: the time between calls is
// added up and spent in kStepTime steps, the remainder carried to the next call.
class StepClock {
 public:
  // Steps due after `elapsed` more seconds (0 .. kMaxCatchUpSteps).
  int advance(double elapsed);
  // Forgets the time carried over (after a stay in the background).
  void reset() { carried_ = 0; }
  // Seconds until the next step falls due.
  double untilNextStep() const { return kStepTime - carried_; }

 private:
  double carried_ = 0;
};

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Needs SDL's video subsystem. False (and one log line) when no window can be
  // made. Opens where placementFile says, with the icon made from iconFile.
  bool open(int width = kDefaultWindowWidth, int height = kDefaultWindowHeight);
  // Writes the size and position the window has out of fullscreen and not
  // maximised to placementFile, and whether it is in fullscreen or maximised.
  bool savePlacement() const;
  // F11 and Alt+Enter: fullscreen on the desktop's resolution, and back.
  void toggleFullscreen();
  bool isFullscreen() const;
  // Handles one event; false once the window is to close.
  bool handle(const SDL_Event& e);
  // The host says the window is hidden or shown again, as a page's tab does:
  // a hidden tab gets no animation frames, so SDL's own event for it would wait
  // until the tab is back.
  void setHidden(bool hidden);
  // One frame of dt seconds: the director's tick, which draws and shows the frame.
  void frame(double dt);
  // One call of the host's frame loop: handles the waiting events, then runs
  // the steps due since the last call (drawing only the last). False once the
  // window is to close.
  bool step();
  // Seconds the host may wait before the next step() has anything to do.
  double idleTime() const;
  // The host's rest between two steps, called once after each: until the next
  // step is due (rounded up, never spun out: waking a little late only carries
  // the time over), or while nothing moves until an event comes or idleTime()
  // has passed. A page's host does not call it: the browser paces the frames.
  void rest() const;
  // True from a minimise, a hide or a loss of the keyboard's focus until the
  // window is shown and has the focus again.
  bool inBackground() const { return background_; }
  // The next frame is drawn and what the window shows is written to file as PNG
  // (a window run's --screenshot, on SIGUSR1).
  void screenshotNext(std::string file);
  bool vsync() const { return vsync_; }
  SDL_Window* sdlWindow() const { return window_; }
  SdlRenderer* renderer() const { return renderer_.get(); }

  // Where the mouse-as-finger goes, in design coordinates. By default the
  // engine's touch input, where the alert box hears it first.
  std::function<void(TouchPhase, Vec2)> onTouch;
  // Where Esc (and the back button) and Space or Enter go. By default the
  // engine's key dispatcher.
  std::function<void(Key)> onKey;

  // Set before open(): the placement file ("" for none) and the icon's picture.
  std::string placementFile;
  std::string iconFile;
  // The picture behind the bands when the scene has no backdrop of its own.
  std::string surroundPicture;
  // On a phone or a tablet held sideways, this text stands in the band beside
  // the game (empty or unset: none), asked for once a frame.
  std::function<std::string()> turnNote;
  // A desktop window keeps the smallest size; a page's canvas or a phone's screen is
  // as big as it is.
  bool holdMinimumSize = true;
  // A desktop window waits while another has the keyboard's focus; a page waits
  // only while its tab is hidden.
  bool pauseWithoutFocus = true;
  // When set, every touch, key and trip to the background is written down, and every step counted.
  SessionRecorder* recorder = nullptr;

 private:
  bool makeRenderer();
  void touch(TouchPhase phase, int x, int y);
  void route(TouchPhase phase, Vec2 at);
  void toBackground();
  void toForeground();
  // Goes to the background or comes back as hidden_ and unfocused_ say.
  void updateBackground();
  void keepMinimumSize();
  void placeAgain();
  void key(const SDL_Event& e);
  void noteWindowedPlacement();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  bool vsync_ = false;
  bool background_ = false;
  bool hidden_ = false, unfocused_ = false;
  bool pressed_ = false;
  Placement wanted_;     // where open() put the window, to set again once it is framed
  int placeFrames_ = 0;  // steps left in which the frame may still move it
  int placeMoves_ = 0;
  Vec2 lastTouch_;
  StepClock clock_;
  uint64_t lastStep_ = 0;  // performance counter at the last step(), 0 before the first
  Placement windowed_;     // out of fullscreen, as last seen
};

// Starts SDL's video; false (with one message on standard error) when there is
// no display to show a window on. A window run asks before it opens the sound
// device, so that a machine with neither hears only about the display.
bool startVideo();
// The video a page's canvas needs, with no display check (the page is the
// display); false with one log line when the browser gives none.
bool startPageVideo();
// Starts SDL's video (when startVideo has not) and opens the window on the
// running scene; false (with a message on standard error) when there is no
// display or no window.
bool openWindow(Window& window);
// Closes SDL's video after the window is gone.
void closeWindow();

}  // namespace eng::sdl
