/*
 * Converts text in both directions one code point at a time. Surrogate pairs are joined and split
 * here, while the UTF-8 bytes themselves are written and read by eng::utf8.
 */
#include "game/platform/utf16.h"

#include "engine/utf8.h"

namespace hosttext {
namespace {

constexpr char32_t kReplacement = eng::utf8::kReplacement;

bool isHigh(char16_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(char16_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

std::string toUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    // The length check comes before text[i + 1] is read, so a high half at the very end becomes a
    // replacement. For D83D DE00: 0x10000 + 0xF400 + 0x200 = U+1F600.
    if (isHigh(u) && i + 1 < text.size() && isLow(text[i + 1])) {
      eng::utf8::append(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (isHigh(u) || isLow(u)) {
      eng::utf8::append(out, kReplacement);
    } else {
      eng::utf8::append(out, u);
    }
  }
  return out;
}

std::u16string toUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // The loop has no step of its own: next() moves i on.
    char32_t c = eng::utf8::next(text, i);
    if (c >= 0x10000) {
      c -= 0x10000;
      out += char16_t(0xD800 + (c >> 10));
      out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      out += char16_t(c);
    }
  }
  return out;
}

}  // namespace hosttext
