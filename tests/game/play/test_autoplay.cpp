// The --autoplay bot, run as the program: from the stage map it plays the newest
// unlocked stage as the player the stages are balanced for would, and wins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/cli.h"
#include "tools/common/stage_rules.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBin = SILKHAND_BINARY_DIR;

}  // namespace

// The player of the balance on a sample of every zone, as scripts/balance.sh
// plays them all: from the stage map, with the coins and skills the player has
// bought by that stage (tools/balance --record). Stage 1 opens with the
// tutorial, 100 ends zone 1 with a notice, 500 brings the iron door, 700 the
// chain king, 760 and 900 are boss stages with a roaming figure. Each is won
// with the margin the balance asks for there; the stage's line is printed.
TEST(Autoplay, WinsASampleOfEveryZoneWithTheBalancesMargin) {
  std::string log;
  for (int stage : {1, 100, 160, 250, 320, 500, 560, 700, 760, 900}) {
    SCOPED_TRACE(stage);
    const fs::path data =
        kBin / "tools-test-scratch" / (std::to_string(getpid()) + "-autoplay-" + std::to_string(stage));
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string record = (kBin / "silkhand-balance").string() + " " + (kBin / "content").string() + " --record " +
                               std::to_string(stage) + " > " + (data / "settings.json").string();
    ASSERT_EQ(std::system(record.c_str()), 0);
    std::string out;
    const int zone = (stage - 1) / 100 + 1;
    const int status = testutil::runSilkhand(
        "--data-dir " + data.string() + " --start stages:" + std::to_string(zone) + " --autoplay --frames 5400", out);
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(out, m, std::regex("stage " + std::to_string(stage) + ": won with ([0-9]+) s left[^\n]*")))
        << out;
    std::printf("autoplay: %s\n", m[0].str().c_str());
    log += m[0].str() + "\n";
    EXPECT_GE(std::stoi(m[1].str()), content::leastMargin(stage)) << out;
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out.find("lost"), std::string::npos) << out;
    fs::remove_all(data);
  }
  // The balance report of the sample: the player for every stage, the bot's ten.
  const fs::path report = kBin / "tools-test-scratch" / (std::to_string(getpid()) + "-balance-report");
  fs::remove_all(report);
  fs::create_directories(report);
  std::ofstream(report / "autoplay.log") << log;
  const std::string cmd = (kBin / "silkhand-balance").string() + " " + (kBin / "content").string() + " --bot " +
                          (report / "autoplay.log").string() + " --out " + report.string() + " > /dev/null";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream md(report / "balance.md");
  const std::string text((std::istreambuf_iterator<char>(md)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("10 stages won by the bot."), std::string::npos) << text;
  EXPECT_NE(text.find("| 9 | "), std::string::npos) << text;
  EXPECT_GT(fs::file_size(report / "balance.png"), 1000u);
  // One row a stage; on the ten the bot played, it started with the coins and
  // skills of the player's record there.
  std::ifstream csv(report / "balance.csv");
  std::vector<std::string> rows;
  for (std::string row; std::getline(csv, row);) rows.push_back(row);
  ASSERT_EQ(rows.size(), 901u);
  int played = 0;
  for (size_t s = 1; s < rows.size(); ++s) {
    std::vector<std::string> cell;
    std::stringstream in(rows[s]);
    for (std::string c; std::getline(in, c, ',');) cell.push_back(c);
    cell.resize(12);
    ASSERT_EQ(cell[0], std::to_string(s)) << rows[s];
    if (cell[7].empty()) continue;
    ++played;
    EXPECT_EQ(cell[10], cell[8]) << rows[s];
    EXPECT_EQ(cell[11], cell[9]) << rows[s];
  }
  EXPECT_EQ(played, 10);
  fs::remove_all(report);
}
