/*
 * Keeps alerts, the desktop language and the clock as process-wide state, each in a function-local
 * object that is never destroyed and so stays usable during exit. An alert goes into two lists at
 * once: a queue that dismissals shorten and a record that they leave alone. The language is looked
 * up on first need and then kept. The clock mode picks the source for both wallClockSeconds and
 * localTime, so the seconds and the date follow the same clock.
 */
#include "engine/platform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "engine/runner.h"

namespace eng::platform {
namespace {

struct AlertState {
  std::deque<Alert> pending;
  std::vector<Alert> raised;
};
AlertState& alerts() {
  static auto* a = new AlertState();
  return *a;
}

// No value means the locale has not been read yet; an empty string means it was read or set and
// names no language. deviceLanguage relies on the difference.
std::optional<std::string>& desktopLanguage() {
  static auto* d = new std::optional<std::string>();
  return *d;
}

// How far one "clock" command and all of them together may move the headless clock.
constexpr int64_t kMaxClockStep = 10'000'000'000LL;  // about 317 years
constexpr int64_t kMaxClockOffset = 100'000'000'000LL;

enum class ClockMode { System, Virtual, Testing };
struct ClockState {
  ClockMode mode = ClockMode::System;
  int64_t virtualOffset = 0;  // seconds added by advanceVirtualClock
  // Called in Testing mode alone, which setClockForTesting enters with a non-empty function, so
  // the call has a target.
  std::function<int64_t()> testSeconds;
  int64_t testUtcOffset = 0;
};
ClockState& clockState() {
  static auto* c = new ClockState();
  return *c;
}

CalendarTime fromTm(const std::tm& t) {
  CalendarTime c;
  // std::tm counts years from 1900 and months from 0.
  c.year = t.tm_year + 1900;
  c.month = t.tm_mon + 1;
  c.day = t.tm_mday;
  c.hour = t.tm_hour;
  c.minute = t.tm_min;
  c.second = t.tm_sec;
  c.weekday = t.tm_wday;
  return c;
}

}  // namespace

// --- Alert box

void messageBox(const std::string& message, const std::string& title) {
  auto& a = alerts();
  a.raised.push_back({message, title});
  // Bounded: a run that loops on alerts must not grow without end.
  if (a.raised.size() > 10000) a.raised.erase(a.raised.begin(), a.raised.begin() + 5000);
  a.pending.push_back({message, title});
  // Nobody closes alerts in a headless run; keep the newest.
  if (a.pending.size() > kMaxPendingAlerts) a.pending.pop_front();
}

const std::deque<Alert>& pendingAlerts() {
  return alerts().pending;
}

void dismissAlert() {
  auto& p = alerts().pending;
  if (!p.empty()) p.pop_front();
}

const std::vector<Alert>& raisedAlerts() {
  return alerts().raised;
}

void clearAlerts() {
  alerts().pending.clear();
  alerts().raised.clear();
}

nlohmann::ordered_json dumpAlerts() {
  nlohmann::ordered_json j = nlohmann::ordered_json::array();
  for (auto& a : raisedAlerts()) j.push_back({{"message", a.message}, {"title", a.title}});
  return j;
}

// --- Device language

std::string languageFromLocale(const std::string& locale) {
  // Counts the leading letters: "de_DE.UTF-8" gives 2 and the code "de", while "C" gives 1 and
  // "POSIX" gives 5, both refused below. The cast to unsigned char is needed because isalpha is
  // undefined for negative values.
  size_t n = 0;
  while (n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[n]))) ++n;
  if (n < 2 || n > 3) return "";
  if (n < locale.size() && locale[n] != '_' && locale[n] != '-' && locale[n] != '.' && locale[n] != '@') return "";
  std::string code = locale.substr(0, n);
  for (auto& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return code;
}

void readDesktopLocale() {
  // The POSIX order: the first of these that is set and not empty decides.
  std::string code;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // The first variable with text ends the search even if it yields no code: with LC_ALL=C and
    // LANG=de_DE the result is empty, and deviceLanguage answers "en".
    if (v && *v) {
      code = languageFromLocale(v);
      break;
    }
  }
  desktopLanguage() = code;
}

void setDesktopLanguage(const std::string& code) {
  desktopLanguage() = languageFromLocale(code);
}

std::string deviceLanguage() {
  // An option that is no valid locale name yields an empty code and falls through to the desktop's
  // language.
  std::string given = languageFromLocale(runOptions().deviceLanguage);
  if (!given.empty()) return given;
  if (!desktopLanguage()) readDesktopLocale();
  if (!desktopLanguage()->empty()) return *desktopLanguage();
  return "en";
}

// --- Clocks

int64_t wallClockSeconds() {
  auto& c = clockState();
  switch (c.mode) {
    case ClockMode::Virtual:
      // The runner's fraction of a second is cut off: 90.7 virtual seconds and an offset of 3600
      // give kVirtualEpoch + 3690.
      return kVirtualEpoch + static_cast<int64_t>(Runner::get().virtualSeconds()) + c.virtualOffset;
    case ClockMode::Testing: return c.testSeconds();
    case ClockMode::System: break;
  }
  return static_cast<int64_t>(std::time(nullptr));
}

CalendarTime calendarAt(int64_t unixSeconds, int64_t utcOffsetSeconds) {
  // The offset is added first and the sum read as UTC: second 0 at offset 3600 becomes 01:00 on 1
  // January 1970. If the conversion fails, the default CalendarTime is returned.
  std::time_t t = static_cast<std::time_t>(unixSeconds + utcOffsetSeconds);
  std::tm tm{};
  if (!gmtime_r(&t, &tm)) return {};
  return fromTm(tm);
}

CalendarTime localTime() {
  auto& c = clockState();
  switch (c.mode) {
    case ClockMode::Virtual: return calendarAt(wallClockSeconds());
    case ClockMode::Testing: return calendarAt(c.testSeconds(), c.testUtcOffset);
    case ClockMode::System: break;
  }
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // Without a usable local time the same moment is given in UTC.
  if (!localtime_r(&t, &tm)) return calendarAt(static_cast<int64_t>(t));
  return fromTm(tm);
}

void useVirtualClock() {
  auto& c = clockState();
  c.mode = ClockMode::Virtual;
  c.virtualOffset = 0;
}

void useSystemClock() {
  clockState().mode = ClockMode::System;
}

void setClockForTesting(std::function<int64_t()> seconds, int64_t utcOffsetSeconds) {
  auto& c = clockState();
  // An empty function ends the test clock and selects the system clock, whichever mode was active
  // before.
  if (!seconds) {
    c.mode = ClockMode::System;
    return;
  }
  c.mode = ClockMode::Testing;
  c.testSeconds = std::move(seconds);
  c.testUtcOffset = utcOffsetSeconds;
}

// The step is clamped before it is added and the sum once more after. The offset already lies
// within the limit, so the addition stays within twice kMaxClockOffset and cannot overflow.
void advanceVirtualClock(int64_t seconds) {
  auto& c = clockState();
  // Kept within a few thousand years either way, so that no date arithmetic overflows.
  if (c.mode == ClockMode::Virtual)
    c.virtualOffset = std::clamp<int64_t>(c.virtualOffset + std::clamp(seconds, -kMaxClockOffset, kMaxClockOffset),
                                          -kMaxClockOffset, kMaxClockOffset);
}

void addPlatformScriptCommands() {
  auto& r = Runner::get();
  r.addDumpSection("alerts", dumpAlerts);
  auto check = [](const std::vector<std::string>& a, std::string& e) {
    long s = 0;
    // Compared as 64 bits: where a long has 32, every long is within the range.
    const bool read = parseInt(a[0], s);
    const int64_t v = s;
    if (!read || v < -kMaxClockStep || v > kMaxClockStep) {
      e = "needs a whole number of seconds from -" + std::to_string(kMaxClockStep) + " to " +
          std::to_string(kMaxClockStep) + ", not '" + a[0] + "'";
      return false;
    }
    return true;
  };
  r.addCommand("clock", {1, 1, check, [](const std::vector<std::string>& a, std::string& e) {
                           // advanceVirtualClock ignores other modes silently, so the command
                           // tests the mode itself to report an error.
                           if (clockState().mode != ClockMode::Virtual) {
                             e = "only the headless clock can be moved";
                             return false;
                           }
                           long s = 0;
                           parseInt(a[0], s);
                           advanceVirtualClock(s);
                           return true;
                         }});
}

}  // namespace eng::platform
