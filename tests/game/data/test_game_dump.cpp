// The dump's "game" section and its contributors.
#include <nlohmann/json.hpp>

#include "game/data/GameDump.h"

#include "engine/runner.h"
#include "tests/game/data/data_test_util.h"

using GameDumpTest = DataTest;

// The section is compared as exact text, so the order of the keys counts as well as their values.
// The coin difference is set too, but stays out of the expected text.
TEST_F(GameDumpTest, SectionShowsWhatIsPlayedAndContributedMembers) {
  gamedump::registerWithRunner(gd());
  gd().setCurZone(2);
  gd().setCurStage(150);
  gd().setCurRound(4);
  gd().setLanguage("JP");
  gd().setUserCoinDiff(5);
  auto j = eng::Runner::get().dump()["game"];
  EXPECT_EQ(j.dump(), R"({"curZone":2,"curStage":150,"curRound":4,"language":"JP"})");

  gamedump::addMember("play", [] { return nlohmann::ordered_json{{"timeLeft", 90}}; });
  gamedump::addMember("quiet", [] { return nlohmann::ordered_json(); });
  EXPECT_EQ(gamedump::section(gd())["play"]["timeLeft"], 90);
  EXPECT_FALSE(gamedump::section(gd()).contains("quiet"));
  // A second contributor under a taken name replaces the first: timeLeft goes from 90 to 1.
  gamedump::addMember("play", [] { return nlohmann::ordered_json{{"timeLeft", 1}}; });
  EXPECT_EQ(gamedump::section(gd())["play"]["timeLeft"], 1);
  // A member may take itself out while the section is built.
  gamedump::addMember("once", [] {
    // The callback drops its own registration while it runs. The value it returns still reaches
    // this section; the next one lacks the key.
    gamedump::removeMember("once");
    return nlohmann::ordered_json(true);
  });
  EXPECT_TRUE(gamedump::section(gd())["once"]);
  EXPECT_FALSE(gamedump::section(gd()).contains("once"));
  // With these gone, only the four keys of the game itself are left.
  gamedump::removeMember("play");
  gamedump::removeMember("quiet");
  EXPECT_EQ(gamedump::section(gd()).size(), 4u);
}
