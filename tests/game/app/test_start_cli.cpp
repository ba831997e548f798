// How a run starts and waits: the seed of its random source, and the background,
// in which the clock, the music and the effects all stand still.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "game/app/startup.h"
#include "tests/support/cli.h"

namespace fs = std::filesystem;

namespace {

TEST(StartSeed, ReplaysKeepTheirSeedAndWindowsTakeOneFromTheClock) {
  auto opts = [](bool headless, bool seedGiven, const char* script) {
    eng::RunOptions o;
    o.headless = headless;
    o.seedGiven = seedGiven;
    o.seed = seedGiven || *script ? 77 : 1;  // a script's "seed 77" line, or --seed 77
    o.script = script;
    return o;
  };
  const struct {
    const char* what;
    eng::RunOptions o;
    bool kept;
  } cases[] = {
      {"headless", opts(true, false, ""), true},         {"headless with --seed", opts(true, true, ""), true},
      {"a script", opts(true, false, "play.txt"), true}, {"a window with --seed", opts(false, true, ""), true},
      {"a window", opts(false, false, ""), false},
  };
  for (const auto& c : cases) {
    const uint64_t a = startSeed(c.o, 1'700'000'000'000'000'000ull), b = startSeed(c.o, 1'700'000'000'000'000'001ull);
    if (c.kept) {
      EXPECT_EQ(a, c.o.seed) << c.what;
      EXPECT_EQ(b, c.o.seed) << c.what;
    } else {
      // A nanosecond apart gives another field; the same moment the same seed, which --seed takes back.
      EXPECT_NE(a, b) << c.what;
      EXPECT_EQ(a, startSeed(c.o, 1'700'000'000'000'000'000ull)) << c.what;
      EXPECT_LE(a, 0xffffffffull) << c.what;
    }
  }
  // Launches seconds apart spread over the seeds: no two of a thousand alike, none 0.
  std::set<uint64_t> seen;
  for (uint64_t t = 0; t < 1000; ++t)
    seen.insert(startSeed(opts(false, false, ""), 1'700'000'000'000'000'000ull + t * 1'000'000'000ull));
  EXPECT_EQ(seen.size(), 1000u);
  EXPECT_FALSE(seen.count(0));
}

TEST(StartCli, TheBackgroundStopsTheClockAndSilencesTheGameUntilItComesBack) {
  const fs::path dir = fs::temp_directory_path() / ("silkhand-startcli-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The zone map's music (the title's start button), and stage 2's clock (no tutorial):
  // a while of each, then away for five seconds, then back.
  const std::string zones = "wait 2\ntap 481 717\nwait 2\n", play = "wait 8\n";
  const struct {
    const char* name;
    std::string start, script;
  } runs[] = {{"zones", "", zones},
              {"zones-away", "", zones + "background\nwait 5\n"},
              {"zones-back", "", zones + "background\nwait 5\nforeground\n"},
              {"play", "--start stage:2 ", play},
              {"play-away", "--start stage:2 ", play + "background\nwait 5\n"}};
  std::map<std::string, nlohmann::json> d;
  for (const auto& r : runs) {
    const fs::path script = dir / (std::string(r.name) + ".txt"), dump = dir / (std::string(r.name) + ".json");
    std::ofstream(script) << r.script;
    std::string out;
    ASSERT_EQ(testutil::runSilkhand(r.start + "--data-dir " + (dir / r.name).string() + " --script " + script.string() +
                                        " --dump " + dump.string(),
                                    out),
              0)
        << out;
    std::ifstream in(dump);
    d[r.name] = nlohmann::json::parse(in);
  }
  ASSERT_EQ(d["zones"]["scene"], "ZoneScene");
  EXPECT_EQ(d["zones"]["music"]["playing"], true) << d["zones"]["music"].dump();
  // Away, nothing sounds and no frame runs; the game's own music state is kept.
  EXPECT_EQ(d["zones-away"]["music"]["suspended"], true);
  EXPECT_EQ(d["zones-away"]["music"]["playing"], true);
  EXPECT_EQ(d["zones-away"]["frame"], d["zones"]["frame"]);
  // Back, the same track goes on: not paused, not started again.
  EXPECT_EQ(d["zones-back"]["music"], d["zones"]["music"]);
  // The stage's clock shows what it showed when the player left.
  ASSERT_TRUE(d["play"]["game"].contains("play")) << d["play"]["game"].dump();
  EXPECT_EQ(d["play-away"]["game"]["play"]["timeLeft"], d["play"]["game"]["play"]["timeLeft"]);
  EXPECT_EQ(d["play-away"]["frame"], d["play"]["frame"]);
  fs::remove_all(dir);
}

}  // namespace
