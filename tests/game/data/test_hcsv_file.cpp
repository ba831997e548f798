// The table reader: line and field splitting, quoting, lookups, files.
#include "game/data/HCSVFile.h"

#include <memory>
#include <vector>

#include "tests/game/data/data_test_util.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every row as getData shows it, column by column up to the first empty one
// past the row's fields (so trailing empty fields show too).
Rows rowsOf(const HCSVFile& f, int maxCols = 8) {
  Rows out;
  for (int r = 0; r < f.getRows(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < maxCols; ++c) row.push_back(f.getData(r, c));
    while (!row.empty() && row.back().empty()) row.pop_back();
    out.push_back(row);
  }
  return out;
}

Rows parse(const std::string& text, const std::string& sep = ",") {
  HCSVFile f(sep);
  f.parseText(text);
  return rowsOf(f);
}

}  // namespace

TEST(HCSVFileTest, SplitsFieldsWithClassicQuoting) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"a,b", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"a,b,", {"a", "b", ""}},
      {",a", {"", "a"}},
      {"\"x,y\"", {"x,y"}},                  // a quoted field is not split at its comma
      {"\"say\"\"hi\"\"\"", {"say\"hi\""}},  // doubled quotes
      {"\"ab\"cd,e", {"abcd", "e"}},         // text after the closing quote is kept
      {"\"ab\"\"", {"ab\""}},                // the line ends inside the quotes
      {"\"", {""}},
      {"\"\",x", {"", "x"}},
      {"a\"b,c", {"a\"b", "c"}},  // a quote inside a plain field is plain
      {"1,\"2,3\",4", {"1", "2,3", "4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    HCSVFile f(",");
    f.parseText(c.line);
    ASSERT_EQ(f.getRows(), 1);
    for (size_t i = 0; i < c.fields.size(); ++i) EXPECT_EQ(f.getData(0, static_cast<int>(i)), c.fields[i]) << i;
    EXPECT_EQ(f.getData(0, static_cast<int>(c.fields.size())), "");
  }
}

TEST(HCSVFileTest, ByteOrderMarkAndLineEndsReadAlike) {
  const std::string lf = "1,Name,2\n\"q,x\",b\n3,,c\n";
  const Rows expected = {{"1", "Name", "2"}, {"q,x", "b"}, {"3", "", "c"}};
  EXPECT_EQ(parse(lf), expected);
  EXPECT_EQ(parse("\xEF\xBB\xBF" + lf), expected);
  EXPECT_EQ(parse("1,Name,2\r\n\"q,x\",b\r\n3,,c\r\n"), expected);
  EXPECT_EQ(parse("\xEF\xBB\xBF"
                  "1,Name,2\r\n\"q,x\",b\r\n3,,c"),
            expected);
  // A byte-order mark anywhere but at the start is text.
  EXPECT_EQ(parse("a\n\xEF\xBB\xBF"
                  "b"),
            (Rows{{"a"},
                  {"\xEF\xBB\xBF"
                   "b"}}));
  // Only the first carriage return of a field goes.
  EXPECT_EQ(parse("a\r\rb,c\r\n"), (Rows{{"a\rb", "c"}}));
}

TEST(HCSVFileTest, BlankLinesMakeNoRows) {
  EXPECT_EQ(parse("\n\na\n\n\nb\n\n"), (Rows{{"a"}, {"b"}}));
  EXPECT_EQ(parse(""), Rows{});
  EXPECT_EQ(parse("\n\n\n"), Rows{});
  // In a CR LF file a blank line is a lone carriage return: a row of one empty field.
  HCSVFile f(",");
  f.parseText("a\r\n\r\nb\r\n");
  ASSERT_EQ(f.getRows(), 3);
  EXPECT_EQ(f.getData(1, 0), "");
  EXPECT_EQ(f.findColsData(0, ""), 1);
  EXPECT_EQ(f.getData(2, 0), "b");
}

TEST(HCSVFileTest, TextEndsAtAZeroByte) {
  EXPECT_EQ(parse(std::string("a,b\nc\0d\ne", 9)), (Rows{{"a", "b"}, {"c"}}));
}

TEST(HCSVFileTest, LookupsOutOfRangeAreEmpty) {
  HCSVFile f(",");
  f.parseText("1,2,3,4,5\n6\n");
  EXPECT_EQ(f.getData(0, 99), "");
  EXPECT_EQ(f.getData(0, 5), "");
  EXPECT_EQ(f.getData(-1, 0), "");
  EXPECT_EQ(f.getData(0, -1), "");
  EXPECT_EQ(f.getData(2, 0), "");
  EXPECT_EQ(f.getData(INT_MAX, INT_MAX), "");
  EXPECT_EQ(f.getData(1, 0), "6");
}

TEST(HCSVFileTest, LeadingFieldsStopAtTheFirstEmptyOne) {
  HCSVFile f(",");
  f.parseText("1,Name,,x\n1,2,3\n,a\n");
  EXPECT_EQ(f.getColsFromRow(0), 2);
  EXPECT_EQ(f.getColsFromRow(1), 3);
  EXPECT_EQ(f.getColsFromRow(2), 0);
  EXPECT_EQ(f.getColsFromRow(3), 0);
  EXPECT_EQ(f.getColsFromRow(-1), 0);
}

TEST(HCSVFileTest, FindsTheFirstRowWithTheText) {
  HCSVFile f(",");
  f.parseText("a,7\nb,8\nc,7\nd,7x\n");
  EXPECT_EQ(f.findColsData(1, "7"), 0);
  EXPECT_EQ(f.findColsData(1, "8"), 1);
  EXPECT_EQ(f.findColsData(0, "d"), 3);
  EXPECT_EQ(f.findColsData(1, "9"), -1);
  EXPECT_EQ(f.findColsData(5, "7"), -1);
  // Out of range reads as empty, so the empty text is found there.
  EXPECT_EQ(f.findColsData(5, ""), 0);
}

TEST(HCSVFileTest, RowsReadTheSameWhenTheTextAndTheOriginalAreGone) {
  // Rows are split when first read, from the reader's own copy of the text.
  auto text = std::make_unique<std::string>("1,a\n2,\"b,c\"\n3,d\n");
  auto f = std::make_unique<HCSVFile>(",");
  f->parseText(*text);
  EXPECT_EQ(f->getData(0, 1), "a");
  text.reset();
  HCSVFile copy = *f;
  f.reset();
  EXPECT_EQ(rowsOf(copy), (Rows{{"1", "a"}, {"2", "b,c"}, {"3", "d"}}));
}

TEST(HCSVFileTest, AnySeparatorCharacterSplits) {
  EXPECT_EQ(parse("a;b,c", ";,"), (Rows{{"a", "b", "c"}}));
  EXPECT_EQ(parse("a;b,c", ";"), (Rows{{"a", "b,c"}}));
}

using HCSVFileFiles = DataTest;

TEST_F(HCSVFileFiles, OpeningASecondFileAppendsItsRows) {
  writeContent("One.csv",
               "\xEF\xBB\xBF"
               "a,1\r\nb,2\r\n");
  writeContent("Two.csv", "c,3\n");
  HCSVFile f(",");
  EXPECT_TRUE(f.openFile("One.csv"));
  EXPECT_TRUE(f.openFile("Two.csv"));
  EXPECT_EQ(rowsOf(f), (Rows{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
  // Texts handed out stay valid while more rows are appended.
  const std::string& first = f.getData(0, 0);
  for (int i = 0; i < 50; ++i) f.openFile("Two.csv");
  EXPECT_EQ(first, "a");
}

TEST_F(HCSVFileFiles, MissingFileFailsAndLeavesTheTable) {
  writeContent("One.csv", "a,1\n");
  HCSVFile f(",");
  ASSERT_TRUE(f.openFile("One.csv"));
  eng::debuglog::clear();
  for (const char* name : {"Missing.csv", "../One.csv", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(f.openFile(name));
    auto lines = eng::debuglog::take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(name), std::string::npos) << lines[0];
    EXPECT_EQ(rowsOf(f), (Rows{{"a", "1"}}));
  }
  // An empty file is no failure: it has no rows.
  writeContent("Empty.csv", "");
  HCSVFile e(",");
  EXPECT_TRUE(e.openFile("Empty.csv"));
  EXPECT_EQ(e.getRows(), 0);
}
