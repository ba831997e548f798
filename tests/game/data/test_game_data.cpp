// The player record: defaults, bounds, the store as the only truth, restarts.
#include <nlohmann/json.hpp>

#include <climits>
#include <functional>
#include <set>

#include "game/data/Keys.h"
#include "tests/game/data/data_test_util.h"

using GameDataTest = DataTest;

// The fixture opens an empty data folder, so each value read here is a getter's fallback. The
// final check on the store would fail if a getter wrote its default back.
TEST_F(GameDataTest, FreshInstallDefaults) {
  EXPECT_EQ(gd().getUserCoin(), 2000);
  EXPECT_EQ(gd().getUserStage(), 1);
  EXPECT_EQ(gd().getUserChar(), 1);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(gd().getUserSkillLv(k), 0) << k;
  EXPECT_EQ(gd().getUserTeamer(1), 1);
  for (int n = 2; n <= 8; ++n) EXPECT_EQ(gd().getUserTeamer(n), 0) << n;
  EXPECT_EQ(gd().getIsMusicOn(), 1);
  EXPECT_EQ(gd().getIsSoundOn(), 1);
  EXPECT_EQ(gd().language(), "NONE");
  // Reading defaults stores nothing.
  EXPECT_TRUE(eng::SettingsStore::get().all().empty());
}

TEST_F(GameDataTest, GettersReadTheStore) {
  // A value stored behind the record's back is the one that counts, for a
  // getter and for the next change alike; reading changes nothing.
  auto& store = eng::SettingsStore::get();
  store.setIntegerForKey("iUserCoin", 7);
  store.setIntegerForKey("iUserStage", 40);
  store.setIntegerForKey("isMusicOn", 0);
  EXPECT_EQ(gd().getUserCoin(), 7);
  EXPECT_EQ(gd().getUserStage(), 40);
  EXPECT_EQ(gd().getIsMusicOn(), 0);
  // The change must start from the stored 7 and give 8; a record still holding its own copy of the
  // default 2000 would give 2001.
  gd().setUserCoinDiff(1);
  EXPECT_EQ(gd().getUserCoin(), 8);
  EXPECT_EQ(store.getIntegerForKey("iUserCoin", 0), 8);
}

// The stored balance is first raised to at least 0, then the change is added and the sum held
// within 0 and INT_MAX. So -50 + 10 gives 10, whereas adding first would give -40 and end at 0.
TEST_F(GameDataTest, CoinBalanceBounds) {
  struct Case {
    int stored, delta, expected;
  };
  const Case cases[] = {
      {500, -900, 0},
      {5, -5, 0},
      {5, -4, 1},
      {2000, 300, 2300},
      {0, 0, 0},
      {INT_MAX - 10, 3000, INT_MAX},  // a purchase on a huge balance saturates instead of wrapping to 0
      {INT_MAX, INT_MAX, INT_MAX},
      {0, INT_MIN, 0},
      {100, INT_MIN, 0},
      {-50, 10, 10},  // a negative balance on disk counts as 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stored << " + " << c.delta);
    // Each row overwrites the balance directly in the store, so no row depends on the result of
    // the one before.
    eng::SettingsStore::get().setIntegerForKey("iUserCoin", c.stored);
    gd().setUserCoinDiff(c.delta);
    EXPECT_EQ(gd().getUserCoin(), c.expected);
    // The fallback -1 is no row's expected value, so a key missing on disk fails the check instead
    // of passing as a 0 balance.
    EXPECT_EQ(onDisk().getIntegerForKey("iUserCoin", -1), c.expected);
  }
}

// Both the level read and the level written are held to 0 … 7: 6 + 2 stops at 7, and a stored 40
// counts as 7 before the -1 makes it 6.
TEST_F(GameDataTest, SkillLevelBounds) {
  struct Case {
    int skill, stored, delta, expected;
  };
  const Case cases[] = {
      {3, 6, 2, 7},       {3, 7, 1, 7}, {1, 5, 1, 6}, {8, 6, 1, 7}, {2, 0, -3, 0},  // never below 0
      {4, 1, INT_MAX, 7},                                                           // no wrap either
      {5, -3, 1, 1},   // a hand-edited -3 reads as 0, so an upgrade never pays the player
      {6, 40, -1, 6},  // and 40 as 7
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "skill " << c.skill << ": " << c.stored << " + " << c.delta);
    eng::SettingsStore::get().setIntegerForKey(keys::skillLevel(c.skill), c.stored);
    gd().setUserSkillLvDiff(c.skill, c.delta);
    EXPECT_EQ(gd().getUserSkillLv(c.skill), c.expected);
    EXPECT_EQ(onDisk().getIntegerForKey(keys::skillLevel(c.skill), -99), c.expected);
  }
  // Indexes outside 1 … 8 store nothing and read 0.
  auto before = eng::SettingsStore::get().all();
  // Comparing the whole store, not one key, also catches a write that an index of 0 or 9 would
  // send to some other key.
  gd().setUserSkillLvDiff(0, 3);
  gd().setUserSkillLvDiff(9, 3);
  EXPECT_EQ(eng::SettingsStore::get().all(), before);
  EXPECT_EQ(gd().getUserSkillLv(0), 0);
  EXPECT_EQ(gd().getUserSkillLv(9), 0);
}

// Values edited by hand or damaged on disk read within what the game shows and pays.
TEST_F(GameDataTest, StoredValuesReadWithinTheirRanges) {
  // get is called after the row's value is stored, so it shows what a getter makes of that value.
  // Nothing is written through the record in these rows.
  struct Case {
    const char* key;
    int stored, expected;
    std::function<int()> get;
  };
  // Coins, stage and skill levels move to the nearest bound, but a character out of range falls
  // back to 1: a stored 9 reads as 1, not 8.
  const Case cases[] = {
      {"iUserCoin", -5, 0, [this] { return gd().getUserCoin(); }},
      {"iUserCoin", INT_MIN, 0, [this] { return gd().getUserCoin(); }},
      {"iUserStage", 0, 1, [this] { return gd().getUserStage(); }},
      {"iUserStage", -40, 1, [this] { return gd().getUserStage(); }},
      {"iUserStage", 901, 901, [this] { return gd().getUserStage(); }},
      {"iUserStage", INT_MAX, 901, [this] { return gd().getUserStage(); }},
      {"iUserSkillALv", -3, 0, [this] { return gd().getUserSkillLv(1); }},
      {"iUserSkillHLv", 8, 7, [this] { return gd().getUserSkillLv(8); }},
      // A character outside 1..8 plays as the first one, so the maps can still show and change it.
      {"iUserChar", 0, 1, [this] { return gd().getUserChar(); }},
      {"iUserChar", 9, 1, [this] { return gd().getUserChar(); }},
      {"iUserChar", INT_MIN, 1, [this] { return gd().getUserChar(); }},
      {"iUserChar", 8, 8, [this] { return gd().getUserChar(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.key << " = " << c.stored);
    eng::SettingsStore::get().setIntegerForKey(c.key, c.stored);
    EXPECT_EQ(c.get(), c.expected);
  }
  // The setter keeps the same ceiling as the getter: 900 + 5 would be 905 and stops at 901.
  eng::SettingsStore::get().setIntegerForKey("iUserStage", 900);
  gd().setUserStageDiff(5);
  EXPECT_EQ(gd().getUserStage(), 901);
}

// The first character is owned by rule and not by a stored flag, so taking it away changes nothing
// and creates no key.
TEST_F(GameDataTest, CharacterOwnership) {
  gd().setUserTeamer(1, 0);
  EXPECT_EQ(gd().getUserTeamer(1), 1);
  EXPECT_FALSE(eng::SettingsStore::get().hasKey("iUserTeamerA"));
  gd().setUserTeamer(3, 1);
  EXPECT_EQ(gd().getUserTeamer(3), 1);
  EXPECT_EQ(onDisk().getIntegerForKey("iUserTeamerC", 0), 1);
  gd().setUserTeamer(9, 1);
  gd().setUserTeamer(0, 1);
  EXPECT_EQ(gd().getUserTeamer(9), 0);
  EXPECT_EQ(gd().getUserTeamer(0), 0);
  // Only the write for character 3 may have left a key; the calls for 1, 9 and 0 must leave none.
  EXPECT_EQ(eng::SettingsStore::get().all().size(), 1u);
}

// onDisk() opens a second store on the same folder after each setter, with no flush call in
// between, so a setter that only changed memory would fail here.
TEST_F(GameDataTest, EverySetterIsOnDiskAtOnce) {
  struct Case {
    const char* key;
    std::function<void()> set;
    int expected;
  };
  // The expected numbers build on the fresh defaults: 2000 + 10 coins, stage 1 + 4, skill level 0
  // + 2.
  const Case cases[] = {
      {"iUserCoin", [&] { gd().setUserCoinDiff(10); }, 2010},
      {"iUserStage", [&] { gd().setUserStageDiff(4); }, 5},
      {"iUserChar", [&] { gd().setUserChar(6); }, 6},
      {"iUserSkillHLv", [&] { gd().setUserSkillLvDiff(8, 2); }, 2},
      {"iUserTeamerH", [&] { gd().setUserTeamer(8, 1); }, 1},
      {"isMusicOn", [&] { gd().setIsMusicOn(0); }, 0},
      {"isSoundOn", [&] { gd().setIsSoundOn(0); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    c.set();
    EXPECT_EQ(onDisk().getIntegerForKey(c.key, -1), c.expected);
  }
}

// restart() drops the record and opens the store again on the same folder, so what survives must
// have come from disk.
TEST_F(GameDataTest, RestartKeepsStoredValuesAndResetsTheRest) {
  // From the defaults, 2000 - 1500 leaves 500 coins and stage 1 + 41 gives 42, the values expected
  // after the restart.
  gd().setUserCoinDiff(-1500);
  gd().setUserStageDiff(41);
  gd().setUserChar(4);
  gd().setUserSkillLvDiff(5, 3);
  gd().setUserTeamer(4, 1);
  gd().setIsSoundOn(0);
  // From here on, apart from the stored values above, the setters change state that lasts for one
  // run: after the restart the zone, stage, round and both flags read 0 again, and the language
  // "NONE".
  gd().setCurZone(2);
  gd().setCurStage(142);
  gd().setCurRound(3);
  gd().setLogoShown();
  gd().setVersionChecked();
  gd().setLanguage("DE");
  restart();
  EXPECT_EQ(gd().getUserCoin(), 500);
  EXPECT_EQ(gd().getUserStage(), 42);
  EXPECT_EQ(gd().getUserChar(), 4);
  EXPECT_EQ(gd().getUserSkillLv(5), 3);
  EXPECT_EQ(gd().getUserTeamer(4), 1);
  EXPECT_EQ(gd().getIsSoundOn(), 0);
  EXPECT_EQ(gd().getIsMusicOn(), 1);
  EXPECT_EQ(gd().curZone(), 0);
  EXPECT_EQ(gd().curStage(), 0);
  EXPECT_EQ(gd().curRound(), 0);
  EXPECT_EQ(gd().logoShown(), 0);
  EXPECT_EQ(gd().versionChecked(), 0);
  EXPECT_EQ(gd().language(), "NONE");
}

TEST_F(GameDataTest, KeyTableNamesEveryStoredKeyOnce) {
  const auto& all = keys::all();
  std::set<std::string> names;
  // insert reports false in second for a name already in the set, so a key listed twice fails and
  // is named in the message.
  for (const auto& k : all) EXPECT_TRUE(names.insert(k.key).second) << k.key;
  // The groups add up to 43 keys. A key added to the table or taken from it needs this sum changed
  // too.
  EXPECT_EQ(all.size(), 3u + 8 + 8 + 2 + 1 + 1 + 10 + 1 + 6 + 2 + 1);
  // The total would not notice one key swapped for another, so some names are checked by spelling,
  // among them the first and last of the lettered zone keys.
  for (const char* k : {"iUserSkillALv", "iUserTeamerH", "iZoneAFirst", "iZoneJFirst", "IsDownloadProjectCedar",
                        "ShareDay", "Language", "fullAdCount", "tutorialSeen"})
    EXPECT_TRUE(names.count(k)) << k;
}
