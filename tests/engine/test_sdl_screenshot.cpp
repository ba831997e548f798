// The program itself with no display and no audio device: screenshots through
// the `--screenshot` option and the script's `screenshot` command, and a clear
// refusal to open a window nobody could see.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/engine/test_sdl_support.h"

namespace {

namespace fs = std::filesystem;

// Runs silkhand with args in an environment that has no display of any kind.
int runWithoutDisplay(const std::vector<std::string>& args, std::string& err) {
  std::string exe = std::string(SILKHAND_BINARY_DIR) + "/silkhand";
  std::string errFile =
      std::string(SILKHAND_BINARY_DIR) + "/test-screenshot-stderr-" + std::to_string(getpid()) + ".txt";
  // A data folder of its own: one copy of the game holds a folder at a time,
  // and tests run side by side.
  std::string data = std::string(SILKHAND_BINARY_DIR) + "/test-tmp/screenshot-data-" + std::to_string(getpid());
  pid_t pid = fork();
  if (pid == 0) {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "XDG_RUNTIME_DIR"})
      unsetenv(v);
    alarm(30);  // a run that never ends fails the test instead of hanging it
    FILE* f = freopen(errFile.c_str(), "w", stderr);
    (void)f;
    std::vector<char*> argv{exe.data(), const_cast<char*>("--data-dir"), data.data()};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(errFile);
  err.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(errFile);
  fs::remove_all(data);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Counts pixels whose red, green and blue add up to more than 100, ignoring alpha: (34, 34, 34)
// counts with 102, (33, 33, 33) does not with 99.
long inkPixels(SDL_Surface* s) {
  long n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      sdltest::Px p = sdltest::pixel(s, x, y);
      if (p.r + p.g + p.b > 100) ++n;
    }
  return n;
}

TEST(SdlScreenshot, OptionAndScriptCommandWritePicturesWithNoDisplay) {
  if (!fs::exists(std::string(SILKHAND_BINARY_DIR) + "/silkhand")) GTEST_SKIP() << "silkhand is not built";
  const std::string dir = std::string(SILKHAND_BINARY_DIR) + "/test-screenshot-" + std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before the program starts.
  std::ofstream(dir + "/script.txt") << "frames 2\nscreenshot " << dir << "/during.png\nframes 1\n";
  std::string err;
  int rc = runWithoutDisplay({"--headless", "--script", dir + "/script.txt", "--screenshot", dir + "/end.png"}, err);
  ASSERT_EQ(rc, 0) << err;
  for (const char* name : {"during.png", "end.png"}) {
    SDL_Surface* s = sdltest::loadRgba(dir + "/" + name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1136);
    EXPECT_GT(inkPixels(s), 500) << name << " shows nothing";
    EXPECT_EQ(sdltest::pixel(s, 0, 0).a, 255) << "the picture is opaque, as on screen";
    SDL_FreeSurface(s);
  }
}

TEST(SdlScreenshot, UnwritableFileIsAnErrorNotASilentSuccess) {
  if (!fs::exists(std::string(SILKHAND_BINARY_DIR) + "/silkhand")) GTEST_SKIP() << "silkhand is not built";
  std::string err;
  // Exactly 1 is expected, which tells a reported error from a failed exec (127) or a killed run
  // (-1).
  int rc = runWithoutDisplay({"--headless", "--screenshot", "/nonexistent-folder/x.png"}, err);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("/nonexistent-folder/x.png"), std::string::npos) << err;
}

TEST(SdlScreenshot, WithoutADisplayTheWindowIsRefusedWithAHint) {
  if (!fs::exists(std::string(SILKHAND_BINARY_DIR) + "/silkhand")) GTEST_SKIP() << "silkhand is not built";
  std::string err;
  EXPECT_EQ(runWithoutDisplay({}, err), 1);
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}

}  // namespace
