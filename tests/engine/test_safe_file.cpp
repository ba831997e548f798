// The reader and writer every named file goes through: files of the wrong kind
// are refused at once, and a write never goes through what is already there.
#include "engine/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using eng::files::Read;

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(SILKHAND_BINARY_DIR) / "test-tmp" / ("safe-file-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string at(const std::string& name) const { return (dir / name).string(); }
  static void put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  static std::string get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir;
};

// Every kind of name a user or a damaged pack may hand over is read or refused
// at once: the test itself would hang on a FIFO that was waited on, and run out
// of memory on a device that was read to its end.
TEST_F(SafeFileTest, ReadRefusesWhatIsNotABoundedRegularFile) {
  put(at("plain"), "hello");
  put(at("big"), "");
  fs::resize_file(at("big"), uintmax_t(1) << 30);  // sparse: nothing is written
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  fs::create_directories(at("folder"));
  fs::create_symlink(at("plain"), at("link"));
  fs::create_symlink("/dev/zero", at("zero"));
  fs::create_symlink(at("loop-b"), at("loop-a"));
  fs::create_symlink(at("loop-a"), at("loop-b"));
  struct Case {
    std::string path;
    bool noFollow;
    Read want;
    const char* says;
  };
  const Case cases[] = {
      {at("plain"), false, Read::Ok, "read"},
      {at("link"), false, Read::Ok, "read"},
      {at("link"), true, Read::NotAFile, "not a regular file (a symbolic link)"},
      {at("missing"), false, Read::Missing, "no such file"},
      {at("plain/below"), false, Read::Missing, "no such file"},
      {"", false, Read::Missing, "no such file"},
      {at("fifo"), false, Read::NotAFile, "not a regular file (a FIFO)"},
      {at("folder"), false, Read::NotAFile, "not a regular file (a folder)"},
      {"/dev/zero", false, Read::NotAFile, "not a regular file (a character device)"},
      {"/dev/urandom", false, Read::NotAFile, "not a regular file (a character device)"},
      {at("zero"), false, Read::NotAFile, "not a regular file (a character device)"},
      {at("loop-a"), false, Read::NotAFile, "not a regular file (a symbolic link that leads nowhere, or a loop)"},
      {at("big"), false, Read::TooLarge, "larger than 64 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    eng::files::ReadOptions o;
    o.noFollow = c.noFollow;
    std::string out = "stale";
    const Read r = eng::files::readRegular(c.path, out, o);
    EXPECT_EQ(r, c.want);
    EXPECT_EQ(eng::files::describe(r, c.path, o), c.says);
    EXPECT_EQ(out, c.want == Read::Ok ? "hello" : "");
  }
  eng::files::ReadOptions start;
  start.maxBytes = 3;
  start.firstBytesOnly = true;
  std::string head;
  EXPECT_EQ(eng::files::readRegular(at("plain"), head, start), Read::Ok);
  EXPECT_EQ(head, "hel");
}

TEST_F(SafeFileTest, WriteReplacesOnlyARegularFileAndNeverWritesThroughALink) {
  const std::string outside = at("outside");
  put(outside, "not ours");
  std::string error;
  // A plain file is replaced; a missing one made.
  put(at("plain"), "old");
  EXPECT_TRUE(eng::files::writeAtomically(at("plain"), "new", error)) << error;
  EXPECT_EQ(get(at("plain")), "new");
  EXPECT_TRUE(eng::files::writeAtomically(at("fresh"), "made", error)) << error;
  EXPECT_EQ(get(at("fresh")), "made");
  // Links planted at the fixed names a writer might use are never followed.
  for (const char* planted : {"plain.tmp", "plain.tmp-000000", "plain~"}) fs::create_symlink(outside, at(planted));
  EXPECT_TRUE(eng::files::writeAtomically(at("plain"), "newer", error)) << error;
  EXPECT_EQ(get(outside), "not ours");

  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  fs::create_symlink(outside, at("link"));
  fs::create_directories(at("folder"));
  struct Case {
    std::string path;
    const char* error;
  };
  const Case refused[] = {
      {at("fifo"), "not a regular file (a FIFO), so it is not replaced"},
      {at("link"), "not a regular file (a symbolic link), so it is not replaced"},
      {at("folder"), "not a regular file (a folder), so it is not replaced"},
      {"/dev/full", "not a regular file (a character device), so it is not replaced"},
      {at("no-folder/file"), "open: No such file or directory"},
      {at("folder/"), "not a file name"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(eng::files::writeAtomically(c.path, "x", error));
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(get(outside), "not ours");
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(at("fifo"))));
  // Nothing of the writer is left behind.
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_TRUE(e.is_symlink() || !eng::files::isTemporaryOf(e.path().filename().string(), "plain")) << e.path();
}

TEST(SafeFileNames, TemporaryNamesAndShortenedTexts) {
  struct Name {
    const char* name;
    bool temporary;
  };
  const Name names[] = {{"window.json.tmp-Ab3dE9", true},   {"window.json.tmp-000000", true},
                        {"window.json.tmp", false},         {"window.json.tmp-Ab3dE", false},
                        {"window.json.tmp-Ab3dE9x", false}, {"window.json.tmp-Ab3d.9", false},
                        {"other.json.tmp-Ab3dE9", false}};
  for (const auto& n : names) EXPECT_EQ(eng::files::isTemporaryOf(n.name, "window.json"), n.temporary) << n.name;
  EXPECT_EQ(eng::files::shortened("short", 10), "short");
  EXPECT_EQ(eng::files::shortened("abcdefgh", 4), "abcd...");
  // Never inside a character: "é" is two bytes, "字" three.
  EXPECT_EQ(eng::files::shortened("ab\xC3\xA9z", 3), "ab...");
  EXPECT_EQ(eng::files::shortened("\xE5\xAD\x97\xE5\xAD\x97", 5), "\xE5\xAD\x97...");
}

}  // namespace
