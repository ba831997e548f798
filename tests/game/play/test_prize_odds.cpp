// The prize odds of the default content pack as a player meets them: the share
// of coin stacks and hourglasses among the randomly filled slots of stage 827
// at set-up (skill H at level 0 and 7) and among refilled slots, over a fixed
// set of seeds, within binomial bounds of the odds the game states.
#include <cmath>
#include <filesystem>

#include "engine/random.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "engine/render/texture.h"
#include "game/play/PlayStart.h"
#include "tests/game/play/play_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kStage = 827;  // seven pages
constexpr int kSeeds = 40;

bool isPrizeKind(int kind) {
  return kind == 174 || kind == 175;
}

// True when hits out of n draws lie within four standard deviations of n·p.
::testing::AssertionResult withinBinomialBounds(int hits, int n, double p) {
  const double mean = n * p, sd = std::sqrt(n * p * (1 - p));
  if (std::abs(hits - mean) <= 4 * sd) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << hits << " of " << n << " (" << 100.0 * hits / n << " %), expected " << 100 * p
                                       << " % ± " << 400 * sd / n << " %";
}

class PrizeOddsTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    const fs::path pack = fs::path(SILKHAND_BINARY_DIR) / "content";
    if (!fs::exists(pack / "StageData.csv")) GTEST_SKIP() << "no content pack";
    eng::resources::setRoot(pack.string());
    eng::TextureCache::clear();
    registerPlayScene(gd());
  }
  // Sets stage 827 up afresh with the seed: the field is filled in the first frame.
  void setUp(int seed) {
    eng::random::seed(uint64_t(seed));
    startStage(kStage, false);
    frames(1);
  }
  // Slots the set-up fills at random: all but those of the required objects.
  int randomSlots() const {
    int required = 0;
    const auto& row = gs()->getStageRow();
    for (int j = 1; j < GameScene::kStageColumns; j += 2)
      if (row[j] != 0 && row[j + 1] > 0) required += row[j + 1];
    return gs()->pages() * GameScene::kSlots - required;
  }
};

}  // namespace

TEST_F(PrizeOddsTest, SetUpFillsPrizesAtTheStatedShareForSkillH) {
  struct Case {
    int levelH;
    double share;
  } cases[] = {{0, 0.008}, {7, 0.016}};
  for (const auto& c : cases) {
    eng::SettingsStore::get().setIntegerForKey("iUserSkillHLv", c.levelH);
    int prizes = 0, slots = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      setUp(seed);
      ASSERT_EQ(gs()->pages(), 7);
      for (int p = 0; p < 7; ++p)
        for (int s = 0; s < GameScene::kSlots; ++s) prizes += isPrizeKind(gs()->getSlotKind(p, s));
      slots += randomSlots();
    }
    EXPECT_TRUE(withinBinomialBounds(prizes, slots, c.share)) << "skill H level " << c.levelH;
  }
}

TEST_F(PrizeOddsTest, GoodTapsRefillWithAPrizeOneTimeInTen) {
  int prizes = 0, refills = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    setUp(seed);
    // Four rounds over the field: every slot shows a 3-second hourglass, which
    // is always a good tap (and pays no coins, so nothing is stored).
    for (int round = 0; round < 4; ++round) {
      for (int p = 0; p < 7; ++p)
        for (int s = 0; s < GameScene::kSlots; ++s) {
          gs()->setSlot(p, s, 175, 27501);
          gs()->menuOnBtnObj(p, s);
          prizes += isPrizeKind(gs()->getSlotKind(p, s));
          ++refills;
        }
      frames(61);  // the refills show and the pop-ups go
    }
  }
  EXPECT_TRUE(withinBinomialBounds(prizes, refills, 0.10));
}
