// silkhand-linebreak: the game's line breaker from outside. Reads one text a
// line on standard input as hexadecimal code points ("0041 0020 0042") and
// prints for each the offsets after which a line may break (1 … n, the end
// included), separated by spaces.
//   --uax14      the plain Unicode rules, without the game's
//   --lang CODE  the game's rules for a language (TW, CN, EN, JP, KO, DE)
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/text/line_break.h"

int main(int argc, char** argv) {
  using namespace eng::linebreak;
  Rules rules = Rules::Game;
  Language language = Language::Other;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--uax14")) {
      rules = Rules::Unicode;
    } else if (!std::strcmp(argv[i], "--lang") && i + 1 < argc) {
      language = languageOf(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--uax14] [--lang CODE] < code points, one text a line\n", argv[0]);
      return 2;
    }
  }
  std::string line;
  long lineNo = 0;
  while (std::getline(std::cin, line)) {
    ++lineNo;
    std::u32string text;
    std::istringstream in(line);
    std::string word;
    bool ok = true;
    while (in >> word) {
      char* end = nullptr;
      unsigned long cp = std::strtoul(word.c_str(), &end, 16);
      if (*end || cp > 0x10FFFF) {
        ok = false;
        break;
      }
      text += char32_t(cp);
    }
    if (!ok) {
      std::fprintf(stderr, "line %ld: not a code point: %s\n", lineNo, word.c_str());
      std::cout << '\n';
      continue;
    }
    std::string out;
    for (const auto& o : opportunities(text, rules, language)) {
      if (!out.empty()) out += ' ';
      out += std::to_string(o.after);
    }
    std::cout << out << '\n';
  }
  return 0;
}
