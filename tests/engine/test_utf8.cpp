#include <gtest/gtest.h>

#include <string>

#include "engine/utf8.h"

namespace {

// What each kind of byte sequence decodes to: valid characters whole, and each
// byte that starts no valid sequence as one U+FFFD, the next character kept.
TEST(Utf8Test, DecodesValidTextAndReplacesEachBadByte) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string decoded;
  };
  const Case cases[] = {
      {"ascii", "Ab", U"Ab"},
      {"two, three and four bytes", "\xC3\xA9\xE3\x82\xB4\xF0\x9F\x92\xB0", U"\u00E9\u30B4\U0001F4B0"},
      {"a cut sequence at the end", "a\xE3\x82", U"a\uFFFD\uFFFD"},
      {"a lone continuation byte", "\x80z", U"\uFFFDz"},
      {"an overlong slash", "\xC0\xAF/", U"\uFFFD\uFFFD/"},
      {"an overlong three-byte form", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
      {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a lead byte before a letter", "\xE3q", U"\uFFFDq"},
      {"bytes never used", "\xFE\xFF", U"\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::utf8::decode(c.bytes), c.decoded) << c.name;
    // Valid text comes back byte for byte; bad bytes come back as U+FFFD.
    EXPECT_EQ(eng::utf8::decode(eng::utf8::encode(c.decoded)), c.decoded) << c.name;
  }
  EXPECT_EQ(eng::utf8::encode(U"\u00E9\U0001F4B0"), "\xC3\xA9\xF0\x9F\x92\xB0");
  // Nothing that is not a character is written.
  EXPECT_EQ(eng::utf8::encode(std::u32string{char32_t(0xD800), char32_t(0x110000)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8Test, CutsOnlyBetweenCharacters) {
  const std::string text =
      "a\xE3\x82\xB4"
      "b";  // a, a kana of three bytes, b
  EXPECT_EQ(eng::utf8::boundaryAtOrBefore(text, 1), 1u);
  EXPECT_EQ(eng::utf8::boundaryAtOrBefore(text, 2), 1u);
  EXPECT_EQ(eng::utf8::boundaryAtOrBefore(text, 3), 1u);
  EXPECT_EQ(eng::utf8::boundaryAtOrBefore(text, 4), 4u);
  EXPECT_EQ(eng::utf8::boundaryAtOrBefore(text, 99), text.size());
}

}  // namespace
