// The content checker's fit rule: every text of the game measured against the
// box content/texts/boxes.tsv gives it, in every language, with FILE:LINE.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/tool_fixture.h"

namespace {

namespace fs = std::filesystem;
using tooltest::kBin;
using tooltest::kPack;
const fs::path kSource = SILKHAND_SOURCE_DIR;

// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// checker starts. Binary mode keeps the line ends as given.
void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A file that can't be opened gives an empty string, not an error; the table test then fails
// because its rows are missing.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A folder of sources of its own: a boxes table and the files it names.
class PlantedSources : public ::testing::Test {
 protected:
  // The process id in the folder's name keeps test processes running side by side apart. Tests
  // within one process share the name, so the folder is emptied before and after each of them.
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kPack / "StageData.csv")) << "build the content_pack target first";
    dir_ = kBin / "tools-test-scratch" / (std::to_string(getpid()) + "-text-fit");
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Runs the checker on the built pack but with the planted folder as its sources, and returns the
  // exit status with the output. The files must be written before the call.
  std::pair<int, std::string> check() {
    return tooltest::run((kBin / "silkhand-content-check").string() + " " + kPack.string() +
                         " --no-decode --sources=" + dir_.string());
  }
  fs::path dir_;
};

const char kBoxesHead[] = "# file\ttable\tform\twidth\theight\tsize\tfont\n";

// Per language a text that fits a 400 x 120 box at 30, and one that fits only
// smaller than a phone shows readably or not at all.
struct Planted {
  const char* code;
  const char* fits;
  const char* sentence;  // five times over, it overflows
  // The sentences with spaces between words end in one, so the copies stay apart when joined. The
  // English one has 51 characters, which makes a text of 255.
  std::string overflows() const {
    std::string s;
    for (int i = 0; i < 5; ++i) s += sentence;
    return s;
  }
};
// The order is that of the columns TW CN EN JP KO DE. The planted tables are filled by position
// and the expected lines are worked out from the index, so moving an entry changes which language
// stands on which line.
const Planted kPlanted[] = {
    {"TW", "金幣不足", "時間不夠用？點擊這裡，增加20秒。"},
    {"CN", "金币不足", "时间不够用？点击这里，增加20秒。"},
    {"EN", "Not enough coins", "Running out of time? Tap here for 20 more seconds. "},
    {"JP", "コインが足りません", "時間が足りない？ここをタップすると20秒延長されます。"},
    {"KO", "코인이 부족해요", "시간이 부족한가요? 여기를 탭하면 20초가 늘어나요. "},
    {"DE", "Nicht genug Münzen", "Reicht die Zeit nicht? Tippe hier für 20 Sekunden mehr. "},
};

TEST_F(PlantedSources, AnOverflowInEachLanguageIsRefusedAtItsLineAndTheTextsThatFitPass) {
  // Lines 2 … 7 hold the texts that fit, lines 10 … 15 the overflows, in a table
  // of screen texts and in a text table alike.
  std::string cpp = "const lang::Texts kFits = {\n";
  for (const auto& p : kPlanted) cpp += std::string("    \"") + p.fits + "\",\n";
  cpp += "};\nconst lang::Texts kPlanted = {  // \"kPlanted\" in a comment is not the table\n";
  for (const auto& p : kPlanted) cpp += "    \"" + p.overflows() + "\",\n";
  cpp += "};\n";
  std::string tsv = "# key\tnumber\tTW\tCN\tEN\tJP\tKO\tDE\n";
  for (const char* key : {"planted.fits", "planted.long"}) {
    tsv += std::string(key) + "\t1";
    for (const auto& p : kPlanted)
      tsv += std::string("\t") + (std::string(key) == "planted.fits" ? std::string(p.fits) : p.overflows());
    tsv += "\n";
  }
  write(dir_ / "game/planted.cpp", cpp);
  write(dir_ / "content/texts/planted.tsv", tsv);
  // Both sources get one row for the fitting texts and one for the long ones, with the same box
  // and size, so only the length of the text can decide.
  write(dir_ / "content/texts/boxes.tsv", std::string(kBoxesHead) +
                                              "game/planted.cpp\tkFits\tsix\t400\t120\t30\tsystem\n"
                                              "game/planted.cpp\tkPlanted\tsix\t400\t120\t30\tsystem\n"
                                              "content/texts/planted.tsv\tplanted.fits\tsix\t400\t120\t30\tsystem\n"
                                              "content/texts/planted.tsv\tplanted.long\tsix\t400\t120\t30\tsystem\n");
  const auto [status, out] = check();
  EXPECT_EQ(status, 1) << out;
  for (size_t l = 0; l < std::size(kPlanted); ++l) {
    SCOPED_TRACE(kPlanted[l].code);
    const std::string code = kPlanted[l].code;
    EXPECT_NE(out.find("game/planted.cpp:" + std::to_string(10 + l) + ": " + code + " text of kPlanted"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("content/texts/planted.tsv:3: " + code + " text of planted.long"), std::string::npos) << out;
    EXPECT_EQ(out.find(code + " text of kFits"), std::string::npos) << out;
    EXPECT_EQ(out.find(code + " text of planted.fits"), std::string::npos) << out;
  }
  // Six languages in two sources make twelve. The total also shows that nothing else was refused,
  // neither a fitting text nor a row of the boxes table.
  EXPECT_NE(out.find("12 error(s)"), std::string::npos) << out;
}

TEST_F(PlantedSources, ALetterTheFaceLacksIsRefusedAsAnEmptyBoxWouldShowIt) {
  // The snowman and a Han character the game never writes are in no face of the pack.
  std::string cpp = "const lang::Texts kSnow = {\n";
  // Only EN and JP get an extra letter; the other four stay as they are and must pass. The texts
  // remain short, so the errors come from the missing letter and not from the width.
  for (const auto& p : kPlanted)
    cpp += std::string("    \"") + p.fits +
           (std::string(p.code) == "EN"   ? " \u2603"
            : std::string(p.code) == "JP" ? " 龘"
                                          : "") +
           "\",\n";
  cpp += "};\n";
  write(dir_ / "game/planted.cpp", cpp);
  write(dir_ / "content/texts/boxes.tsv",
        std::string(kBoxesHead) + "game/planted.cpp\tkSnow\tsix\t400\t120\t30\tsystem\n");
  const auto [status, out] = check();
  EXPECT_EQ(status, 1) << out;
  EXPECT_NE(out.find("game/planted.cpp:4: EN text of kSnow"), std::string::npos) << out;
  EXPECT_NE(out.find("lacks: \u2603"), std::string::npos) << out;
  EXPECT_NE(out.find("game/planted.cpp:5: JP text of kSnow"), std::string::npos) << out;
  EXPECT_NE(out.find("lacks: 龘"), std::string::npos) << out;
  EXPECT_NE(out.find("2 error(s)"), std::string::npos) << out;
}

TEST_F(PlantedSources, RowsThatNameNoTableOrSmallLettersAreRefusedAtTheirLine) {
  write(
      dir_ / "game/planted.cpp",
      "std::string promptText(const std::string& code) {\n"
      "  return lang::textFor({{\"TW\", \"要現在更新嗎？\"}, {\"HK\", \"要現在更新嗎？\"}, {\"CN\", \"要现在更新吗？\"},\n"
      "                        {\"EN\", \"Update now?\"}, {\"JP\", \"今すぐ更新しますか？\"},\n"
      "                        {\"KO\", \"지금 업데이트할까요?\"}, {\"DE\", \"Jetzt aktualisieren?\"}}, code);\n"
      "}\n"
      "constexpr PriceText kPrice[6] = {{\"a\", \"b\", \"c\"}};\n");
  write(dir_ / "content/texts/boxes.tsv", std::string(kBoxesHead) +
                                              "game/planted.cpp\tpromptText\tpairs\t400\t120\t30\tsystem\n"
                                              "game/planted.cpp\tkGone\tsix\t400\t120\t30\tsystem\n"
                                              "game/planted.cpp\tpromptText\tpairs\t400\t120\t18\tsystem\n"
                                              "game/planted.cpp\tkPrice\tprice\t400\t120\t30\tsystem\n"
                                              "game/missing.cpp\tkAny\tsix\t400\t120\t30\tsystem\n"
                                              "game/planted.cpp\tpromptText\tpairs\t400\n"
                                              "../outside.cpp\tkAny\tsix\t400\t120\t30\tsystem\n");
  const auto [status, out] = check();
  EXPECT_EQ(status, 1) << out;
  // Faults of a row are looked for under the full path of the boxes table, built from the same
  // folder that check() hands to the tool.
  const std::string boxes = (dir_ / "content/texts/boxes.tsv").string();
  for (const auto& [line, says] : std::vector<std::pair<int, std::string>>{{3, "no table kGone"},
                                                                           {4, "set at size 18, under the 20"},
                                                                           {5, "kPrice is not 6 pairs"},
                                                                           {6, "game/missing.cpp cannot be read"},
                                                                           {7, "a row is file, table"},
                                                                           {8, "not a file of the sources"}}) {
    EXPECT_NE(out.find(boxes + ":" + std::to_string(line) + ": "), std::string::npos) << line << "\n" << out;
    EXPECT_NE(out.find(says), std::string::npos) << says << "\n" << out;
  }
  EXPECT_EQ(out.find(boxes + ":2:"), std::string::npos) << out;  // the pairs of a function read and fit
  // One error for each bad row; a row refused twice or passed over would change the total.
  EXPECT_NE(out.find("6 error(s)"), std::string::npos) << out;
}

// The same check on the real sources: a text that outgrows its box, or a row whose table is gone,
// fails here.
TEST(TextBoxes, TheBuiltPackAndTheGameSourcesPass) {
  const auto [status, out] = tooltest::run((kBin / "silkhand-content-check").string() + " " + kPack.string() +
                                           " --no-decode --sources=" + kSource.string());
  EXPECT_EQ(status, 0) << out;
}

// Every text table of the screens has a row: a table without one would never be measured.
TEST(TextBoxes, EveryTextTableOfTheGameHasABox) {
  std::set<std::pair<std::string, std::string>> rows;
  std::istringstream boxes(readAll(kSource / "content/texts/boxes.tsv"));
  for (std::string line; std::getline(boxes, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t a = line.find('\t'), b = line.find('\t', a + 1);
    // The first two tab fields make the key. In "game/a.cpp", tab, "kFits", tab, the tabs are at
    // 10 and 16, so the name is 16 - 10 - 1 = 5 characters from position 11.
    rows.insert({line.substr(0, a), line.substr(a + 1, b - a - 1)});
  }
  // Finds a table by its type and a name starting with k, with or without a bound such as [] or
  // [6]. The equals sign is required, so a mention without an initial value doesn't count.
  const std::regex table(R"((?:lang::Texts|PriceText|Briefing)\s+(k\w+)\s*(?:\[\w*\])?\s*=)");
  // Captures the name of a function whose body begins by returning lang::textFor with a braced
  // list, the form the boxes table calls pairs.
  const std::regex function(R"((\w+)\s*\([^)]*\)\s*\{\s*\n?\s*return lang::textFor\(\{)");
  int tables = 0;
  for (const auto& e : fs::recursive_directory_iterator(kSource / "game")) {
    if (e.path().extension() != ".cpp") continue;
    // Paths are made relative to the source folder because the rows name their files that way.
    const std::string file = fs::relative(e.path(), kSource).string();
    // The match iterator keeps pointing into this string, so it must be a named variable that
    // outlives the loop below.
    const std::string text = readAll(e.path());
    for (const auto& re : {table, function})
      for (std::sregex_iterator m(text.begin(), text.end(), re), end; m != end; ++m) {
        ++tables;
        EXPECT_TRUE(rows.count({file, (*m)[1].str()})) << file << ": " << (*m)[1].str() << " has no row in boxes.tsv";
      }
  }
  // If the patterns stopped matching the sources, no table would be checked and the test would
  // pass on nothing; the minimum count prevents that.
  EXPECT_GT(tables, 25);
  // The text tables of content/texts shown in labels.
  for (const char* key :
       {"skill.description", "character.name", "character.effect", "character.collects", "character.job"})
    EXPECT_TRUE(rows.count({"content/texts/skills.tsv", key})) << key;
}

}  // namespace
