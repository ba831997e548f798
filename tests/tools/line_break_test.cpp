// silkhand-linebreak from outside: Unicode's own conformance file with the plain
// rules, and the game's rules on the texts a reader would stop at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/text/line_break.h"
#include "engine/utf8.h"
#include "tests/tools/tool_fixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kTool = tooltest::kBin / "silkhand-linebreak";
const fs::path kConformance = "/usr/share/unicode/auxiliary/LineBreakTest.txt";

// Runs the tool on texts given as code points; one answer a text.
std::vector<std::string> breaksOf(const std::vector<std::u32string>& texts, const std::string& options) {
  const fs::path in = tooltest::kBin / ("linebreak-input-" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream out(in);
    for (const auto& t : texts) {
      std::string line;
      for (char32_t cp : t) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%s%04X", line.empty() ? "" : " ", unsigned(cp));
        line += hex;
      }
      out << line << '\n';
    }
  }
  auto [status, out] = tooltest::run(kTool.string() + " " + options + " < " + in.string());
  fs::remove(in);
  EXPECT_EQ(status, 0) << out;
  std::vector<std::string> lines;
  std::istringstream s(out);
  for (std::string l; std::getline(s, l);) lines.push_back(l);
  return lines;
}

TEST(LineBreakTool, PassesUnicodesConformanceFileWithThePlainRules) {
  std::ifstream file(kConformance);
  ASSERT_TRUE(file) << kConformance << " is missing: the unicode-data package";
  std::vector<std::u32string> texts;
  std::vector<std::string> expected;
  for (std::string line; std::getline(file, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::u32string text;
    std::string marks;
    for (std::string w; words >> w;) {
      if (w == "÷") {
        if (!text.empty()) marks += (marks.empty() ? "" : " ") + std::to_string(text.size());
      } else if (w != "×") {
        text += char32_t(std::stoul(w, nullptr, 16));
      }
    }
    if (text.empty()) continue;
    texts.push_back(text);
    expected.push_back(marks);
  }
  ASSERT_GT(texts.size(), 7000u);
  const auto got = breaksOf(texts, "--uax14");
  ASSERT_EQ(got.size(), texts.size());
  size_t pass = 0;
  std::string firstMisses;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (got[i] == expected[i])
      ++pass;
    else if (firstMisses.size() < 600)
      firstMisses += eng::utf8::encode(texts[i]) + ": " + got[i] + " for " + expected[i] + "\n";
  }
  EXPECT_GE(double(pass), 0.995 * double(texts.size())) << pass << " of " << texts.size() << "\n" << firstMisses;
}

struct TailoredCase {
  const char* lang;
  const char* marked;  // the text with '|' where a line may break (the end always may)
};

TEST(LineBreakTool, TheGamesRulesKeepWordsUnitsAndPunctuationTogether) {
  const TailoredCase cases[] = {
      // Japanese: a katakana word, a number with its unit, a sentence ending, a kanji with its kana ending.
      {"JP", "ゴールド"},
      {"JP", "ゲームの|最初の|時間を|30秒追加"},
      {"JP", "みごとですね"},
      {"JP", "より|多く"},
      {"JP", "アイテムを|見つけると、|時間が|延長されます。"},
      // German breaks after a hyphen, and not before a closing bracket after a space.
      {"DE", "Super-|Taschendieb"},
      {"DE", "Armee-|Fernglas"},
      {"DE", "Gewinn |( x2 )"},
      // Korean only between words.
      {"KO", "재미있게 |즐기셨나요? |별점으로 |응원해 |주세요!"},
      {"KO", "금화 |30개"},
      // Chinese between phrases; no line starts with a closing mark.
      {"CN", "找到的|金币|×2"},
      {"CN", "过关后的|金币奖励|再多|30%"},
      {"TW", "「沙漏」|能增加時間。"},
      {"TW", "覺得遊戲好玩嗎？|請給我們一個好評，|祝你玩得愉快！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + c.marked);
    std::u32string text;
    std::string marks;
    for (char32_t cp : eng::utf8::decode(c.marked)) {
      if (cp == U'|')
        marks += std::to_string(text.size()) + " ";
      else
        text += cp;
    }
    marks += std::to_string(text.size());
    const auto got = breaksOf({text}, std::string("--lang ") + c.lang);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], marks);
  }
  // Without the game's rules a Korean word breaks between its syllables.
  EXPECT_EQ(breaksOf({U"금화"}, "--uax14"), std::vector<std::string>{"1 2"});
}

}  // namespace
