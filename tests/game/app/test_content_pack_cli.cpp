// Starting without a usable pack: one clear message, status 1, in a window run
// and headless, and never a black screenshot reported as success.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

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
