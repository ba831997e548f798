// The desktop window on SDL's dummy video driver: the design area in its own
// shape in a window of any shape, the bands beside it, the mouse as the finger in
// design coordinates, trips to the background and closing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <fstream>
#include <tuple>
#include <vector>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/log.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/window/sdl/window.h"
#include "engine/sprite.h"
#include "tests/engine/test_sdl_support.h"

namespace {

using eng::Director;
using eng::TouchPhase;
using eng::Vec2;
using eng::sdl::windowToDesign;

// One mapping: a window of w x h, a point in it with y counted down from the top, and the design
// point wanted, with y counted up from the bottom.
struct MapCase {
  int w, h;
  float x, y;
  Vec2 want;
};

TEST(SdlWindowMapping, WindowPointsMapThroughTheLetterbox) {
  const MapCase cases[] = {
      // The design's own shape: corners go to corners.
      {720, 1136, 0, 0, {0, 1136}},
      {720, 1136, 720, 1136, {720, 0}},
      {720, 1136, 100, 36, {100, 1100}},
      // A wide window: the area is 634 x 1000 from x 183; its edges and centre.
      {1000, 1000, 183, 0, {0, 1136}},
      {1000, 1000, 817, 1000, {720, 0}},
      {1000, 1000, 500, 500, {360, 568}},
      // ... and the bands beside it lie outside the design area.
      {1000, 1000, 0, 500, {-207.82f, 568}},
      {1000, 1000, 1000, 500, {927.82f, 568}},
      // A tall window: 300 x 473 from y 363.
      {300, 1200, 0, 363, {0, 1136}},
      {300, 1200, 300, 836, {720, 0}},
      {300, 1200, 150, 100, {360, 1767.64f}},
      // Off by a pixel of rounding from the design's shape: no bands at all.
      {451, 710, 451, 710, {720, 0}},
  };
  for (const MapCase& c : cases) {
    Vec2 got = windowToDesign(c.x, c.y, c.w, c.h);
    EXPECT_NEAR(got.x, c.want.x, 0.05) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    EXPECT_NEAR(got.y, c.want.y, 0.05) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    const bool inside = got.x >= 0 && got.x <= 720 && got.y >= 0 && got.y <= 1136;
    EXPECT_EQ(eng::sdl::onDesignArea(c.x, c.y, c.w, c.h), inside && c.x < c.w && c.y < c.h)
        << c.w << "x" << c.h << " at " << c.x << "," << c.y;
  }
  // A window with no size yet maps nothing anywhere odd.
  EXPECT_EQ(windowToDesign(10, 10, 0, 0), Vec2());
}

// Notes the background and foreground calls in order and stops or restarts the Director's
// animation in them, which the test of hiding then checks through isAnimating. The test never
// hands this object to the window; it only has to exist while the events are handled.
class RecordingApp : public eng::Application {
 public:
  bool applicationDidFinishLaunching() override { return true; }
  void applicationDidEnterBackground() override {
    calls.push_back("background");
    Director::get().stopAnimation();
  }
  void applicationWillEnterForeground() override {
    calls.push_back("foreground");
    Director::get().startAnimation();
  }
  std::vector<std::string> calls;
};

// One touch as the window's onTouch callback reports it, in design coordinates. It is separate
// from eng::Touch, which the listener test receives.
struct Touch {
  TouchPhase phase;
  Vec2 at;
};

// Gives each test a fresh Director running an empty scene, and a window that stays closed until
// the test opens it. Events are built by hand and passed straight to the window's handle, so
// nothing depends on SDL's queue delivering them.
class SdlWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The hint has to be set before the video subsystem starts, since the driver is chosen there.
    // Override priority makes it win over an SDL_VIDEODRIVER set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  void SetUp() override {
    eng::debuglog::setEcho(false);
    Director::get().reset();
    scene_ = eng::Scene::create();
    Director::get().runWithScene(scene_);
  }
  // Runs while window_ still exists, because the fixture's members are destroyed only after
  // TearDown.
  void TearDown() override { Director::get().reset(); }

  // Opens the window and replaces its touch sink with one that fills touches_. A test that wants
  // the default sink must call window_.open itself.
  bool open(int w, int h) {
    if (!window_.open(w, h)) return false;
    window_.onTouch = [this](TouchPhase p, Vec2 at) { touches_.push_back({p, at}); };
    return true;
  }
  // The event carries this window's own ID, since a close meant for another window is ignored. The
  // window must therefore be open before this is called.
  SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window_.sdlWindow());
    return e;
  }
  // SDL_Event is a union, so only the member that belongs to the type is filled in. For a motion
  // event the button argument is not used.
  SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // Reads back one pixel of the window, with y counted from the top. The pitch of 4 bytes is one
  // ARGB8888 pixel, whose value holds alpha in the top byte, then red, green and blue. If the read
  // fails, the check reports it and all channels come back as 0.
  sdltest::Px windowPixel(int x, int y) {
    Uint32 v = 0;
    SDL_Rect r{x, y, 1, 1};
    EXPECT_EQ(SDL_RenderReadPixels(window_.renderer()->sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &v, 4), 0);
    return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255), int(v >> 24)};
  }

  eng::Ref<eng::Scene> scene_;
  eng::sdl::Window window_;
  // Filled only through the sink that open installs, so it stays empty in a test that opens
  // window_ directly.
  std::vector<Touch> touches_;
};

TEST_F(SdlWindowTest, TheDesignAreaKeepsItsShapeAndTheBandsShowTheBackdrop) {
  sdltest::FixtureContent content("sdl-window");
  content.picture("white", 40, 40, [](SDL_Surface* s) { sdltest::fill(s, 0, 0, 40, 40, 255, 255, 255); });
  content.picture("backdrop", 720, 1136, [](SDL_Surface* s) { sdltest::fill(s, 0, 0, 720, 1136, 100, 200, 50); });
  content.picture("fallback", 72, 114, [](SDL_Surface* s) { sdltest::fill(s, 0, 0, 72, 114, 200, 40, 240); });
  auto backdrop = eng::Sprite::create("images/backdrop.png");
  backdrop->setPosition(360, 568);
  scene_->addChild(backdrop);
  // A marker in each corner of the design area, each its own colour, and one just beside
  // the area (a page of the field off the screen), which the bands must not show.
  const struct {
    float x, y;
    eng::Color3B c;
  } marks[] = {{0, 0, {255, 0, 0}},        {680, 0, {0, 255, 0}},     {0, 1096, {0, 0, 255}},
               {680, 1096, {255, 255, 0}}, {-40, 548, {255, 0, 255}}, {720, 548, {255, 0, 255}}};
  for (auto& k : marks) {
    auto s = eng::Sprite::create("images/white.png");
    s->setAnchorPoint({0, 0});
    s->setPosition(k.x, k.y);
    s->setColor(k.c);
    scene_->addChild(s);
  }
  window_.surroundPicture = "images/fallback.png";
  ASSERT_TRUE(open(400, 700));
  auto is = [](sdltest::Px p, int r, int g, int b) {
    return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
  };
  const struct {
    int w, h;
    SDL_Rect area;      // where the design area must be
    SDL_Point band[2];  // pixels of the bands: one far out, one just beside the area
  } shapes[] = {{400, 700, {0, 34, 400, 631}, {{200, 10}, {380, 670}}},
                {1000, 600, {310, 0, 380, 600}, {{100, 300}, {304, 289}}}};
  for (const auto& shape : shapes) {
    SDL_SetWindowSize(window_.sdlWindow(), shape.w, shape.h);
    SDL_PumpEvents();
    window_.frame(1.0 / 60.0);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window_.renderer()->sdl(), &w, &h);
    ASSERT_EQ(w, shape.w);
    ASSERT_EQ(h, shape.h);
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const SDL_Rect& a = shape.area;
    const eng::Letterbox& box = window_.renderer()->letterbox();
    EXPECT_EQ(std::make_tuple(box.x, box.y, box.w, box.h), std::make_tuple(a.x, a.y, a.w, a.h));
    // The area's corners show the design's corners: bottom left red, top right yellow...
    EXPECT_TRUE(is(windowPixel(a.x + 1, a.y + a.h - 2), 255, 0, 0));
    EXPECT_TRUE(is(windowPixel(a.x + a.w - 2, a.y + a.h - 2), 0, 255, 0));
    EXPECT_TRUE(is(windowPixel(a.x + 1, a.y + 1), 0, 0, 255));
    EXPECT_TRUE(is(windowPixel(a.x + a.w - 2, a.y + 1), 255, 255, 0));
    // ... each marker at one scale on both axes (40 design units), the backdrop beside it.
    const int m = 40 * a.w / 720;
    EXPECT_TRUE(is(windowPixel(a.x + m - 2, a.y + a.h - 2), 255, 0, 0));
    EXPECT_TRUE(is(windowPixel(a.x + m + 2, a.y + a.h - 2), 100, 200, 50));
    EXPECT_TRUE(is(windowPixel(a.x + 1, a.y + a.h - m - 3), 100, 200, 50));
    // The bands show the backdrop, dimmed: never black, never what lies beside the area.
    for (const SDL_Point& p : shape.band)
      EXPECT_TRUE(is(windowPixel(p.x, p.y), 100 * 118 / 255, 200 * 112 / 255, 50 * 132 / 255)) << p.x << "," << p.y;
  }
  // A scene without a backdrop of its own shows the window's picture there.
  backdrop->setVisible(false);
  window_.frame(1.0 / 60.0);
  EXPECT_TRUE(is(windowPixel(100, 300), 200 * 118 / 255, 40 * 112 / 255, 240 * 132 / 255));
  // A GPU that lost its textures gets a new renderer, which copies the pictures again.
  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  EXPECT_TRUE(window_.handle(reset));
  window_.frame(1.0 / 60.0);
  EXPECT_EQ(window_.renderer()->pictureUploads(), 2u);  // the marker and the window's picture
  EXPECT_EQ(Director::get().getRenderer(), window_.renderer());
  EXPECT_EQ(windowPixel(311, 598).r, 255);
}

TEST_F(SdlWindowTest, MouseIsTheFingerInDesignCoordinates) {
  ASSERT_TRUE(open(450, 710));
  window_.handle(mouse(SDL_MOUSEMOTION, 10, 10));                        // hovering is no touch
  window_.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));  // nor another button
  window_.handle(mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
  window_.handle(mouse(SDL_MOUSEMOTION, 225, 355));
  window_.handle(mouse(SDL_MOUSEBUTTONUP, 450, 710));
  window_.handle(mouse(SDL_MOUSEMOTION, 100, 100));
  ASSERT_EQ(touches_.size(), 3u);
  EXPECT_EQ(touches_[0].phase, TouchPhase::Began);
  EXPECT_EQ(touches_[0].at, Vec2(0, 1136));
  EXPECT_EQ(touches_[1].phase, TouchPhase::Moved);
  EXPECT_EQ(touches_[1].at, Vec2(360, 568));
  EXPECT_EQ(touches_[2].phase, TouchPhase::Ended);
  EXPECT_EQ(touches_[2].at, Vec2(720, 0));

  // In a resized window the same design point is under a different pixel.
  SDL_SetWindowSize(window_.sdlWindow(), 900, 710);
  touches_.clear();
  window_.handle(mouse(SDL_MOUSEBUTTONDOWN, 450, 355));
  window_.handle(mouse(SDL_MOUSEBUTTONUP, 450, 355));
  ASSERT_EQ(touches_.size(), 2u);
  EXPECT_EQ(touches_[0].at, Vec2(360, 568));
}

TEST_F(SdlWindowTest, ByDefaultTheMouseIsFingerZeroOfTheEngineTouchInput) {
  auto& d = eng::EventDispatcher::get();
  // The dispatcher is shared by the whole process, so listeners and touches left by other tests
  // must be gone before counting starts.
  d.reset();
  ASSERT_TRUE(window_.open(450, 710));  // with its own touch sink, not the recording one
  std::vector<std::pair<std::string, Vec2>> heard;
  auto l = eng::TouchListener::create();
  l->onTouchBegan = [&](eng::Touch* t) {
    EXPECT_EQ(t->getId(), eng::sdl::kMouseFinger);
    heard.push_back({"began", t->getLocation()});
    // Returning true claims the touch; the moves, the end and the cancel checked below belong to
    // touches claimed here.
    return true;
  };
  l->onTouchMoved = [&](eng::Touch* t) { heard.push_back({"moved", t->getLocation()}); };
  l->onTouchEnded = [&](eng::Touch* t) { heard.push_back({"ended", t->getLocation()}); };
  l->onTouchCancelled = [&](eng::Touch* t) { heard.push_back({"cancelled", t->getLocation()}); };
  d.addListenerWithFixedPriority(l.get(), 1);
  window_.handle(mouse(SDL_MOUSEBUTTONDOWN, 45, 71));
  window_.handle(mouse(SDL_MOUSEMOTION, 90, 142));
  window_.handle(mouse(SDL_MOUSEBUTTONUP, 90, 142));
  window_.handle(mouse(SDL_MOUSEBUTTONDOWN, 225, 355));
  window_.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));  // the finger is let go where it was
  ASSERT_EQ(heard.size(), 5u);
  // At 450 x 710 both axes scale by 1.6: 45 becomes 72, and 71 becomes 113.6, which leaves 1136 -
  // 113.6 = 1022.4.
  EXPECT_EQ(heard[0], (std::pair<std::string, Vec2>{"began", {72, 1022.4f}}));
  EXPECT_EQ(heard[1], (std::pair<std::string, Vec2>{"moved", {144, 908.8f}}));
  EXPECT_EQ(heard[2], (std::pair<std::string, Vec2>{"ended", {144, 908.8f}}));
  EXPECT_EQ(heard[3].first, "began");
  // The minimise event has no coordinates, so the cancel must use the last point of the finger:
  // (225, 355) in the window is (360, 568) in the design.
  EXPECT_EQ(heard[4], (std::pair<std::string, Vec2>{"cancelled", {360, 568}}));
  EXPECT_EQ(d.activeTouchCount(), 0u);
  // The callbacks hold references to the local vector heard, so the listener must not remain in
  // the shared dispatcher after the test returns.
  d.reset();
}

TEST_F(SdlWindowTest, HidingStopsTheFrameLoopAndShowingStartsItAgain) {
  RecordingApp app;
  ASSERT_TRUE(open(450, 710));
  auto& d = Director::get();
  window_.frame(0.5);
  const double t0 = d.time();

  window_.handle(mouse(SDL_MOUSEBUTTONDOWN, 20, 20));
  EXPECT_TRUE(window_.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED)));
  EXPECT_TRUE(window_.handle(windowEvent(SDL_WINDOWEVENT_HIDDEN)));  // already there: no second call
  EXPECT_TRUE(window_.inBackground());
  EXPECT_FALSE(d.isAnimating());
  window_.frame(1.0);
  EXPECT_EQ(d.time(), t0);  // no frames in the background
  // The finger that was down is let go, and the mouse does nothing meanwhile.
  ASSERT_EQ(touches_.size(), 2u);
  EXPECT_EQ(touches_[1].phase, TouchPhase::Cancelled);
  window_.handle(mouse(SDL_MOUSEBUTTONDOWN, 20, 20));
  EXPECT_EQ(touches_.size(), 2u);

  window_.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
  window_.handle(windowEvent(SDL_WINDOWEVENT_SHOWN));
  EXPECT_FALSE(window_.inBackground());
  EXPECT_TRUE(d.isAnimating());
  window_.frame(0.25);
  EXPECT_DOUBLE_EQ(d.time(), t0 + 0.25);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));

  // Resizing and the mouse leaving leave the game running.
  for (Uint8 ev : {SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_LEAVE,
                   SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
    EXPECT_TRUE(window_.handle(windowEvent(ev)));
  EXPECT_TRUE(d.isAnimating());
  EXPECT_EQ(app.calls.size(), 2u);

  // Without the keyboard's focus the game waits too, and only comes back once the
  // window is both shown and focused again, in whatever order.
  app.calls.clear();
  const struct {
    std::vector<Uint8> events;
    bool waits;
  } steps[] = {{{SDL_WINDOWEVENT_FOCUS_LOST}, true},
               {{SDL_WINDOWEVENT_MINIMIZED}, true},
               {{SDL_WINDOWEVENT_FOCUS_GAINED}, true},  // still minimised
               {{SDL_WINDOWEVENT_RESTORED}, false},
               {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED}, true},
               {{SDL_WINDOWEVENT_FOCUS_GAINED}, false}};
  for (const auto& step : steps) {
    for (Uint8 ev : step.events) window_.handle(windowEvent(ev));
    EXPECT_EQ(window_.inBackground(), step.waits) << int(step.events.back());
    EXPECT_EQ(d.isAnimating(), !step.waits) << int(step.events.back());
  }
  EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground", "background", "foreground"}));
  // A page waits only while its tab is hidden.
  window_.pauseWithoutFocus = false;
  window_.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(d.isAnimating());
}

TEST_F(SdlWindowTest, AnIdleWindowDrawsOnlyWhenItsPictureChangesOrIsLost) {
  sdltest::FixtureContent content("sdl-window-idle");
  content.picture("white", 40, 40, [](SDL_Surface* s) { sdltest::fill(s, 0, 0, 40, 40, 255, 255, 255); });
  auto s = eng::Sprite::create("images/white.png");
  // The sprite is centred on this point and so covers design x 0 to 40 and y 1096 to 1136. At a
  // window scale of 0.625 that is the top left 25 x 25 pixels, where (5, 5) is probed.
  s->setPosition(20, 1116);
  scene_->addChild(s);
  ASSERT_TRUE(open(450, 710));
  auto* r = window_.renderer();
  auto drawn = [&] {
    // A frame was drawn if the skip counter did not move. Each call also advances the engine by
    // 1/60 s, so calling this runs actions as well as testing for a draw.
    const uint64_t skipped = r->skippedFrames();
    window_.frame(1.0 / 60.0);
    return r->skippedFrames() == skipped;
  };
  EXPECT_TRUE(drawn());
  EXPECT_FALSE(drawn());
  EXPECT_FALSE(drawn());
  EXPECT_EQ(windowPixel(5, 5).r, 255) << "the last picture stays up";
  // A running action changes the picture every frame until it ends.
  s->runAction(eng::MoveTo::create(3.0f / 60.0f, {80, 1116}));
  int draws = 0;
  // Eight frames outlast the move of 3/60 s, so the five left over must be skipped. Each true adds
  // 1 to the count.
  for (int i = 0; i < 8; ++i) draws += drawn();
  EXPECT_EQ(draws, 3) << "one frame for each step of the move";
  EXPECT_EQ(s->getPositionX(), 80);
  // Uncovered or resized, the window may have lost what it showed.
  for (Uint8 ev : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    // Nothing in the scene has changed here, so the redraw comes from the event alone, and one
    // redraw is enough.
    window_.handle(windowEvent(ev));
    EXPECT_TRUE(drawn()) << int(ev);
    EXPECT_FALSE(drawn()) << int(ev);
  }
  // So may a window back from the background.
  window_.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  window_.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(drawn());
  EXPECT_FALSE(drawn());
}

TEST_F(SdlWindowTest, ClosingQuits) {
  ASSERT_TRUE(open(450, 710));
  // False from handle means the program should end; true means carry on, whether or not the event
  // was of interest.
  EXPECT_FALSE(window_.handle(windowEvent(SDL_WINDOWEVENT_CLOSE)));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(window_.handle(quit));
  // Another window's close is not ours.
  SDL_Event other = windowEvent(SDL_WINDOWEVENT_CLOSE);
  // Any ID other than the window's own will do; the shift only makes the two differ.
  other.window.windowID += 100;
  EXPECT_TRUE(window_.handle(other));
}

}  // namespace

namespace {

// The host's clock in, whole 1/60 s steps out: late frames catch up, early ones wait.
TEST(StepClockTest, SpendsTheHostClockInWholeSteps) {
  using eng::sdl::kStepTime;
  // steps[i] is the number of steps expected from the call that passes elapsed[i], so both lists
  // must have the same length.
  struct Case {
    const char* what;
    std::vector<double> elapsed;
    std::vector<int> steps;
  };
  // Time short of a whole step is carried over. At 144 Hz each call adds about 0.417 of a step:
  // 0.417, 0.833, 1.25 (one step, 0.25 kept), 0.667, 1.083 (one step). After the 5 s stall the
  // time beyond the limit is thrown away, or the next call would return more than 1. A negative
  // time must not be stored as a debt, or the last call would return 0.
  const Case cases[] = {
      {"a 60 Hz host: one step a call", {kStepTime, kStepTime, kStepTime}, {1, 1, 1}},
      {"a 144 Hz host: steps only when due", {1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0}, {0, 0, 1, 0, 1}},
      {"a late frame catches up", {2.5 * kStepTime, 0.5 * kStepTime}, {2, 1}},
      {"a stall moves on by a few steps, not by the stall", {5.0, kStepTime}, {eng::sdl::kMaxCatchUpSteps, 1}},
      {"a clock that stood still or went back", {0.0, -1.0, kStepTime}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // A new clock for each case, since the carried remainder would otherwise leak into the next
    // one.
    eng::sdl::StepClock clock;
    std::vector<int> got;
    for (double e : c.elapsed) got.push_back(clock.advance(e));
    EXPECT_EQ(got, c.steps) << c.what;
  }
  // Over a long run at an odd rate no time is lost or gained.
  eng::sdl::StepClock clock;
  long steps = 0;
  // 7000 calls of 1/70 s make 100 s, which is 6000 steps. The last step falls due right at the
  // end, so a rounding error in the sum must not hold it back and give 5999.
  for (int i = 0; i < 7000; ++i) steps += clock.advance(1 / 70.0);
  EXPECT_EQ(steps, 6000);
}

}  // namespace

namespace {

TEST(WindowPlacementTest, ARememberedPlacementIsReadSafelyAndMadeToFit) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "silkhand-placement-test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "window.json").string();
  eng::sdl::Placement p;
  p.x = 40;
  p.y = 50;
  p.w = 500;
  p.h = 800;
  ASSERT_TRUE(eng::sdl::savePlacement(file, p));
  const eng::sdl::Placement back = eng::sdl::loadPlacement(file);
  EXPECT_TRUE(back.known);
  EXPECT_EQ(std::make_tuple(back.x, back.y, back.w, back.h), std::make_tuple(40, 50, 500, 800));
  EXPECT_FALSE(back.fullscreen || back.maximized);
  // Left in fullscreen or maximised, it says so, with the place it comes back
  // to out of it; a file from before it said so, or with a strange value, opens
  // as a plain window.
  for (const auto& [fullscreen, maximized] : {std::pair{true, false}, {false, true}, {true, true}}) {
    p.fullscreen = fullscreen, p.maximized = maximized;
    ASSERT_TRUE(eng::sdl::savePlacement(file, p));
    const eng::sdl::Placement again =
        eng::sdl::fitPlacement(eng::sdl::loadPlacement(file), eng::Rect(0, 0, 1280, 1000));
    EXPECT_EQ(std::make_tuple(again.known, again.fullscreen, again.maximized, again.x, again.y, again.w, again.h),
              std::make_tuple(true, fullscreen, maximized, 40, 50, 500, 800));
  }
  for (const char* text : {"{\"x\":1,\"y\":2,\"w\":400,\"h\":600}",
                           "{\"x\":1,\"y\":2,\"w\":400,\"h\":600,\"fullscreen\":1,\"maximized\":\"yes\"}"}) {
    std::ofstream(file) << text;
    const eng::sdl::Placement old = eng::sdl::loadPlacement(file);
    EXPECT_TRUE(old.known && !old.fullscreen && !old.maximized) << text;
  }
  for (const char* text : {"", "{\"x\":1}", "[1,2,3,4]", "{\"x\":\"a\",\"y\":1,\"w\":1,\"h\":1}"}) {
    std::ofstream(file) << text;
    EXPECT_FALSE(eng::sdl::loadPlacement(file).known) << text;
  }
  std::filesystem::remove_all(dir);

  struct Case {
    const char* what;
    int x, y, w, h;
    int fx, fy, fw, fh;
  };
  const eng::Rect screen(0, 0, 1280, 1000);
  const Case cases[] = {
      {"fits", 100, 100, 500, 790, 100, 100, 500, 790},
      {"shrunk below the smallest", 100, 100, 20, 30, 100, 100, eng::sdl::kMinWindowWidth, eng::sdl::kMinWindowHeight},
      {"bigger than the screen", 0, 0, 5000, 5000, 0, 0, 1280, 1000},
      {"on a screen unplugged since", 3000, -900, 500, 790, 780, 0, 500, 790},
  };
  for (const auto& c : cases) {
    eng::sdl::Placement in;
    in.x = c.x, in.y = c.y, in.w = c.w, in.h = c.h, in.known = true;
    const eng::sdl::Placement out = eng::sdl::fitPlacement(in, screen);
    EXPECT_EQ(std::make_tuple(out.x, out.y, out.w, out.h), std::make_tuple(c.fx, c.fy, c.fw, c.fh)) << c.what;
  }
}

}  // namespace

namespace {

// window.json is kept as the settings store keeps its file: a FIFO, a device or
// a link under the name opens the window centred at once (before, a FIFO held
// up the start and a link to /dev/zero was read without end), and a link
// planted as window.json.tmp is never written through.
TEST(WindowPlacementTest, StrangeFilesUnderThePlacementsNamesAreNeverFollowed) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("silkhand-placement-odd-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "window.json").string(), outside = (dir / "outside.json").string();
  std::ofstream(outside) << "{\"x\":1,\"y\":2,\"w\":300,\"h\":400}";
  const std::vector<std::pair<const char*, std::function<void()>>> odd = {
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
      {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
      {"link to a placement", [&] { fs::create_symlink(outside, file); }},
      {"folder", [&] { fs::create_directories(file); }},
  };
  eng::sdl::Placement p;
  p.x = 40, p.y = 50, p.w = 500, p.h = 800, p.known = true;
  for (const auto& [what, make] : odd) {
    SCOPED_TRACE(what);
    fs::remove_all(file);
    make();
    EXPECT_FALSE(eng::sdl::loadPlacement(file).known);
    // Not replaced either: what stands there is not the window's.
    EXPECT_FALSE(eng::sdl::savePlacement(file, p));
  }
  fs::remove_all(file);
  fs::create_symlink(outside, file + ".tmp");
  ASSERT_TRUE(eng::sdl::savePlacement(file, p));
  EXPECT_EQ(eng::sdl::loadPlacement(file).w, 500);
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"x\":1,\"y\":2,\"w\":300,\"h\":400}");
  fs::remove_all(dir);
}

}  // namespace
