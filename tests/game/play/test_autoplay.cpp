// The --autoplay bot, run as the program: from the stage map it plays the newest
// unlocked stage as the model player of the stage balance would, and wins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <regex>
#include <string>

#include <unistd.h>

#include "tests/support/cli.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBin = SILKHAND_BINARY_DIR;

}  // namespace

// Stage 1 opens with the tutorial, 100 ends zone 1 with a notice, 450 and 900
// are late stages with the big fields (900 is a boss stage). The run stops
// after the frames that one stage needs; the line of that stage is printed.
TEST(Autoplay, WinsSampleStagesFromTheStageMap) {
  std::string log;
  for (int stage : {1, 100, 450, 900}) {
    SCOPED_TRACE(stage);
    const fs::path data = kBin / "tools-test-scratch" / (std::to_string(getpid()) + "-autoplay-" + std::to_string(stage));
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << "{\"iUserStage\": " << stage << "}\n";
    std::string out;
    const int zone = (stage - 1) / 100 + 1;
    const int status = testutil::runSilkhand("--data-dir " + data.string() + " --start stages:" + std::to_string(zone) +
                                                 " --autoplay --frames 5400",
                                             out);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("stage " + std::to_string(stage) + ": won with ([0-9]+) s left")))
        << out;
    std::printf("autoplay: stage %d won with %s s left\n", stage, m[1].str().c_str());
    log += m[0].str() + "\n";
    EXPECT_GE(std::stoi(m[1].str()), 1) << out;
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("lost"), std::string::npos) << out;
    fs::remove_all(data);
  }
  // The balance report of the sample: the model for every stage, the bot's four.
  const fs::path report = kBin / "tools-test-scratch" / (std::to_string(getpid()) + "-balance-report");
  fs::remove_all(report);
  fs::create_directories(report);
  std::ofstream(report / "autoplay.log") << log;
  const std::string cmd = (kBin / "silkhand-balance").string() + " " + (kBin / "content").string() + " --bot " +
                          (report / "autoplay.log").string() + " --out " + report.string() + " > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream md(report / "balance.md");
  const std::string text((std::istreambuf_iterator<char>(md)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("4 stages won by the bot."), std::string::npos) << text;
  EXPECT_NE(text.find("| 9 | "), std::string::npos) << text;
  EXPECT_GT(fs::file_size(report / "balance.png"), 1000u);
  fs::remove_all(report);
}
