// A quiet start: what libraries print while a device opens reaches the log, not the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/log.h"
#include "engine/stderr_capture.h"

namespace {

TEST(StderrToLog, LibraryLinesBecomeLogLinesAndTheTerminalHearsNothing) {
  eng::debuglog::setEcho(false);
  eng::debuglog::clear();
  testing::internal::CaptureStderr();
  {
    eng::StderrToLog quiet("audio");
    std::fprintf(stderr, "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n");
    // Straight to the descriptor, as a C library writes, and a last line without its newline.
    const char raw[] = "\nerror: XDG_RUNTIME_DIR is invalid\nno newline";
    ASSERT_EQ(::write(STDERR_FILENO, raw, sizeof raw - 1), ssize_t(sizeof raw - 1));
  }
  std::fprintf(stderr, "after\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
  const std::vector<std::string> want = {"audio: ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default",
                                         "audio: error: XDG_RUNTIME_DIR is invalid", "audio: no newline"};
  EXPECT_EQ(eng::debuglog::take(), want);
}

// A window run with no display says so in one line, before the sound device is tried.
TEST(StderrToLog, AWindowRunWithoutADisplaySaysOneLine) {
  const std::string err = std::string(SILKHAND_BINARY_DIR) + "/test-no-display-" + std::to_string(getpid()) + ".txt";
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER " +
                          std::string(SILKHAND_BINARY_DIR) + "/silkhand --data-dir " + SILKHAND_BINARY_DIR +
                          "/test-no-display-data >/dev/null 2>" + err;
  const int status = std::system(cmd.c_str());
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(err.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  // SDL may or may not say why, in brackets; either way it is one line.
  const std::string said = text.str();
  EXPECT_TRUE(said.rfind("silkhand: no display for the window", 0) == 0) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
