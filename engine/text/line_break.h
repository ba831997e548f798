// Where a line of text may break: the Unicode line breaking rules (UAX #14,
// with the number rule of its example 7) on classes generated from the Unicode
// data, and the game's own rules on top: Korean breaks only between words,
// Japanese and Chinese between phrases and never between a number and its
// unit. One breaker for every platform, with no library behind it.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng::linebreak {

// Whose rules decide: the plain Unicode ones, or the game's for a language.
enum class Rules { Unicode, Game };
enum class Language { Other, Japanese, Chinese, Korean };

struct Opportunity {
  size_t after;    // a line may end after this many code points (1 … n)
  bool mandatory;  // it must end there (a line or paragraph separator, a new line)
};

// The opportunities of a text in order; the end of a non-empty text is always one.
std::vector<Opportunity> opportunities(std::u32string_view text, Rules rules = Rules::Game,
                                       Language language = Language::Other);

// The language of the game's rules for a language code ("JP", "zh", "ko-KR", …): Other when unknown.
Language languageOf(std::string_view code);

}  // namespace eng::linebreak
