// The desktop window: a resizable window showing the whole 720 x 1136 design
// area stretched to fill it (exact fit), the frame loop at 60 frames per second,
// the mouse as the finger, and the application's trips to the background.
#pragma once
#include <functional>
#include <memory>

#include "engine/runner.h"
#include "engine/types.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace eng::sdl {

class SdlRenderer;

inline constexpr int kDefaultWindowWidth = 450, kDefaultWindowHeight = 710;
inline constexpr const char* kWindowTitle = "Silkhand";
// The longest frame time the game is told about: after a stall the game moves
// on by this much, not by the whole stall.
inline constexpr double kMaxFrameTime = 0.1;
// The touch id the mouse has in the engine's touch input.
inline constexpr int kMouseFinger = 0;

// A point in a window of w x h (origin top left, y down) as a design point
// (origin bottom left, y up), under exact fit.
Vec2 windowToDesign(float x, float y, int w, int h);

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Needs SDL's video subsystem. False (and one log line) when no window can be made.
  bool open(int width = kDefaultWindowWidth, int height = kDefaultWindowHeight);
  // Handles one event; false once the window is to close.
  bool handle(const SDL_Event& e);
  // One frame of dt seconds: the director's tick, which draws and shows the frame.
  void frame(double dt);
  // True from a minimise or hide until the window is shown again.
  bool inBackground() const { return background_; }
  bool vsync() const { return vsync_; }
  SDL_Window* sdlWindow() const { return window_; }
  SdlRenderer* renderer() const { return renderer_.get(); }

  // Where the mouse-as-finger goes, in design coordinates, when the alert box
  // does not take it. By default the engine's touch input.
  std::function<void(TouchPhase, Vec2)> onTouch;

 private:
  bool makeRenderer();
  void touch(TouchPhase phase, int x, int y);
  void route(TouchPhase phase, Vec2 at);
  void toBackground();
  void toForeground();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  bool vsync_ = false;
  bool background_ = false;
  bool pressed_ = false;
  Vec2 lastTouch_;
  enum class Owner { None, Alert, Game } owner_ = Owner::None;
};

// Opens the window on the running scene and runs until it is closed; the exit status.
int runWindow(const RunOptions& opts);

}  // namespace eng::sdl
