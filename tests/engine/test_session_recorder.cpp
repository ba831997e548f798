// Window sessions written down as runner scripts: what the replay needs to start
// where the session did, and each input at its frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform.h"
#include "engine/runner.h"
#include "engine/session_recorder.h"

namespace {

std::string slurp(const std::string& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(SessionRecorderTest, TheScriptStartsAsTheSessionDidAndCountsFramesBetweenInputs) {
  const int64_t t0 = 1900000000;
  int64_t now = t0;
  eng::platform::setClockForTesting([&] { return now; });
  const std::string file = (std::filesystem::temp_directory_path() / "silkhand-recorder-test.txt").string();
  eng::SessionRecorder r;
  eng::SessionRecorder::Start start;
  start.seed = 7;
  start.deviceLanguage = "de";
  // Texts with spaces, "#" and letters outside ASCII stay one word and read back the same.
  start.store = nlohmann::ordered_json{{"iUserCoin", 2100}, {"sName", "a b#c ü"}}.dump();
  std::string error;
  ASSERT_TRUE(r.open(file, start, error)) << error;
  for (int i = 0; i < 90; ++i) r.frame();
  now = t0 + 1;  // the wall clock keeps up with the frames
  r.input("press 10.5 20");
  r.input("release 10.5 20");
  for (int i = 0; i < 30; ++i) r.frame();
  now = t0 + 102;  // 2 s of frames and 100 s in the background, where no frames run
  r.input("key back");
  for (int i = 0; i < 5; ++i) r.frame();
  r.close();
  eng::platform::useSystemClock();

  const std::string text = slurp(file);
  const std::string offset = std::to_string(t0 - eng::platform::kVirtualEpoch);
  EXPECT_NE(text.find("seed 7\ndevice-language de\nstart title\nstore {"), std::string::npos) << text;
  EXPECT_NE(text.find("clock " + offset +
                      "\nframes 90\npress 10.5 20\nrelease 10.5 20\nframes 30\nclock 100\n"
                      "key back\nframes 5\n"),
            std::string::npos)
      << text;
  eng::ScriptPreamble p;
  ASSERT_TRUE(eng::readScriptPreamble(text, p, error)) << error;
  EXPECT_EQ(p.store, start.store);
  std::filesystem::remove(file);
}

TEST(SessionRecorderTest, NumbersReadBackToTheSameFloat) {
  for (float v : {0.0f, 1136.0f, 359.99997f, 1.0f / 3.0f, 568.4211f}) {
    double back = 0;
    ASSERT_TRUE(eng::parseNumber(eng::SessionRecorder::number(v), back));
    EXPECT_EQ(float(back), v);
  }
}

}  // namespace
