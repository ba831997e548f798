// The table of changed texts (content/texts/changes.tsv) is the record of every
// text revised since the first translation: each row's shipped text is what its
// place holds, and its original text is gone from there.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kSource = SILKHAND_SOURCE_DIR;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == sep)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// How the place holds a text: a whole cell of its table, or a string literal.
std::string held(const std::string& file, const std::string& text) {
  return file.ends_with(".tsv") ? "\t" + text : "\"" + text + "\"";
}

TEST(TextChanges, EachRowsShippedTextIsInItsPlaceAndItsOriginalIsGone) {
  std::ifstream table(kSource + "/content/texts/changes.tsv");
  ASSERT_TRUE(table);
  const std::set<std::string> languages = {"TW", "HK", "CN", "EN", "JP", "KO", "DE"};
  int rows = 0;
  std::string line;
  for (int n = 1; std::getline(table, line); ++n) {
    if (line.empty() || line[0] == '#') continue;
    SCOPED_TRACE("changes.tsv:" + std::to_string(n));
    const auto cells = split(line, '\t');
    ASSERT_EQ(cells.size(), 5u) << line;
    const auto& [place, language, original, shipped, reason] =
        std::tie(cells[0], cells[1], cells[2], cells[3], cells[4]);
    EXPECT_TRUE(languages.count(language)) << language;
    EXPECT_NE(original, shipped);
    EXPECT_FALSE(shipped.empty());
    EXPECT_FALSE(reason.empty());
    ++rows;
    // Texts put together from pieces around a number ({N}) are checked by their screens' tests.
    if (shipped.find("{N}") != std::string::npos || shipped.find(" / ") != std::string::npos) continue;
    const std::string file = place.substr(0, place.find(' '));
    const std::string text = readAll(kSource + "/" + file);
    ASSERT_FALSE(text.empty()) << file;
    if (file.ends_with(".cpp")) {
      EXPECT_NE(text.find(held(file, shipped)), std::string::npos) << file << ": " << shipped;
    } else {
      EXPECT_NE(text.find(shipped), std::string::npos) << file << ": " << shipped;
    }
    // A short original may live on as another table's text ("Message" in English, 下載 on a button).
    if (original.size() > 8 && file.ends_with(".cpp")) {
      EXPECT_EQ(text.find(held(file, original)), std::string::npos) << file << " still has " << original;
    }
  }
  EXPECT_GT(rows, 250);
}

}  // namespace
