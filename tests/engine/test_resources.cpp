// Content look-ups: names stay inside the content root; a miss is one log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/resources.h"
#include "tests/engine/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

class ResourcesTest : public testutil::EngineTest {};

TEST_F(ResourcesTest, NamesLeavingTheRootAreRefusedAndNeverOpened) {
  fs::path root = eng::resources::root();
  fs::create_directories(root / "images");
  std::ofstream(root / "images/in.txt") << "inside";
  // A real file beside the root: each name below would reach it if it were opened.
  fs::path secret = root.parent_path() / (root.filename().string() + "-secret.txt");
  std::ofstream(secret) << "secret";
  std::string s = secret.filename().string();
  const std::string names[] = {"../" + s,
                               "images/../../" + s,
                               "images/..",
                               "./../" + s,
                               "images/in.txt/../../../" + s,
                               secret.string(),
                               "/" + s,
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
  fs::remove(secret);
}

TEST_F(ResourcesTest, MissingFileIsOneLogLineAndAnEmptyResult) {
  fs::create_directories(fs::path(eng::resources::root()) / "images/Folder");
  const char* names[] = {"images/Nothing.png", "images/Folder", "", "images/"};
  for (const char* name : names) {
    eng::debuglog::clear();
    EXPECT_FALSE(eng::resources::readFile(name).has_value()) << name;
    EXPECT_FALSE(eng::resources::exists(name)) << name;
    EXPECT_EQ(eng::debuglog::take().size(), 1u) << name;
  }
}

}  // namespace
