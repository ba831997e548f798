// Platform services: the alert box, the device language, the wall clock and the
// local calendar time. (The debug log is engine/log.h; random numbers are
// engine/random.h.)
//
// Clocks. A window run reads the system clock and the local time zone. A
// headless run (useVirtualClock) starts at a fixed moment, kVirtualEpoch, and
// moves on with the runner's virtual time, including frames spent in the
// background, so the same script gives the same dates on every machine; its
// calendar time is that of UTC. Tests set any clock they like.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace eng::platform {

// --- Alert box

struct Alert {
  std::string message;
  std::string title;
};
// Shows the platform alert. Every alert is recorded for the dump and queued
// until a backend that draws it dismisses it; nothing blocks.
void messageBox(const std::string& message, const std::string& title);
// Alerts waiting to be shown or closed, oldest first (at most kMaxPendingAlerts).
const std::deque<Alert>& pendingAlerts();
constexpr size_t kMaxPendingAlerts = 64;
// Closes the oldest pending alert (does nothing when there is none).
void dismissAlert();
// The alerts raised since the start (or the last clear), oldest first: once
// there are 10,001, the oldest 5,000 are dropped, so a long run keeps the
// newest 5,001 to 10,000.
const std::vector<Alert>& raisedAlerts();
void clearAlerts();
// The dump section "alerts": [{message, title}, ...], the raised alerts.
nlohmann::ordered_json dumpAlerts();

// --- Device language

// ISO 639 code, lower case ("zh", "ja", "en"): --device-language if given, else
// the desktop locale read at start-up (LC_ALL, LC_MESSAGES, LANG), else "en".
std::string deviceLanguage();
// Reads the desktop locale again (start-up does it once; tests change the environment).
void readDesktopLocale();
// Sets what the desktop locale says, as a code ("" for none). Headless runs set
// "" so that they do not depend on the machine's locale.
void setDesktopLanguage(const std::string& code);
// The code of a locale name such as "de_DE.UTF-8" or "zh-Hant"; "" for C, POSIX
// or anything that does not start with two or three letters.
std::string languageFromLocale(const std::string& locale);

// --- Wall clock and calendar time

struct CalendarTime {
  int year = 1970;  // four digits
  int month = 1;    // 1 … 12
  int day = 1;      // day of the month, 1 … 31
  int hour = 0;     // 0 … 23
  int minute = 0;   // 0 … 59
  int second = 0;   // 0 … 59 (60 on a leap second)
  int weekday = 4;  // 0 = Sunday
};

// Seconds since the Unix epoch.
int64_t wallClockSeconds();
// The current local calendar time.
CalendarTime localTime();
// Calendar time of a moment, at a fixed offset from UTC in seconds.
CalendarTime calendarAt(int64_t unixSeconds, int64_t utcOffsetSeconds = 0);

// 2027-01-01 00:00:00 UTC, a Friday.
constexpr int64_t kVirtualEpoch = 1798761600;
// Headless runs: kVirtualEpoch + the runner's virtual seconds, calendar in UTC.
void useVirtualClock();
// Window runs (the default): the system clock and the local time zone.
void useSystemClock();
// Tests: the wall clock reads seconds(); calendar time is that moment at
// utcOffsetSeconds from UTC.
void setClockForTesting(std::function<int64_t()> seconds, int64_t utcOffsetSeconds = 0);
// Moves the virtual clock on (the script command "clock"); does nothing to the system clock.
void advanceVirtualClock(int64_t seconds);

// Registers the dump section "alerts" and the script command "clock SECONDS",
// which moves the headless wall clock on (or back, when negative) without
// running frames.
void addPlatformScriptCommands();

}  // namespace eng::platform
