#include "engine/window/sdl/window.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/focus.h"
#include "engine/log.h"
#include "engine/stderr_capture.h"
#include "engine/program.h"
#include "engine/safe_file.h"
#include "engine/session_recorder.h"
#include "engine/render/sdl/alert_overlay.h"
#include "engine/window/sdl/icon.h"
#include "engine/render/letterbox.h"
#include "engine/render/sdl/offscreen.h"
#include "engine/render/sdl/sdl_renderer.h"

namespace eng::sdl {

Vec2 windowToDesign(float x, float y, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  // The design area keeps its shape in the window, as the renderer draws it.
  const Size design = Director::get().designSize();
  return screenToDesign(fitDesign(design, w, h), design, x, y);
}

bool onDesignArea(float x, float y, int w, int h) {
  const Letterbox b = fitDesign(Director::get().designSize(), w, h);
  return x >= float(b.x) && y >= float(b.y) && x < float(b.x + b.w) && y < float(b.y + b.h);
}

Placement loadPlacement(const std::string& file) {
  Placement p;
  // Read as the settings store reads its file: a FIFO, a device or a link
  // under the name is refused at once, never waited on or read without end.
  files::ReadOptions options;
  options.maxBytes = 64 << 10;
  options.noFollow = true;
  std::string text;
  const files::Read r = files::readRegular(file, text, options);
  if (r == files::Read::Missing) return p;
  if (r != files::Read::Ok) {
    log("window: cannot read %s (%s); the window opens centred", file.c_str(),
        files::describe(r, file, options).c_str());
    return p;
  }
  auto j = nlohmann::json::parse(text, nullptr, false);
  auto whole = [&](const char* k) { return j.is_object() && j.contains(k) && j[k].is_number_integer(); };
  if (!whole("x") || !whole("y") || !whole("w") || !whole("h")) {
    log("window: %s is not a window placement; the window opens centred", file.c_str());
    return p;
  }
  // Values a hand-edited file may hold are bounded before they meet int.
  auto get = [&](const char* k) { return int(std::clamp<long long>(j[k].get<long long>(), -100000, 100000)); };
  p.x = get("x");
  p.y = get("y");
  p.w = get("w");
  p.h = get("h");
  p.known = true;
  auto flag = [&](const char* k) { return j.contains(k) && j[k].is_boolean() && j[k].get<bool>(); };
  p.fullscreen = flag("fullscreen");
  p.maximized = flag("maximized");
  return p;
}

bool savePlacement(const std::string& file, const Placement& p) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  // Through the store's writer: a temporary file of its own (a link planted
  // as window.json.tmp is never written through), synced, then renamed.
  std::string error;
  if (files::writeAtomically(
          file,
          nlohmann::json{
              {"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}, {"fullscreen", p.fullscreen}, {"maximized", p.maximized}}
                  .dump() +
              "\n",
          error))
    return true;
  log("window: cannot save %s (%s)", file.c_str(), error.c_str());
  return false;
}

Placement fitPlacement(Placement p, const Rect& bounds) {
  const int bw = int(bounds.size.width), bh = int(bounds.size.height);
  p.w = std::max(kMinWindowWidth, bw > 0 ? std::min(p.w, bw) : p.w);
  p.h = std::max(kMinWindowHeight, bh > 0 ? std::min(p.h, bh) : p.h);
  if (!p.known || bw <= 0 || bh <= 0) return p;
  // A window whose title bar would be off every screen (a display unplugged
  // since) is brought back inside.
  const int bx = int(bounds.minX()), by = int(bounds.minY());
  p.x = std::clamp(p.x, bx, std::max(bx, bx + bw - p.w));
  p.y = std::clamp(p.y, by, std::max(by, by + bh - p.h));
  return p;
}

Window::Window() {
  // The mouse is finger 0 of the engine's touch input.
  onTouch = [](TouchPhase phase, Vec2 at) {
    auto& d = EventDispatcher::get();
    switch (phase) {
      case TouchPhase::Began: d.touchBegan(kMouseFinger, at); break;
      case TouchPhase::Moved: d.touchMoved(kMouseFinger, at); break;
      case TouchPhase::Ended: d.touchEnded(kMouseFinger, at); break;
      case TouchPhase::Cancelled: d.touchCancelled(kMouseFinger, at); break;
    }
  };
  onKey = [](Key k) { KeyDispatcher::get().press(k); };
}

Window::~Window() {
  Director& d = Director::get();
  if (renderer_ && d.getRenderer() == renderer_.get()) d.setRenderer(nullptr);
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::open(int width, int height) {
  // A click that focuses the window is a tap too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  Placement p;
  p.w = width;
  p.h = height;
  if (!placementFile.empty()) p = loadPlacement(placementFile);
  // The usable area of all the displays together.
  Rect bounds;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) != 0) continue;
    const float x0 = i == 0 ? float(r.x) : std::min(bounds.minX(), float(r.x));
    const float y0 = i == 0 ? float(r.y) : std::min(bounds.minY(), float(r.y));
    const float x1 = i == 0 ? float(r.x + r.w) : std::max(bounds.maxX(), float(r.x + r.w));
    const float y1 = i == 0 ? float(r.y + r.h) : std::max(bounds.maxY(), float(r.y + r.h));
    bounds = Rect(x0, y0, x1 - x0, y1 - y0);
  }
  p = fitPlacement(p, bounds);
  const int x = p.known ? p.x : int(SDL_WINDOWPOS_CENTERED), y = p.known ? p.y : int(SDL_WINDOWPOS_CENTERED);
  // Left in fullscreen or maximised, it comes back so; F11 or the restore then
  // bring it to where it was before.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (p.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) | (p.maximized ? SDL_WINDOW_MAXIMIZED : 0);
  window_ = SDL_CreateWindow(program::identity().title.c_str(), x, y, p.w, p.h, flags);
  if (!window_) {
    log("no window: %s", SDL_GetError());
    return false;
  }
  // Also in the window manager's hints, so that dragging an edge stops there.
  if (holdMinimumSize) SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
  // A window manager puts its frame where the window was asked to be, so the
  // inside would come out lower by the title bar each run: once the frame is
  // known, the inside is put where it was left.
  wanted_ = p;
  placeFrames_ = p.known ? 30 : 0;
  placeMoves_ = 0;
  if (!iconFile.empty()) {
    if (SDL_Surface* icon = makeSquareIcon(iconFile, 128)) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
  }
  if (p.fullscreen || p.maximized) windowed_ = p;  // until the window is seen as a plain window
  noteWindowedPlacement();
  if (!makeRenderer()) return false;
  // The renderer may have made the window again (for the visual it draws with),
  // which forgets the smallest size in the window manager's hints: set it again.
  if (holdMinimumSize) SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
  return true;
}

bool Window::makeRenderer() {
  Director& d = Director::get();
  if (renderer_ && d.getRenderer() == renderer_.get()) d.setRenderer(nullptr);
  renderer_.reset();  // its copies of pictures and texts die with it
  if (sdl_) SDL_DestroyRenderer(sdl_);
  sdl_ = nullptr;
  sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_) {
    log("no renderer for the window: %s", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_, &info) == 0) vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  renderer_ = std::make_unique<SdlRenderer>(sdl_);
  renderer_->setPresent(true);
  renderer_->setSurround(true, surroundPicture);
  renderer_->setOverlay([](SdlRenderer& r) {
    AlertOverlay::drawFocus(r);
    AlertOverlay::get().draw(r);
  });
  renderer_->setOverlaySignature([] { return KeyFocus::get().signature(); });
  // A picture that did not change stays on screen undrawn (an idle title costs next to nothing).
  renderer_->setSkipUnchangedFrames(true, [] { return !AlertOverlay::get().isOpen(); });
  d.setRenderer(renderer_.get());
  AlertOverlay::get().installTouchListener();
  return true;
}

bool Window::isFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::toggleFullscreen() {
  if (!window_) return;
  // Exact fit stretches the design area over the whole screen: all of it stays in view.
  if (SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    log("window: fullscreen refused: %s", SDL_GetError());
}

void Window::noteWindowedPlacement() {
  if (!window_ || isFullscreen() || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
    return;
  Placement p;
  SDL_GetWindowPosition(window_, &p.x, &p.y);
  SDL_GetWindowSize(window_, &p.w, &p.h);
  p.known = true;
  windowed_ = p;
}

bool Window::savePlacement() const {
  if (placementFile.empty() || !windowed_.known) return false;
  Placement p = windowed_;
  p.fullscreen = isFullscreen();
  p.maximized = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
  return eng::sdl::savePlacement(placementFile, p);  // a failure is logged with its reason
}

void Window::key(const SDL_Event& e) {
  if (e.key.repeat || background_) return;
  const SDL_Keycode k = e.key.keysym.sym;
  const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
  const bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_RETURN2;
  if (k == SDLK_F11 || (enter && alt)) {
    toggleFullscreen();
    return;
  }
  const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
  Key pressed;
  if (k == SDLK_ESCAPE || k == SDLK_AC_BACK)
    pressed = Key::Back;
  else if (enter || k == SDLK_SPACE)
    pressed = Key::Confirm;
  else if (k == SDLK_TAB)
    pressed = shift ? Key::Previous : Key::Next;
  else if (k == SDLK_LEFT)
    pressed = Key::Left;
  else if (k == SDLK_RIGHT)
    pressed = Key::Right;
  else if (k == SDLK_UP)
    pressed = Key::Up;
  else if (k == SDLK_DOWN)
    pressed = Key::Down;
  else
    return;
  // A key while the finger is down waits for nothing: the press goes on.
  if (recorder) recorder->input(std::string("key ") + keyName(pressed));
  if (onKey) onKey(pressed);
}

void Window::updateBackground() {
  if (hidden_ || unfocused_)
    toBackground();
  else
    toForeground();
}

void Window::toBackground() {
  if (background_) return;
  background_ = true;
  // A finger cannot stay down on a window that is gone.
  if (pressed_) {
    pressed_ = false;
    route(TouchPhase::Cancelled, lastTouch_);
  }
  if (recorder) recorder->input("background");
  if (auto* app = Application::getInstance())
    app->applicationDidEnterBackground();
  else
    Director::get().stopAnimation();
}

void Window::toForeground() {
  if (!background_) return;
  background_ = false;
  if (recorder) recorder->input("foreground");
  if (renderer_) renderer_->redrawNext();  // the window is shown again: draw it whatever it shows
  if (auto* app = Application::getInstance())
    app->applicationWillEnterForeground();
  else
    Director::get().startAnimation();
}

void Window::setHidden(bool hidden) {
  hidden_ = hidden;
  updateBackground();
}

void Window::touch(TouchPhase phase, int x, int y) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  route(phase, windowToDesign(float(x), float(y), w, h));
}

void Window::route(TouchPhase phase, Vec2 at) {
  lastTouch_ = at;
  if (recorder) {
    static const char* kCommand[] = {"press", "move", "release", "cancel"};
    recorder->input(std::string(kCommand[int(phase)]) + " " + SessionRecorder::number(at.x) + " " +
                    SessionRecorder::number(at.y));
  }
  // The alert box hears touches where every other source's go: first in the
  // engine's touch input (AlertOverlay::installTouchListener).
  if (onTouch) onTouch(phase, at);
}

bool Window::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      if (window_ && e.window.windowID != SDL_GetWindowID(window_)) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return false;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          hidden_ = true;
          updateBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          hidden_ = false;
          updateBackground();
          break;
        // A window that is not the one the player works in waits for them.
        case SDL_WINDOWEVENT_FOCUS_LOST:
          unfocused_ = pauseWithoutFocus;
          updateBackground();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          unfocused_ = false;
          updateBackground();
          break;
        case SDL_WINDOWEVENT_MOVED: noteWindowedPlacement(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          keepMinimumSize();
          noteWindowedPlacement();
          if (renderer_) renderer_->redrawNext();  // what was on screen may be gone
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          if (renderer_) renderer_->redrawNext();
          break;
        default: break;
      }
      break;
    case SDL_KEYDOWN: key(e); break;
    case SDL_RENDER_DEVICE_RESET:
      // The GPU lost every texture: start over with a new renderer, which copies pictures anew.
      if (!makeRenderer()) return false;
      break;
    case SDL_APP_DIDENTERBACKGROUND:
      hidden_ = true;
      updateBackground();
      break;
    case SDL_APP_WILLENTERFOREGROUND:
      hidden_ = false;
      updateBackground();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && !pressed_ && !background_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // A press on the bands beside the game is no touch of the game's (a drag
        // that starts on the game may go on over them).
        if (!onDesignArea(float(e.button.x), float(e.button.y), w, h)) break;
        pressed_ = true;
        touch(TouchPhase::Began, e.button.x, e.button.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (pressed_) touch(TouchPhase::Moved, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
        pressed_ = false;
        touch(TouchPhase::Ended, e.button.x, e.button.y);
      }
      break;
    default: break;
  }
  return true;
}

void Window::frame(double dt) {
  Director& d = Director::get();
  if (renderer_ && d.getRenderer() != renderer_.get()) d.setRenderer(renderer_.get());
  d.tick(dt);
}

int StepClock::advance(double elapsed) {
  if (!(elapsed > 0)) return 0;  // a clock that stood still or went back
  carried_ += elapsed;
  // A microsecond of slack, so that rounding never turns a whole step into none.
  int steps = int((carried_ + 1e-6) / kStepTime);
  carried_ = std::max(0.0, carried_ - steps * kStepTime);
  if (steps > kMaxCatchUpSteps) {
    steps = kMaxCatchUpSteps;
    carried_ = 0;
  }
  return steps;
}

void Window::keepMinimumSize() {
  if (!window_ || !holdMinimumSize || isFullscreen()) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A client that resizes the window itself is not held by the hints; the window is.
  if (w < kMinWindowWidth || h < kMinWindowHeight)
    SDL_SetWindowSize(window_, std::max(w, kMinWindowWidth), std::max(h, kMinWindowHeight));
}

void Window::placeAgain() {
  // In fullscreen or maximised the place waits until the window is back out of it.
  if (placeFrames_ <= 0 || !window_ || isFullscreen() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) return;
  --placeFrames_;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) {
    placeFrames_ = 0;  // a platform without frames: nothing to correct for
    return;
  }
  // Until the window manager has framed the window (and said how), its place is not yet known.
  if (top == 0 && left == 0 && bottom == 0 && right == 0) return;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  if ((x != wanted_.x || y != wanted_.y) && placeMoves_ < 2) {
    ++placeMoves_;
    SDL_SetWindowPosition(window_, wanted_.x, wanted_.y);  // allows for the frame now that it is known
    noteWindowedPlacement();
  }
}

void Window::screenshotNext(std::string file) {
  if (!renderer_) return;
  renderer_->redrawNext();
  renderer_->captureNext([file](SDL_Surface* s) {
    std::string error;
    if (!s || !writePng(s, file, error, true))
      log("window: no screenshot %s: %s", file.c_str(), s ? error.c_str() : SDL_GetError());
  });
}

bool Window::step() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!handle(e)) return false;
  placeAgain();
  if (renderer_) {
    // The note to turn the phone, on a screen wider than it is tall.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    renderer_->setSurroundNote(turnNote && w > h ? turnNote() : std::string());
  }
  Director& d = Director::get();
  const uint64_t now = SDL_GetPerformanceCounter();
  if (!d.isAnimating()) {
    // In the background: no frames, and no catching up on return.
    lastStep_ = 0;
    clock_.reset();
    return true;
  }
  // The first frame (and the first after the background) is one whole step.
  const double elapsed = lastStep_ ? double(now - lastStep_) / double(SDL_GetPerformanceFrequency()) : kStepTime;
  lastStep_ = now;
  const int steps = clock_.advance(elapsed);
  if (renderer_ && d.getRenderer() != renderer_.get()) d.setRenderer(renderer_.get());
  for (int i = 0; i < steps; ++i) {
    d.tick(kStepTime, i + 1 == steps);
    if (recorder) recorder->frame();
  }
  return true;
}

double Window::idleTime() const {
  if (!Director::get().isAnimating()) return 0.1;
  return clock_.untilNextStep();
}

void Window::rest() const {
  const double idle = idleTime();
  if (!Director::get().isAnimating())
    SDL_WaitEventTimeout(nullptr, int(idle * 1000));
  else if (idle > 0)
    SDL_Delay(Uint32(std::ceil(idle * 1000)));
}

bool startVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  const char* me = program::identity().name.c_str();
  bool started;
  {
    // The display libraries' own complaints go to the log; the line below says what matters.
    StderrToLog quiet("video");
    started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  }
  if (!started) {
    std::fprintf(stderr, "%s: no display for the window (%s); use --headless\n", me, SDL_GetError());
    return false;
  }
  // With no display SDL falls back to a driver that shows nothing; a window
  // nobody can see is no use (unless a driver was asked for by name).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (!asked || !*asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    std::fprintf(stderr, "%s: no display for the window; use --headless\n", me);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  return true;
}

bool startPageVideo() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
  log("no video in this browser: %s", SDL_GetError());
  return false;
}

bool openWindow(Window& window) {
  if (!startVideo()) return false;
  if (!window.open()) {
    std::fprintf(stderr, "%s: cannot open the window (%s)\n", program::identity().name.c_str(), SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  return true;
}

void closeWindow() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace eng::sdl
