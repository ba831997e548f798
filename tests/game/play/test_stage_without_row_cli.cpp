// A stage whose row of StageData.csv is missing is never started: without its
// targets it would be won at once and pay for nothing. The player stays on the
// stage map and sees one message; the record is unchanged.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/cli.h"

namespace fs = std::filesystem;

namespace {

nlohmann::ordered_json readJson(const fs::path& f) {
  std::ifstream in(f);
  return nlohmann::ordered_json::parse(in);
}

const nlohmann::ordered_json* findNode(const nlohmann::ordered_json& n, const std::string& name) {
  if (n.contains("name") && n["name"] == name) return &n;
  if (n.contains("children"))
    for (const auto& c : n["children"])
      if (auto* f = findNode(c, name)) return f;
  return nullptr;
}

class StageWithoutRow : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path pack = fs::path(SILKHAND_BINARY_DIR) / "content";
    if (!fs::exists(pack / "StageData.csv")) GTEST_SKIP() << "no content pack";
    dir = fs::path(SILKHAND_BINARY_DIR) / "test-tmp" / ("stage-without-row-" + std::to_string(getpid()));
    fs::remove_all(dir);
    // The pack with a stage table that ends after stage 7 (a pack without the
    // table at all is refused at start-up): every other entry linked in.
    fs::create_directories(dir / "content");
    for (const auto& e : fs::directory_iterator(pack))
      if (e.path().filename() != "StageData.csv")
        fs::create_directory_symlink(e.path(), dir / "content" / e.path().filename());
    std::ifstream full(pack / "StageData.csv");
    std::ofstream cut(dir / "content" / "StageData.csv");
    std::string row;
    for (int stage = 1; stage <= 7 && std::getline(full, row); ++stage) cut << row << "\n";
  }
  void TearDown() override { fs::remove_all(dir); }
  // A run with a player who has reached stage 8.
  nlohmann::ordered_json run(const std::string& args, const std::string& script, const std::string& name) {
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.json") << "{\"Language\": \"EN\", \"iUserCoin\": 3000, \"iUserStage\": 8}\n";
    std::ofstream(dir / (name + ".txt")) << script;
    std::string out;
    EXPECT_EQ(testutil::runSilkhand(
                  "--content " + (dir / "content").string() + " --data-dir " + (dir / "data").string() + " " + args +
                      " --script " + (dir / (name + ".txt")).string() + " --dump " + (dir / (name + ".json")).string(),
                  out),
              0)
        << out;
    return readJson(dir / (name + ".json"));
  }
  void expectMapWithOneMessage(const nlohmann::ordered_json& d) {
    EXPECT_EQ(d["scene"], "StageScene");
    EXPECT_TRUE(!d["game"].contains("play") || d["game"]["play"].is_null()) << d["game"].dump();
    EXPECT_NE(findNode(d["nodes"], "stageUnavailable"), nullptr);
    int lines = 0;
    for (const auto& l : d["log"]) lines += l.get<std::string>().find("no playable row") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(d["settings"]["iUserCoin"], 3000);
    EXPECT_EQ(d["settings"]["iUserStage"], 8);
  }
  fs::path dir;
};

TEST_F(StageWithoutRow, StartingItFromTheCommandLineShowsTheMap) {
  expectMapWithOneMessage(run("--start stage:8", "wait 10\n", "start"));
}

TEST_F(StageWithoutRow, TappingItOnTheMapLeavesTheMap) {
  auto map = run("--start stages:1", "wait 1\n", "map");
  const auto* button = findNode(map["nodes"], "stageButton8");
  ASSERT_NE(button, nullptr);
  const double x = (*button)["x"].get<double>() + (*button)["w"].get<double>() / 2;
  const double y = (*button)["y"].get<double>() + (*button)["h"].get<double>() / 2;
  auto after =
      run("--start stages:1", "wait 1\ntap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 10\n", "tap");
  expectMapWithOneMessage(after);
}

}  // namespace
