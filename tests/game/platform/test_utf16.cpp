// Texts crossing to and from a Java host: UTF-16 and UTF-8 round trips, and
// lone surrogates and malformed bytes replaced, never passed on or crashed on.
#include <gtest/gtest.h>

#include <string>

#include "game/platform/utf16.h"

namespace {

TEST(HostText, GameTextsSurviveTheRoundTrip) {
  const std::string texts[] = {
      "",
      "Received 3000 coins",
      "恭喜獲得3000金幣",  // CJK, three bytes each
      "금화 3000 지급",
      "Grhalte 3000 Gold-Münzen gratis",  // two-byte letters
      "🎉👍🏽 𠀋",                // beyond the basic plane: surrogate pairs in Java
      std::string("a\0b", 3),             // NUL stays a character
  };
  for (const auto& t : texts) {
    std::u16string units = hosttext::toUtf16(t);
    EXPECT_EQ(hosttext::toUtf8(units), t) << t;
  }
  EXPECT_EQ(hosttext::toUtf16("🎉"), (std::u16string{char16_t(0xD83C), char16_t(0xDF89)}));
  EXPECT_EQ(hosttext::toUtf16("金"), std::u16string(u"金"));
}

TEST(HostText, BrokenTextBecomesReplacementCharacters) {
  struct Case {
    const char* what;
    std::u16string in;
    std::string out;
  };
  const Case fromJava[] = {
      {"lone high surrogate", {u'a', char16_t(0xD83C)}, "a\uFFFD"},
      {"lone low surrogate", {char16_t(0xDF89), u'b'}, "\uFFFDb"},
      {"two highs", {char16_t(0xD83C), char16_t(0xD83C), char16_t(0xDF89)}, "\uFFFD🎉"},
  };
  for (const auto& c : fromJava) EXPECT_EQ(hosttext::toUtf8(c.in), c.out) << c.what;

  struct Bytes {
    const char* what;
    std::string in;
    std::u16string out;
  };
  const Bytes fromGame[] = {
      {"stray continuation byte", "a\x80z", u"a\uFFFDz"},
      {"cut three-byte sequence at the end", "a\xE9\x87", u"a\uFFFD\uFFFD"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"encoded surrogate (modified UTF-8)", "\xED\xA0\xBC", u"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"invalid lead byte", "\xFF!", u"\uFFFD!"},
  };
  for (const auto& c : fromGame) EXPECT_EQ(hosttext::toUtf16(c.in), c.out) << c.what;
}

}  // namespace
