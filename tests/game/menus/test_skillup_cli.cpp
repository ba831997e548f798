// The character and skill screen inside the zone map, through the runner as a
// person taps: open it, upgrade a skill, buy coins in its shop, buy a character,
// close it; the map's skill button and coin label follow on the next frame.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/cli.h"

namespace fs = std::filesystem;

namespace {

// The first node of the tree with the name that is shown, or null.
const nlohmann::ordered_json* findShown(const nlohmann::ordered_json& node, const std::string& name) {
  if (node.value("name", "") == name && node.value("shown", false)) return &node;
  if (node.contains("children"))
    for (const auto& c : node["children"])
      if (const auto* f = findShown(c, name)) return f;
  return nullptr;
}

TEST(SkillUpCli, ZoneMapPanelUpgradesBuysCoinsAndACharacter) {
  if (!fs::exists(fs::path(SILKHAND_BINARY_DIR) / "content" / "StageData.csv")) GTEST_SKIP() << "no content pack";
  const fs::path dir = fs::path(SILKHAND_BINARY_DIR) / "test-tmp" / ("skillup-cli-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt") << "frames 40\n"
                                       "tap 114 190\n"   // the map's skill button opens the panel
                                       "tap 352 930\n"   // skills tab
                                       "tap 155 351\n"   // skill A, 1200 of the 2000 coins
                                       "tap 237 498\n"   // confirm
                                       "tap 147 194\n"   // the panel's coin button opens a shop on it
                                       "tap 362 376\n"   // the 405000 pack (sandbox store)
                                       "tap 360 490\n"   // the alert's button: the alert takes every touch
                                       "tap 367 263\n"   // close the shop
                                       "tap 584 930\n"   // owned characters tab
                                       "tap 448 351\n"   // character 2, 6000
                                       "tap 237 498\n"   // confirm
                                       "tap 636 1042\n"  // close the panel
                                       "frames 1\n";
  std::string out;
  ASSERT_EQ(testutil::runSilkhand("--sandbox-store --start zones --data-dir " + (dir / "data").string() + " --script " +
                                      (dir / "script.txt").string() + " --dump " + (dir / "dump.json").string(),
                                  out),
            0)
      << out;
  std::ifstream in(dir / "dump.json");
  const auto d = nlohmann::ordered_json::parse(in);
  fs::remove_all(dir);
  EXPECT_EQ(d["scene"], "ZoneScene");
  EXPECT_EQ(d["settings"]["iUserSkillALv"], 1);
  EXPECT_EQ(d["settings"]["iUserTeamerB"], 1);
  EXPECT_EQ(d["settings"]["iUserChar"], 2);
  EXPECT_EQ(d["settings"]["iUserCoin"], 2000 - 1200 + 405000 - 6000);
  ASSERT_EQ(d["alerts"].size(), 1u) << d["alerts"].dump();
  EXPECT_EQ(d["alerts"][0]["message"], "Received 405000 coins");
  // The panel is hidden again and the map shows the new character and balance.
  EXPECT_EQ(findShown(d["nodes"], "skillLayer"), nullptr);
  const auto* label = findShown(d["nodes"], "coinLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ((*label)["text"], "399800");
  const auto* button = findShown(d["nodes"], "skillButton");
  ASSERT_NE(button, nullptr) << d["nodes"].dump();
  EXPECT_EQ((*button)["image"], "images/SkillUpBtn2.png");
}

}  // namespace
