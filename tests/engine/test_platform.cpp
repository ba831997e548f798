// Platform services: alerts, the device language, the clocks and the random source.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "engine/platform.h"
#include "engine/random.h"
#include "engine/runner.h"
#include "tests/engine/engine_fixture.h"

namespace {

// Drives the platform layer through state shared by the whole process: the alert list, the device
// language, the chosen clock and the random generators. The fixture puts that state into a known
// condition before a test and back afterwards, so a test may change it freely. The clock tests
// pick a time source first and then read it as seconds or as calendar fields. The virtual source
// moves with the frames the runner plays, so those checks count frames instead of waiting.
class PlatformTest : public testutil::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::platform::addPlatformScriptCommands();
    eng::platform::clearAlerts();
    savedLanguage_ = eng::runOptions().deviceLanguage;
  }
  // The system clock has to come back here because an injected clock holds a reference to a local
  // of the finished test. The locale is read again after the test has restored the environment.
  void TearDown() override {
    eng::platform::clearAlerts();
    eng::platform::useSystemClock();
    eng::runOptions().deviceLanguage = savedLanguage_;
    eng::platform::readDesktopLocale();
    EngineTest::TearDown();
  }
  std::string savedLanguage_;
};

TEST_F(PlatformTest, AlertsAreRecordedOnceAndQueuedUntilDismissed) {
  eng::platform::messageBox("Received 3000 coins", "Message");
  eng::platform::messageBox("恭喜獲得0金幣", "訊息");
  // The JSON library sorts object keys, so "message" stands before "title", and it writes the
  // Chinese text unescaped.
  const std::string both =
      R"([{"message":"Received 3000 coins","title":"Message"},{"message":"恭喜獲得0金幣","title":"訊息"}])";
  EXPECT_EQ(eng::Runner::get().dump()["alerts"].dump(), both);
  EXPECT_EQ(eng::Runner::get().dump()["alerts"].dump(), both);  // every alert since the start
  // The dump does not close them: a drawing backend does, oldest first.
  ASSERT_EQ(eng::platform::pendingAlerts().size(), 2u);
  eng::platform::dismissAlert();
  ASSERT_EQ(eng::platform::pendingAlerts().size(), 1u);
  EXPECT_EQ(eng::platform::pendingAlerts().front().title, "訊息");
  eng::platform::dismissAlert();
  eng::platform::dismissAlert();  // none left: nothing happens
  EXPECT_TRUE(eng::platform::pendingAlerts().empty());
  // Nobody closes alerts in a headless run: the queue keeps the newest.
  for (size_t i = 0; i < eng::platform::kMaxPendingAlerts + 10; ++i) {
    // Ten more than the queue holds, numbered from 0, so the newest text is the limit plus 9.
    eng::platform::messageBox(std::to_string(i), "t");
  }
  EXPECT_EQ(eng::platform::pendingAlerts().size(), eng::platform::kMaxPendingAlerts);
  EXPECT_EQ(eng::platform::pendingAlerts().back().message, std::to_string(eng::platform::kMaxPendingAlerts + 9));
  // The list of raised alerts is neither capped by the queue limit nor shortened by dismissing:
  // the limit plus 10 from the loop and the 2 before it.
  EXPECT_EQ(eng::platform::raisedAlerts().size(), eng::platform::kMaxPendingAlerts + 12);
}

TEST_F(PlatformTest, LocaleNamesGiveTheLanguageCode) {
  struct Case {
    const char* locale;
    const char* code;
  };
  // A code is two or three letters, lower-cased, ending at "_", "-", "@", "." or the end of the
  // name. "KO_kr" gives "ko", while one letter, a longer word or a digit gives an empty code.
  const Case cases[] = {
      {"zh_TW.UTF-8", "zh"}, {"zh_CN", "zh"},   {"ja_JP.eucJP", "ja"}, {"de", "de"},  {"KO_kr", "ko"},
      {"fr-CA", "fr"},       {"ast_ES", "ast"}, {"sr@latin", "sr"},    {"C", ""},     {"POSIX", ""},
      {"C.UTF-8", ""},       {"", ""},          {"english", ""},       {"e1_US", ""}, {"../../etc", ""}};
  for (const auto& c : cases) EXPECT_EQ(eng::platform::languageFromLocale(c.locale), c.code) << c.locale;
}

TEST_F(PlatformTest, DeviceLanguageComesFromTheOptionThenTheDesktopThenEnglish) {
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  bool had[3];
  // Copies the values, since setenv may invalidate what getenv returned, and notes which were set
  // at all, so that unset and empty can be told apart when restoring.
  for (int i = 0; i < 3; ++i) {
    const char* v = std::getenv(vars[i]);
    had[i] = v != nullptr;
    if (v) saved[i] = v;
  }
  setenv("LC_ALL", "", 1);  // empty: the next variable decides
  setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
  setenv("LANG", "de_DE.UTF-8", 1);
  // The environment is taken in by this call and not by deviceLanguage(), so it must follow each
  // change of the variables.
  eng::platform::readDesktopLocale();
  eng::runOptions().deviceLanguage = "";
  EXPECT_EQ(eng::platform::deviceLanguage(), "ja");
  eng::runOptions().deviceLanguage = "ko";
  EXPECT_EQ(eng::platform::deviceLanguage(), "ko");
  eng::runOptions().deviceLanguage = "";
  // "C" is not empty, so it decides ahead of LC_MESSAGES, which still says Japanese. It has no
  // language code, and the answer falls to English.
  setenv("LC_ALL", "C", 1);
  eng::platform::readDesktopLocale();
  EXPECT_EQ(eng::platform::deviceLanguage(), "en");
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  eng::platform::readDesktopLocale();
  EXPECT_EQ(eng::platform::deviceLanguage(), "de");
  // LANG still says German here, which shows that the stored value counts and not the environment.
  eng::platform::setDesktopLanguage("");  // what a headless run does
  EXPECT_EQ(eng::platform::deviceLanguage(), "en");
  for (int i = 0; i < 3; ++i) {
    if (had[i])
      setenv(vars[i], saved[i].c_str(), 1);
    else
      unsetenv(vars[i]);
  }
}

TEST_F(PlatformTest, InjectedClockGivesWallSecondsAndLocalCalendar) {
  int64_t now = 1798761600 + 4 * 86400 + 23 * 3600 + 59 * 60 + 30;  // Tue 2027-01-05 23:59:30 UTC
  // Captured by reference, so changing now moves the clock.
  eng::platform::setClockForTesting([&] { return now; });
  EXPECT_EQ(eng::platform::wallClockSeconds(), now);
  auto t = eng::platform::localTime();
  EXPECT_EQ(t.year, 2027);
  EXPECT_EQ(t.month, 1);
  EXPECT_EQ(t.day, 5);
  EXPECT_EQ(t.hour, 23);
  EXPECT_EQ(t.minute, 59);
  EXPECT_EQ(t.second, 30);
  EXPECT_EQ(t.weekday, 2);
  now += 30;  // the clock is read at every call
  EXPECT_EQ(eng::platform::localTime().day, 6);
  // Eight hours east of UTC it is already the next morning.
  eng::platform::setClockForTesting([&] { return now; }, 8 * 3600);
  t = eng::platform::localTime();
  EXPECT_EQ(t.day, 6);
  EXPECT_EQ(t.hour, 8);
  EXPECT_EQ(eng::platform::wallClockSeconds(), now);
  // Month and year ends.
  auto end = eng::platform::calendarAt(1798761600 - 1);
  EXPECT_EQ(end.year, 2026);
  EXPECT_EQ(end.month, 12);
  EXPECT_EQ(end.day, 31);
  // 365 days reach 1 January 2028; 31 of January and 28 of February make the 59 that lead to the
  // 29th.
  auto leap = eng::platform::calendarAt(1798761600 + 365 * 86400 + 59 * 86400);  // 2028 is a leap year
  EXPECT_EQ(leap.month, 2);
  EXPECT_EQ(leap.day, 29);
}

TEST_F(PlatformTest, VirtualClockFollowsTheRunnerAlsoInTheBackground) {
  eng::platform::useVirtualClock();
  int64_t start = eng::platform::wallClockSeconds();
  EXPECT_EQ(start, eng::platform::kVirtualEpoch + static_cast<int64_t>(eng::Runner::get().virtualSeconds()));
  // 60 frames are one second. The 120 played while animation is stopped still count, as two more.
  eng::Runner::get().runFrames(60);
  EXPECT_EQ(eng::platform::wallClockSeconds(), start + 1);
  eng::Director::get().stopAnimation();
  eng::Runner::get().runFrames(120);
  eng::Director::get().startAnimation();
  EXPECT_EQ(eng::platform::wallClockSeconds(), start + 3);
  std::vector<eng::ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(eng::Runner::get().parseScript("clock 86400\nclock -10\n", lines, error)) << error;
  // Line by line: the runner stops a script after "quit", and an earlier test may have quit.
  for (const auto& l : lines) ASSERT_TRUE(eng::Runner::get().runScript({l}, error)) << error;
  EXPECT_EQ(eng::platform::wallClockSeconds(), start + 3 + 86400 - 10);
  // 3 seconds played, plus 86400, less 10, is 86393.
  EXPECT_EQ(eng::platform::localTime().day, eng::platform::calendarAt(start + 86393).day);
  EXPECT_FALSE(eng::Runner::get().parseScript("clock soon\n", lines, error));
  EXPECT_EQ(error, "1: clock: needs a whole number of seconds from -10000000000 to 10000000000, not 'soon'");
  // Outside a headless run the clock cannot be moved.
  eng::platform::useSystemClock();
  lines.clear();
  // The command still parses under the system clock; it is refused when it runs.
  ASSERT_TRUE(eng::Runner::get().parseScript("clock 5\n", lines, error));
  EXPECT_FALSE(eng::Runner::get().runScript(lines, error));
}

TEST_F(PlatformTest, RandomSourceIsReproducibleFromItsSeed) {
  auto draw = [](uint64_t seed) {
    eng::random::seed(seed);
    std::vector<uint32_t> numbers;
    for (int i = 0; i < 8; ++i) numbers.push_back(eng::random::next());
    std::vector<int> deck(20);
    std::iota(deck.begin(), deck.end(), 0);
    eng::random::shuffle(deck);
    return std::make_pair(numbers, deck);
  };
  auto a = draw(7), b = draw(7), c = draw(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a.first, c.first);
  EXPECT_NE(a.second, c.second);
  // Shuffling draws from its own generator: it does not move the numbers on.
  eng::random::seed(7);
  // The contents do not matter here, just that a shuffle happens between seeding and the first
  // number.
  std::vector<int> deck(20, 0);
  eng::random::shuffle(deck);
  EXPECT_EQ(eng::random::next(), a.first[0]);
  // Sorted again, the deck must hold 0 to 19 once each: a shuffle neither loses nor repeats a
  // card.
  auto sorted = a.second;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
  eng::random::seed(1);
}

}  // namespace
