// Conversions between numbers and text, and finding a node by name.
#include "game/data/Convert.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "engine/director.h"
#include "engine/log.h"
#include "game/data/NodeFind.h"

TEST(ConvertTest, NumbersToText) {
  EXPECT_EQ(convertToString(0), "0");
  EXPECT_EQ(convertToString(1234567), "1234567");  // no separators
  EXPECT_EQ(convertToString(-8), "-8");
  EXPECT_EQ(convertToString(2.0), "2");  // an integral double has no decimal point
  EXPECT_EQ(convertToString(1.5), "1.5");
}

// The rule behind the table: skip leading whitespace, take one optional sign, then decimal digits
// up to the first other character. No digits give 0, and a value out of range gives the nearest
// bound.
TEST(ConvertTest, TextToNumbers) {
  struct Case {
    const char* text;
    int value;
  };
  // "- 5" gives 0 because the sign must touch its digits, and "0x10" gives 0 because reading stops
  // at the x.
  const Case cases[] = {
      {"42", 42},
      {"  \t\n12abc", 12},
      {"+7", 7},
      {"-5", -5},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"- 5", 0},
      {"1.9", 1},
      {"0x10", 0},
      {"007", 7},
      {"12 34", 12},
      {"2147483647", INT_MAX},
      {"-2147483648", INT_MIN},
      {"2147483648", INT_MAX},
      {"-99999999999999999999999", INT_MIN},  // beyond int: the bound
  };
  for (const auto& c : cases) EXPECT_EQ(convertFromString<int>(c.text), c.value) << '"' << c.text << '"';
  // This is exactly LLONG_MIN, whose magnitude is one more than LLONG_MAX: building it as a
  // positive number and negating it would overflow.
  EXPECT_EQ(convertFromString<long long>("-9223372036854775808"), LLONG_MIN);
  EXPECT_EQ(convertFromString<long long>("9223372036854775808"), LLONG_MAX);
  EXPECT_DOUBLE_EQ(convertFromString<double>(" 1.5x"), 1.5);
  EXPECT_DOUBLE_EQ(convertFromString<double>("x"), 0.0);
}

// The expected values come from the stream at run time, not from a table. In the last text the
// embedded NUL ends the C string, so both sides see just "1".
TEST(ConvertTest, IntegerReadingAgreesWithTheStandardStream) {
  // The fast integer path must read exactly what an input stream reads.
  const char* texts[] = {"0",
                         " 1",
                         "\v\f\r9",
                         "+",
                         "+-1",
                         "--1",
                         "1-2",
                         "  -0",
                         "3e4",
                         "99999999999",
                         "-2147483649",
                         "\xE2\x80\x83"
                         "5",
                         "٣",
                         "1\0"
                         "2"};
  for (const char* t : texts) {
    // A failed extraction stores 0, or the bound for a number out of range, so v can be compared
    // without looking at the stream's state.
    std::istringstream ss{std::string(t)};
    int v = 0;
    ss >> v;
    EXPECT_EQ(convertFromString<int>(t), v) << '"' << t << '"';
  }
}

TEST(FindNodeByNameTest, DepthFirstParentBeforeChildren) {
  eng::debuglog::setEcho(false);
  eng::Director::get().reset();
  auto root = eng::Node::create();
  auto a = eng::Node::create();
  auto aChild = eng::Node::create();
  auto b = eng::Node::create();
  root->setName("root");
  a->setName("a");
  aChild->setName("target");
  b->setName("target");
  a->addChild(aChild.get());
  root->addChild(a.get());
  root->addChild(b.get());
  // The search includes the node it is given, not just its descendants.
  EXPECT_EQ(findNodeByName(root.get(), "root"), root.get());
  // The first child's subtree is searched before the second child.
  EXPECT_EQ(findNodeByName(root.get(), "target"), aChild.get());
  EXPECT_EQ(findNodeByName(root.get(), "none"), nullptr);
  EXPECT_EQ(findNodeByName(nullptr, "root"), nullptr);
  // Now parent and child both match, and the answer moves from aChild to a.
  a->setName("target");
  EXPECT_EQ(findNodeByName(root.get(), "target"), a.get());
}
