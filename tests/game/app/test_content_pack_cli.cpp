// Starting without a usable pack: one clear message, status 1, in a window run
// and headless, and never a black screenshot reported as success.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "game/app/ContentPack.h"

namespace fs = std::filesystem;

namespace {

// Runs the program with no display at all (a message box cannot open), as a
// player's terminal would; returns the status and what it printed.
int run(const std::string& env, const std::string& args, std::string& out) {
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SILKHAND_CONTENT " + env + " " +
                          std::string(SILKHAND_BINARY_DIR) + "/silkhand " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  int rc = p ? pclose(p) : -1;
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ContentPackCli, WithoutAUsablePackTheRunSaysWhyOnceAndEndsWithStatus1) {
  const fs::path dir = fs::path(SILKHAND_BINARY_DIR) / "test-tmp" / ("nopack-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "partial/images");
  // A pack with every file the game needs but one table.
  const fs::path pack = fs::path(SILKHAND_BINARY_DIR) / "content";
  for (const auto& f : requiredPackFiles())
    if (f != "EnemyData.csv") fs::copy_file(pack / f, dir / "partial" / f);
  const std::string shot = (dir / "shot.png").string();
  struct Case {
    const char* what;
    std::string env, args, says;
  };
  const Case cases[] = {
      {"headless, --content missing", "", "--headless --content " + (dir / "none").string() + " --screenshot " + shot,
       (dir / "none").string() + " (--content): no such folder"},
      {"window, $SILKHAND_CONTENT missing", "SILKHAND_CONTENT=" + (dir / "gone").string(), "",
       (dir / "gone").string() + " ($SILKHAND_CONTENT): no such folder"},
      {"headless, a table missing", "", "--headless --content " + (dir / "partial").string() + " --screenshot " + shot,
       "lacks:\n  EnemyData.csv\n"},
      {"window, a table missing", "", "--content " + (dir / "partial").string(), "lacks:\n  EnemyData.csv\n"},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(run(c.env, c.args, out), 1) << c.what << "\n" << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.what << "\n" << out;
    EXPECT_EQ(count(out, "silkhand:"), 1u) << c.what << "\n" << out;
    EXPECT_FALSE(fs::exists(shot)) << c.what;
  }
  fs::remove_all(dir);
}

TEST(ContentPackCli, VersionHelpAndAQuietWindowRun) {
  std::string out;
  EXPECT_EQ(run("", "--version", out), 0);
  EXPECT_EQ(out.rfind("silkhand ", 0), 0u) << out;
  out.clear();
  EXPECT_EQ(run("", "--help", out), 0);
  for (const char* option : {"--headless", "--content", "--data-dir", "--seed", "--device-language", "--start",
                             "--script", "--frames", "--dump", "--screenshot", "--sandbox-store", "--texture-budget",
                             "--record", "--verbose", "--version", "--help"})
    EXPECT_NE(out.find(std::string("  ") + option), std::string::npos) << option;
  // The debug line of stage set-up reaches standard error only with --verbose.
  const std::string data = std::string(SILKHAND_BINARY_DIR) + "/test-tmp/verbose-" + std::to_string(::getpid());
  out.clear();
  EXPECT_EQ(run("", "--headless --data-dir " + data + " --start stage:2 --frames 5", out), 0);
  EXPECT_EQ(out.find("第2關"), std::string::npos) << out;
  out.clear();
  EXPECT_EQ(run("", "--headless --verbose --data-dir " + data + " --start stage:2 --frames 5", out), 0);
  EXPECT_NE(out.find("第2關"), std::string::npos) << out;
  fs::remove_all(data);
}

}  // namespace

namespace {

// A pack with every file but one of them damaged ends at start with status 1
// and one message naming the file, headless and in a window run; before, the
// title came up with status 0 and every stage tap said "no playable row".
TEST(ContentPackCli, APackThatCannotBePlayedEndsAtStartNamingWhy) {
  const fs::path pack = fs::path(SILKHAND_BINARY_DIR) / "content";
  if (!fs::exists(pack / "StageData.csv")) GTEST_SKIP() << "no content pack";
  const fs::path dir = fs::path(SILKHAND_BINARY_DIR) / "test-tmp" / ("badpack-" + std::to_string(::getpid()));
  std::string binary;
  for (int i = 0; i < 4096; ++i) binary += char((i * 7919 + 13) % 256);
  struct Case {
    const char* what;
    std::string file, bytes, says;
  };
  const std::string noStage = "StageData.csv has no playable stage row";
  const std::string noObject = "ObjectData.csv has no object row with a picture the pack holds";
  const std::string noTitle = "images/StartPageBG.jpg is not a picture the game can decode";
  const Case cases[] = {
      {"an empty stage table", "StageData.csv", "", noStage},
      {"a binary stage table", "StageData.csv", binary, noStage},
      {"stage rows of words", "StageData.csv", "pages,one,two\nthree,four,five\n", noStage},
      {"stage rows without a first target", "StageData.csv", "3,0,0,0,0\n3,5,0,0,0\n", noStage},
      {"stage rows of 99 pages", "StageData.csv", "99,5,3,0,0\n", noStage},
      {"an empty object table", "ObjectData.csv", "", noObject},
      {"objects without pictures", "ObjectData.csv", "1,a,b,c\n2,d,e,f,999999\n", noObject},
      {"a title picture of garbage", "images/StartPageBG.jpg", binary, noTitle},
      {"a title picture cut short", "images/StartPageBG.jpg", "\xFF\xD8\xFF\xE0", noTitle},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    // The built pack, linked in entry by entry down to the damaged file's folder.
    std::function<void(const fs::path&, const fs::path&)> link = [&](const fs::path& from, const fs::path& to) {
      fs::create_directories(to);
      for (const auto& e : fs::directory_iterator(from)) {
        const fs::path rel = fs::relative(e.path(), pack).lexically_normal();
        const std::string damaged = fs::path(c.file).lexically_normal().string();
        if (rel.string() == damaged) continue;
        if (e.is_directory() && damaged.rfind(rel.string() + "/", 0) == 0)
          link(e.path(), to / e.path().filename());
        else
          fs::create_symlink(e.path(), to / e.path().filename());
      }
    };
    link(pack, dir / "pack");
    std::ofstream(dir / "pack" / c.file, std::ios::binary) << c.bytes;
    for (const std::string mode : {"--headless --frames 1 ", ""}) {
      std::string out;
      EXPECT_EQ(run("", mode + "--content " + (dir / "pack").string() + " --data-dir " + (dir / "data").string(), out),
                1)
          << mode << out;
      EXPECT_NE(out.find("cannot be played: " + c.says), std::string::npos) << mode << out;
      EXPECT_EQ(count(out, "silkhand:"), 1u) << mode << out;
      EXPECT_FALSE(fs::exists(dir / "data" / "settings.json")) << mode;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
