// The platform alert box as the SDL backend draws it: over the scene, in
// screenshots too; the OK button closes the oldest alert; touches meanwhile do
// not reach the game, and a touch keeps going to whoever took it first.
#include <SDL.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <vector>

#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/log.h"
#include "engine/input/input_commands.h"
#include "engine/platform.h"
#include "engine/runner.h"
#include "engine/render/sdl/alert_overlay.h"
#include "engine/render/sdl/offscreen.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/window/sdl/window.h"
#include "engine/sprite.h"
#include "tests/engine/test_sdl_support.h"

namespace {

using eng::Director;
using eng::Rect;
using eng::TouchPhase;
using eng::Vec2;
using eng::sdl::AlertOverlay;
namespace platform = eng::platform;

Vec2 centre(const Rect& r) {
  return {r.minX() + r.size.width / 2, r.minY() + r.size.height / 2};
}

class SdlAlertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::debuglog::setEcho(false);
    Director::get().reset();
    platform::clearAlerts();
    AlertOverlay::get().reset();
    content_.picture("card", 80, 60, [](SDL_Surface* s) {
      sdltest::fill(s, 0, 0, 40, 60, 255, 0, 0);
      sdltest::fill(s, 40, 0, 40, 60, 0, 0, 255);
    });
    scene_ = eng::Scene::create();
    for (int i = 0; i < 12; ++i) {
      auto s = eng::Sprite::create("images/card.png");
      s->setPosition(80 + float(i % 4) * 180, 150 + float(i / 4) * 400);
      s->setRotation(float(i) * 25);
      s->setScale(1.5f);
      scene_->addChild(s);
    }
    Director::get().runWithScene(scene_);
  }
  void TearDown() override {
    platform::clearAlerts();
    AlertOverlay::get().reset();
    Director::get().reset();
  }
  void tap(Vec2 at) {
    AlertOverlay::get().touch(TouchPhase::Began, at);
    AlertOverlay::get().touch(TouchPhase::Ended, at);
  }

  sdltest::FixtureContent content_{"sdl-alert"};
  eng::Ref<eng::Scene> scene_;
};

TEST_F(SdlAlertTest, GoldenAlertOverTheScene) {
  platform::messageBox("Kauf erfolgreich! Du hast 3000 Münzen erhalten. 購買成功，獲得 3000 金幣。", "Silkhand");
  eng::sdl::Offscreen off;
  off.drawScene();
  sdltest::expectMatchesGolden(off.surface(), "alert");
  // Only the oldest alert is shown; closing it brings up the next, and the last leaves the plain scene.
  platform::messageBox("Second", "");
  Rect first = AlertOverlay::get().panelRect();
  tap(centre(AlertOverlay::get().buttonRect()));
  ASSERT_EQ(platform::pendingAlerts().size(), 1u);
  EXPECT_EQ(platform::pendingAlerts().front().message, "Second");
  EXPECT_LT(AlertOverlay::get().panelRect().size.height, first.size.height);  // laid out anew
  tap(centre(AlertOverlay::get().buttonRect()));
  EXPECT_TRUE(platform::pendingAlerts().empty());
  off.drawScene();
  sdltest::Px corner = sdltest::designPixel(off.surface(), 80, 150);  // a card centre, no longer dimmed
  EXPECT_GT(corner.r + corner.b, 240);
}

TEST_F(SdlAlertTest, OnlyAWholeTapOnTheButtonClosesTheAlert) {
  auto& o = AlertOverlay::get();
  EXPECT_FALSE(o.touch(TouchPhase::Began, {360, 568}));  // nothing open: the game's touch
  platform::messageBox("Not enough coins", "Notice");
  Rect b = o.buttonRect();
  ASSERT_GT(b.size.width, 0);
  Rect panel = o.panelRect();
  EXPECT_TRUE(panel.containsPoint(centre(b)));

  struct Case {
    const char* what;
    Vec2 down, up;
  } keepsOpen[] = {
      {"a tap beside the button", {b.minX() - 10, centre(b).y}, {b.minX() - 10, centre(b).y}},
      {"a tap outside the panel", {20, 20}, {20, 20}},
      {"pressed on the button, let go off it", centre(b), {b.maxX() + 30, b.maxY() + 30}},
      {"pressed off the button, let go on it", {20, 20}, centre(b)},
  };
  for (const Case& c : keepsOpen) {
    EXPECT_TRUE(o.touch(TouchPhase::Began, c.down)) << c.what;
    EXPECT_TRUE(o.touch(TouchPhase::Moved, c.up)) << c.what;
    EXPECT_TRUE(o.touch(TouchPhase::Ended, c.up)) << c.what;
    EXPECT_EQ(platform::pendingAlerts().size(), 1u) << c.what;
  }
  // A cancelled touch (the window went away) does not count as a tap either.
  o.touch(TouchPhase::Began, centre(b));
  o.touch(TouchPhase::Cancelled, centre(b));
  o.touch(TouchPhase::Ended, centre(b));
  EXPECT_EQ(platform::pendingAlerts().size(), 1u);

  tap({b.maxX() - 2, b.minY() + 2});
  EXPECT_TRUE(platform::pendingAlerts().empty());
  EXPECT_EQ(platform::raisedAlerts().size(), 1u);  // still recorded for the dump
}

TEST_F(SdlAlertTest, TouchesFromTheEngineInputReachTheAlertFirst) {
  auto& d = eng::EventDispatcher::get();
  d.reset();
  AlertOverlay::get().installTouchListener();
  // A listener of the game's, ahead of everything the game has.
  int gameTouches = 0;
  auto game = eng::TouchListener::create();
  game->setSwallowTouches(true);
  game->onTouchBegan = [&](eng::Touch*) { return ++gameTouches, true; };
  d.addListenerWithFixedPriority(game.get(), -1000);

  d.touchBegan(0, {100, 100});
  d.touchEnded(0, {100, 100});
  EXPECT_EQ(gameTouches, 1);  // no alert: the game's
  platform::messageBox("Hello", "");
  Vec2 ok = centre(AlertOverlay::get().buttonRect());
  d.touchBegan(0, {100, 100});
  d.touchEnded(0, {100, 100});
  EXPECT_EQ(platform::pendingAlerts().size(), 1u);
  d.touchBegan(0, ok);
  d.touchEnded(0, ok);
  EXPECT_TRUE(platform::pendingAlerts().empty());
  EXPECT_EQ(gameTouches, 1);  // the alert's touches were swallowed
  d.touchBegan(0, ok);
  d.touchEnded(0, ok);
  EXPECT_EQ(gameTouches, 2);
  d.reset();
}

TEST_F(SdlAlertTest, AScriptFindsTheButtonInTheDumpAndTapsIt) {
  eng::EventDispatcher::get().reset();
  eng::registerInputCommands();
  eng::sdl::setupBackend();
  auto& runner = eng::Runner::get();
  EXPECT_EQ(runner.dump()["alertBox"].dump(), R"({"open":false})");
  platform::messageBox("Danke!", "Silkhand");
  auto box = runner.dump()["alertBox"];
  ASSERT_TRUE(box["open"].get<bool>());
  Rect b = AlertOverlay::get().buttonRect();
  EXPECT_NEAR(box["button"]["x"].get<double>(), b.minX(), 1e-3);
  EXPECT_NEAR(box["button"]["h"].get<double>(), b.size.height, 1e-3);
  const double x = box["button"]["x"].get<double>() + box["button"]["w"].get<double>() / 2;
  const double y = box["button"]["y"].get<double>() + box["button"]["h"].get<double>() / 2;
  std::vector<eng::ScriptLine> lines;
  std::string err;
  ASSERT_TRUE(runner.parseScript("tap 20 20\ntap " + std::to_string(x) + " " + std::to_string(y) + "\n", lines, err))
      << err;
  ASSERT_TRUE(runner.runScript({lines[0]}, err)) << err;
  EXPECT_EQ(platform::pendingAlerts().size(), 1u);  // a tap beside it is swallowed
  ASSERT_TRUE(runner.runScript({lines[1]}, err)) << err;
  EXPECT_TRUE(platform::pendingAlerts().empty());
  eng::EventDispatcher::get().reset();
}

TEST_F(SdlAlertTest, AVeryLongMessageStaysOnTheScreen) {
  std::string longText;
  for (int i = 0; i < 400; ++i) longText += "Schatz ";
  platform::messageBox(longText, "Titel");
  Rect panel = AlertOverlay::get().panelRect();
  EXPECT_GE(panel.minY(), 0);
  EXPECT_LE(panel.maxY(), Director::get().designSize().height);
  Rect b = AlertOverlay::get().buttonRect();
  EXPECT_GE(b.minY(), panel.minY());
  eng::sdl::Offscreen off;
  off.drawScene();  // and draws without trouble
  tap(centre(b));
  EXPECT_TRUE(platform::pendingAlerts().empty());
}

TEST_F(SdlAlertTest, InTheWindowTheAlertTakesTouchesAndTheGameKeepsItsOwn) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    eng::sdl::Window window;
    ASSERT_TRUE(window.open(360, 568));  // half the design size: window point = design / 2, y down
    // The game's listener, behind the alert's in the engine's touch input.
    std::vector<TouchPhase> game;
    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](eng::Touch*) { return game.push_back(TouchPhase::Began), true; };
    listener->onTouchMoved = [&](eng::Touch*) { game.push_back(TouchPhase::Moved); };
    listener->onTouchEnded = [&](eng::Touch*) { game.push_back(TouchPhase::Ended); };
    eng::EventDispatcher::get().addListenerWithFixedPriority(listener.get(), -1000);
    auto mouse = [&](Uint32 type, Vec2 design) {
      SDL_Event e{};
      e.type = type;
      int x = int(design.x / 2), y = int((Director::get().designSize().height - design.y) / 2);
      if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
      } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
      }
      window.handle(e);
    };
    // A finger already down on the game when an alert opens stays the game's to the end.
    mouse(SDL_MOUSEBUTTONDOWN, {100, 100});
    platform::messageBox("Hello", "Silkhand");
    Vec2 ok = centre(AlertOverlay::get().buttonRect());
    mouse(SDL_MOUSEMOTION, ok);
    mouse(SDL_MOUSEBUTTONUP, ok);
    EXPECT_EQ(game, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(platform::pendingAlerts().size(), 1u);
    // While it is open, taps are the alert's; the OK button closes it.
    game.clear();
    mouse(SDL_MOUSEBUTTONDOWN, {100, 100});
    mouse(SDL_MOUSEBUTTONUP, {100, 100});
    mouse(SDL_MOUSEBUTTONDOWN, ok);
    mouse(SDL_MOUSEBUTTONUP, ok);
    EXPECT_TRUE(game.empty());
    EXPECT_TRUE(platform::pendingAlerts().empty());
    // The game runs on under an open alert, and the window shows it dimmed.
    platform::messageBox("Again", "");
    const double t0 = Director::get().time();
    window.frame(0.5);
    EXPECT_DOUBLE_EQ(Director::get().time(), t0 + 0.5);
    Uint32 v = 0;
    SDL_Rect px{25, 493, 1, 1};  // design (50, 150): the red half of the first card
    ASSERT_EQ(SDL_RenderReadPixels(window.renderer()->sdl(), &px, SDL_PIXELFORMAT_ARGB8888, &v, 4), 0);
    EXPECT_NEAR(int(v >> 16 & 255), 255 - 150, 12);  // red under the dimmed backdrop
    EXPECT_EQ(int(v & 255), 0);
    mouse(SDL_MOUSEBUTTONDOWN, {100, 100});
    mouse(SDL_MOUSEBUTTONUP, {100, 100});
    EXPECT_TRUE(game.empty());
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
