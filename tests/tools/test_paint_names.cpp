// The picture painter promises every picture the screens use and every picture of
// the obstacle kinds, and the object table it shares with the pack builder is well formed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/ObstacleKinds.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPainter = fs::path(SILKHAND_BINARY_DIR) / "silkhand-paint";
const fs::path kContent = fs::path(SILKHAND_SOURCE_DIR) / "content";

// Gathers the command's standard output through a pipe. Neither the exit status nor a pipe that
// fails to open is reported: the caller gets whatever text came, maybe none, so the tests judge by
// content.
std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// The set folds repeated names and blank lines are dropped, so the test for duplicates counts the
// raw lines itself.
std::set<std::string> listed() {
  std::set<std::string> names;
  std::stringstream ss(run(kPainter.string() + " --list"));
  for (std::string line; std::getline(ss, line);)
    if (!line.empty()) names.insert(line);
  return names;
}

// Empty fields between separators are kept, but a separator at the very end adds none: "a,,b"
// gives three fields, "a," gives one and an empty string gives none.
std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  for (std::string f; std::getline(ss, f, sep);) out.push_back(f);
  return out;
}

struct ObjectRow {
  int kind;
  std::vector<int> pictures;
  std::vector<std::string> names;
};

std::vector<ObjectRow> objectRows() {
  std::vector<ObjectRow> rows;
  std::ifstream in(kContent / "objects.tsv");
  for (std::string line; std::getline(in, line);) {
    // A line that is not empty splits into at least one field, so f[0] below exists.
    if (line.empty() || line[0] == '#') continue;
    auto f = split(line, '\t');
    ObjectRow r{std::atoi(f[0].c_str()), {}, {}};
    if (f.size() > 1)
      for (const auto& p : split(f[1], ' ')) r.pictures.push_back(std::atoi(p.c_str()));
    // Names start at the third field. The minimum keeps the start inside the vector when a row has
    // fewer than two fields, which then leaves the names empty.
    r.names.assign(f.begin() + std::min<size_t>(2, f.size()), f.end());
    rows.push_back(r);
  }
  return rows;
}

class PaintTest : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so a build without the painter reports skips
  // rather than failures.
  void SetUp() override {
    if (!fs::exists(kPainter)) GTEST_SKIP() << "silkhand-paint is not built";
  }
};

TEST_F(PaintTest, ListsEveryRequiredPictureOnce) {
  std::string out = run(kPainter.string() + " --list");
  std::set<std::string> names;
  std::stringstream ss(out);
  // Lines are counted beside the set: a name printed twice raises the count but not the set's
  // size.
  size_t lines = 0;
  for (std::string line; std::getline(ss, line); ++lines) names.insert(line);
  EXPECT_EQ(lines, names.size()) << "a picture name is listed twice";

  std::ifstream req(kContent / "pictures" / "required.txt");
  ASSERT_TRUE(req.good());
  size_t required = 0;
  for (std::string line; std::getline(req, line);) {
    if (line.empty() || line[0] == '#') continue;
    ++required;
    EXPECT_TRUE(names.count(line)) << "not painted: " << line;
  }
  // A list cut short would pass the loop with little or nothing checked, so a minimum count is
  // demanded.
  EXPECT_GT(required, 500u);
  // Every picture of every obstacle kind, by the kinds' table.
  size_t obstacles = 0;
  for (const auto& k : rules::obstacleKinds())
    for (const auto& name : rules::pictureNames(k)) {
      // Counts pairs of kind and picture, so a name used by two kinds counts twice.
      ++obstacles;
      EXPECT_TRUE(names.count(name)) << "kind " << k.kind << ": not painted: " << name;
    }
  EXPECT_GT(obstacles, 150u);
  // A card for every briefing, by the kinds' table.
  for (int stage : rules::briefingStages())
    EXPECT_TRUE(names.count(rules::briefingCard(stage))) << "not painted: " << rules::briefingCard(stage);
}

TEST_F(PaintTest, ObjectTableIsWellFormedAndEveryPictureIsPainted) {
  auto names = listed();
  auto rows = objectRows();
  ASSERT_EQ(rows.size(), 173u);
  // A picture id is 10000 + 100 * kind + a number within the kind: 10203 gives (10203 - 10000) /
  // 100 = 2. The map is filled from all rows before any is checked, since a row may borrow a
  // picture from a later kind.
  std::map<int, int> owner;  // picture id -> kind that draws it
  for (const auto& r : rows)
    for (int p : r.pictures)
      if ((p - 10000) / 100 == r.kind) owner[p] = r.kind;
  int shared = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ObjectRow& r = rows[i];
    SCOPED_TRACE("kind " + std::to_string(r.kind));
    // Kinds run from 1 without gaps in file order, so the row at index 0 must be kind 1.
    EXPECT_EQ(r.kind, int(i) + 1);
    EXPECT_GE(r.pictures.size(), 1u);
    EXPECT_LE(r.pictures.size(), 4u);
    // The size checks above let the test go on; this one stops it before pictures[0] is read from
    // an empty list.
    ASSERT_FALSE(r.pictures.empty());
    EXPECT_EQ(r.pictures[0], 10000 + 100 * r.kind + 1) << "the first picture is the kind's own";
    for (int p : r.pictures) {
      EXPECT_TRUE(p / 100 != 274 && p / 100 != 275) << p << " is a prize picture";
      EXPECT_TRUE(owner.count(p)) << p << " belongs to no kind";
      // The count comes first because owner[p] would insert a missing picture. Each borrowing is
      // counted, not each distinct picture.
      if (owner.count(p) && owner[p] != r.kind) ++shared;
      EXPECT_TRUE(names.count("images/ObjectPic/" + std::to_string(p) + ".png")) << p << " is not painted";
    }
    // An empty last name shows up here as five names, because split drops a field after the final
    // tab.
    ASSERT_EQ(r.names.size(), 6u) << "names for TW CN EN JP KO DE";
    for (const auto& n : r.names) {
      EXPECT_FALSE(n.empty());
      EXPECT_EQ(n.find(','), std::string::npos) << "a comma would split the table field: " << n;
    }
  }
  EXPECT_GE(shared, 2) << "some pictures are meant to be shared between two kinds";
}

TEST_F(PaintTest, SameSourcesGiveSameBytes) {
  fs::path a = fs::path(SILKHAND_BINARY_DIR) / "paint-test-a", b = fs::path(SILKHAND_BINARY_DIR) / "paint-test-b";
  // Pictures left by an earlier run would otherwise be compared as if just painted.
  fs::remove_all(a);
  fs::remove_all(b);
  // A few pictures of each kind of drawing: emoji, shapes and lettering.
  for (const fs::path& dir : {a, b})
    for (const char* only : {"images/ObjectPic/101", "images/Enemy/BSmoke1", "images/ResultTitleJP", "images/BlueBg"})
      run(kPainter.string() + " --jobs 2 --only " + only + " " + dir.string() + " >/dev/null");
  int compared = 0;
  for (const auto& e : fs::recursive_directory_iterator(a)) {
    if (!e.is_regular_file()) continue;
    // A picture missing from the second folder reads as empty bytes, which differ from the first
    // folder's and fail the comparison.
    fs::path other = b / fs::relative(e.path(), a);
    std::ifstream fa(e.path(), std::ios::binary), fb(other, std::ios::binary);
    std::string da((std::istreambuf_iterator<char>(fa)), {}), db((std::istreambuf_iterator<char>(fb)), {});
    EXPECT_FALSE(da.empty());
    EXPECT_EQ(da, db) << e.path();
    ++compared;
  }
  EXPECT_GE(compared, 5);
  fs::remove_all(a);
  fs::remove_all(b);
}

}  // namespace
