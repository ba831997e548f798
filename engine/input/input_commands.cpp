/*
 * Turns the script's touch commands into calls on EventDispatcher for a single finger. Text
 * arguments pass through one number parser, both when a command is checked and when it runs.
 * Whether the finger is down is asked of the dispatcher each time and not stored here, so a press
 * has to come before a move, release or cancel. The tap and drag commands are built from the same
 * steps and stop at the first that fails.
 */
#include "engine/input/input_commands.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/runner.h"

namespace eng {
namespace {

constexpr int kScriptFinger = 0;
constexpr double kFarthest = 1e6;
using Args = std::vector<std::string>;

// Reads at most n arguments. With fewer it still returns true and leaves out shorter, so callers
// that index out depend on the argument count set in their command.
bool numbers(const Args& a, size_t n, std::vector<double>& out, std::string& e) {
  out.clear();
  for (size_t i = 0; i < n && i < a.size(); ++i) {
    double v = 0;
    // Far beyond the screen is still a number a float holds, never an overflow.
    if (!parseNumber(a[i], v) || std::fabs(v) > kFarthest) {
      e = "needs numbers from -1000000 to 1000000, not '" + a[i] + "'";
      return false;
    }
    out.push_back(v);
  }
  return true;
}

// The check's numbers are not kept, so run parses the same text again before it calls act.
Runner::Command pointCommand(bool (*act)(Vec2, std::string&)) {
  Runner::Command c;
  c.minArgs = c.maxArgs = 2;
  c.check = [](const Args& a, std::string& e) {
    std::vector<double> v;
    return numbers(a, 2, v, e);
  };
  c.run = [act](const Args& a, std::string& e) {
    std::vector<double> v;
    if (!numbers(a, 2, v, e)) return false;
    return act(Vec2(float(v[0]), float(v[1])), e);
  };
  return c;
}

bool fingerDown() {
  return EventDispatcher::get().isFingerDown(kScriptFinger);
}

bool press(Vec2 at, std::string& e) {
  if (fingerDown()) {
    e = "the finger is already down (release it first)";
    return false;
  }
  EventDispatcher::get().touchBegan(kScriptFinger, at);
  return true;
}

bool move(Vec2 at, std::string& e) {
  if (!fingerDown()) {
    e = "no finger is down (press first)";
    return false;
  }
  EventDispatcher::get().touchMoved(kScriptFinger, at);
  return true;
}

bool release(Vec2 at, std::string& e) {
  if (!fingerDown()) {
    e = "no finger is down (press first)";
    return false;
  }
  EventDispatcher::get().touchEnded(kScriptFinger, at);
  return true;
}

// The finger leaves without lifting (the window went to the background under it).
bool cancel(Vec2 at, std::string& e) {
  if (!fingerDown()) {
    e = "no finger is down (press first)";
    return false;
  }
  EventDispatcher::get().touchCancelled(kScriptFinger, at);
  return true;
}

// When press fails, release is not reached, so a finger that was already held stays down.
bool tap(Vec2 at, std::string& e) {
  return press(at, e) && release(at, e);
}

}  // namespace

void registerInputCommands() {
  auto& r = Runner::get();
  r.addCommand("tap", pointCommand(tap));
  r.addCommand("press", pointCommand(press));
  r.addCommand("move", pointCommand(move));
  r.addCommand("release", pointCommand(release));
  r.addCommand("cancel", pointCommand(cancel));

  Runner::Command drag;
  drag.minArgs = drag.maxArgs = 5;
  drag.check = [](const Args& a, std::string& e) {
    std::vector<double> v;
    if (!numbers(a, 5, v, e)) return false;
    if (v[4] < 0 || v[4] * 60.0 > double(kMaxFrames)) {
      e = "needs a number of seconds from 0 to " + std::to_string(kMaxFrames / 60) + ", not '" + a[4] + "'";
      return false;
    }
    return true;
  };
  drag.run = [](const Args& a, std::string& e) {
    std::vector<double> v;
    if (!numbers(a, 5, v, e)) return false;
    Vec2 from{float(v[0]), float(v[1])}, to{float(v[2]), float(v[3])};
    // At least one step, so a drag of 0 seconds still moves to its end; 0.5 seconds gives 30
    // steps.
    long n = std::max(1L, std::lround(v[4] * 60.0));
    if (!press(from, e)) return false;
    for (long i = 1; i <= n; ++i) {
      // The frame runs before the move. With x from 100 to 200 in 0.05 seconds, three frames give
      // about 133, 167 and 200. If the finger is no longer down after a frame, move fails and ends
      // the drag.
      Runner::get().runFrames(1);
      double f = double(i) / double(n);
      if (!move(Vec2(float(v[0] + (v[2] - v[0]) * f), float(v[1] + (v[3] - v[1]) * f)), e)) return false;
    }
    return release(to, e);
  };
  r.addCommand("drag", drag);
}

}  // namespace eng
