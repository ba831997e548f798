// Content look-ups: names stay inside the content root; a miss is one log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/resources.h"
#include "tests/engine/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// Checks how content is found, first by name inside the root and then as a choice between possible
// pack folders. The name tests put real files and folders on disk and compare the result of each
// look-up with the log lines it leaves, so the log is cleared before each name. The pack tests
// build an ordered list of places and then pick the first that is a folder, even if files are
// missing from it.
class ResourcesTest : public testutil::EngineTest {};

TEST_F(ResourcesTest, NamesLeavingTheRootAreRefusedAndNeverOpened) {
  fs::path root = eng::resources::root();
  fs::create_directories(root / "images");
  std::ofstream(root / "images/in.txt") << "inside";
  // A real file beside the root: each name below would reach it if it were opened.
  fs::path secret = root.parent_path() / (root.filename().string() + "-secret.txt");
  std::ofstream(secret) << "secret";
  std::string s = secret.filename().string();
  // "images/.." leads just to the root itself and is refused as well, as are absolute names and a
  // leading backslash.
  const std::string names[] = {
      "../" + s, "images/../../" + s, "images/..", "./../" + s, "images/in.txt/../../../" + s, secret.string(), "/" + s,
      "\\" + s};
  for (const auto& name : names) {
    eng::debuglog::clear();
    EXPECT_FALSE(eng::resources::isSafeName(name)) << name;
    EXPECT_FALSE(eng::resources::readFile(name).has_value()) << name;
    EXPECT_FALSE(eng::resources::fullPath(name).has_value()) << name;
    EXPECT_FALSE(eng::resources::exists(name)) << name;
    auto lines = eng::debuglog::take();
    ASSERT_EQ(lines.size(), 2u) << name;  // one per readFile and fullPath; exists is quiet
    EXPECT_EQ(lines[0], "resource name refused (leaves the content root): " + name);
  }
  // A ".." inside a longer part is an ordinary file name.
  std::ofstream(root / "images/a..b.txt") << "dots";
  EXPECT_EQ(eng::resources::readFile("images/a..b.txt").value_or(""), "dots");
  EXPECT_EQ(eng::resources::readFile("images/in.txt").value_or(""), "inside");
  // The file lies beside the root, not in it, so it is removed by name.
  fs::remove(secret);
}

TEST_F(ResourcesTest, MissingFileIsOneLogLineAndAnEmptyResult) {
  // A folder of that name exists, yet it must count as missing, since a look-up wants a file.
  fs::create_directories(fs::path(eng::resources::root()) / "images/Folder");
  const char* names[] = {"images/Nothing.png", "images/Folder", "", "images/"};
  for (const char* name : names) {
    eng::debuglog::clear();
    EXPECT_FALSE(eng::resources::readFile(name).has_value()) << name;
    EXPECT_FALSE(eng::resources::exists(name)) << name;
    // The line comes from readFile; exists adds none.
    EXPECT_EQ(eng::debuglog::take().size(), 1u) << name;
  }
}

}  // namespace

namespace {

// The option, the environment value and the program's folder come in as arguments, so the real
// environment plays no part.
TEST(PackSearchTest, PlacesComeInOrderAndAPlaceAskedForIsTheOnlyOne) {
  using Places = std::vector<std::pair<std::string, std::string>>;
  // Turns the places into plain pairs, which compare with ==.
  auto flat = [](const std::vector<eng::resources::PackPlace>& p) {
    Places out;
    for (const auto& x : p) out.push_back({x.what, x.path});
    return out;
  };
  // A null environment value means unset. The installed place is beside the program's folder:
  // /opt/x/bin leads to /opt/x/share.
  EXPECT_EQ(flat(eng::resources::packPlaces("", nullptr, "/opt/x/bin")),
            (Places{{"beside the program", "/opt/x/bin/content"}, {"installed", "/opt/x/share/silkhand/content"}}));
  // An empty value counts as unset too.
  EXPECT_EQ(flat(eng::resources::packPlaces("", "", "/usr/bin")),
            (Places{{"beside the program", "/usr/bin/content"}, {"installed", "/usr/share/silkhand/content"}}));
  EXPECT_EQ(flat(eng::resources::packPlaces("", "/env/pack", "/usr/bin")),
            (Places{{"$SILKHAND_CONTENT", "/env/pack"}}));
  // The option wins over the environment, and neither falls back to the usual places.
  EXPECT_EQ(flat(eng::resources::packPlaces("/opt/pack", "/env/pack", "/usr/bin")),
            (Places{{"--content", "/opt/pack"}}));
}

TEST(PackSearchTest, TheFirstFolderIsThePackAndWhatItLacksIsSaidOnce) {
  fs::path base = fs::path(testutil::freshContentRoot()) / "search";
  fs::create_directories(base / "second/images");
  fs::create_directories(base / "third/images");
  // "second" lacks the picture, "third" is complete, and "first" is never created.
  for (const char* f : {"second/A.csv", "third/A.csv", "third/images/T.png"}) std::ofstream(base / f) << "x";
  const std::vector<std::string> required = {"A.csv", "images/T.png"};
  auto at = [&](const char* d) { return eng::resources::PackPlace{d, (base / d).string()}; };

  // None is a folder: every place is named.
  auto none = eng::resources::findPack({at("first")}, required);
  EXPECT_FALSE(none.ok());
  EXPECT_NE(none.message().find((base / "first").string() + " (first): no such folder"), std::string::npos);
  // An incomplete pack found first is reported, not passed over for a later one.
  auto incomplete = eng::resources::findPack({at("first"), at("second"), at("third")}, required);
  EXPECT_EQ(incomplete.dir, (base / "second").string());
  EXPECT_EQ(incomplete.missing, std::vector<std::string>{"images/T.png"});
  EXPECT_NE(incomplete.message().find("lacks:\n  images/T.png\n"), std::string::npos);
  // The same folders in another order: the complete one now comes first, and there is nothing to
  // report.
  auto whole = eng::resources::findPack({at("first"), at("third"), at("second")}, required);
  EXPECT_TRUE(whole.ok());
  EXPECT_EQ(whole.dir, (base / "third").string());
  EXPECT_EQ(whole.message(), "");
}

}  // namespace
