#include "game/data/GameData.h"

#include <climits>
#include <cstdint>

#include "engine/text/font.h"
#include "engine/settings_store.h"
#include "game/data/Keys.h"
#include "game/data/Language.h"

namespace {
eng::SettingsStore& store() {
  return eng::SettingsStore::get();
}

// Sums of stored values and deltas stay inside int: a large balance plus a
// purchase must not wrap around.
int saturatingAdd(int a, int b) {
  // Widening one operand makes the addition 64-bit; in plain int the overflow would be undefined
  // before either test ran. INT_MAX plus 500 gives 2147484147 here and comes back as INT_MAX.
  int64_t s = static_cast<int64_t>(a) + b;
  if (s > INT_MAX) return INT_MAX;
  if (s < INT_MIN) return INT_MIN;
  return static_cast<int>(s);
}

// Stored values are kept within what the game can show and pay: a hand-edited
// or damaged record never gives a negative balance or a negative upgrade price.
constexpr int kHighestStage = 901;  // one past the last stage: every stage won
constexpr int kTopSkillLevel = 7;
int within(int v, int lo, int hi) {
  return v < lo ? lo : v > hi ? hi : v;
}
// A character outside 1..8 (a hand-edited or damaged record) plays as the
// first one: every screen that shows the chosen character can show that one.
int knownCharacter(int character) {
  return character >= 1 && character <= 8 ? character : keys::kDefaultChar;
}

void storeInt(const char* key, int value) {
  store().setIntegerForKey(key, value);
  store().flush();
}
void storeInt(const std::string& key, int value) {
  storeInt(key.c_str(), value);
}
}  // namespace

namespace keys {
const std::vector<PersistedKey>& all() {
  static const std::vector<PersistedKey> table = [] {
    std::vector<PersistedKey> t = {
        {kUserCoin, false, kDefaultCoins},
        {kUserStage, false, kDefaultStage},
        {kUserChar, false, kDefaultChar},
    };
    for (int k = 1; k <= 8; ++k) t.push_back({skillLevel(k), false, 0});
    for (int n = 1; n <= 8; ++n) t.push_back({teamer(n), false, n == 1 ? 1 : 0});
    t.push_back({kMusicOn, false, 1});
    t.push_back({kSoundOn, false, 1});
    t.push_back({kLanguage, true, 0});
    t.push_back({kFullAdCount, false, 0});
    for (int z = 1; z <= 10; ++z) t.push_back({zoneFirst(z), false, 1});
    t.push_back({kLikeCoinPaid, false, 0});
    for (const auto& p : downloadProjects()) t.push_back({downloadProject(p), false, 0});
    t.push_back({kShareTime, false, 0});
    t.push_back({kShareDay, false, 0});
    t.push_back({kTutorialSeen, false, 0});
    return t;
  }();
  return table;
}
}  // namespace keys

GameData::GameData() {
  // Han characters take the glyph forms of the language being shown.
  eng::FontCache::setHanFormsSource([this] { return lang::hanFormsOf(language_); });
}

GameData::~GameData() {
  eng::FontCache::setHanFormsSource(nullptr);
}

void GameData::setUserCoinDiff(int delta) {
  int coins = saturatingAdd(getUserCoin(), delta);
  if (coins < 1) coins = 0;
  storeInt(keys::kUserCoin, coins);
}

bool GameData::creditPurchases(const int* coins, size_t count) {
  int balance = getUserCoin();
  for (size_t i = 0; i < count; ++i) {
    balance = saturatingAdd(balance, coins[i]);
    if (balance < 1) balance = 0;
  }
  store().setIntegerForKey(keys::kUserCoin, balance);
  return store().flush();
}

int GameData::getUserCoin() const {
  return within(store().getIntegerForKey(keys::kUserCoin, keys::kDefaultCoins), 0, INT_MAX);
}

void GameData::setUserStageDiff(int delta) {
  storeInt(keys::kUserStage, within(saturatingAdd(getUserStage(), delta), 1, kHighestStage));
}

int GameData::getUserStage() const {
  return within(store().getIntegerForKey(keys::kUserStage, keys::kDefaultStage), 1, kHighestStage);
}

void GameData::setUserChar(int character) {
  storeInt(keys::kUserChar, knownCharacter(character));
}

int GameData::getUserChar() const {
  return knownCharacter(store().getIntegerForKey(keys::kUserChar, keys::kDefaultChar));
}

void GameData::setUserSkillLvDiff(int skill, int delta) {
  if (skill < 1 || skill > 8) {
    store().flush();
    return;
  }
  storeInt(keys::skillLevel(skill), within(saturatingAdd(getUserSkillLv(skill), delta), 0, kTopSkillLevel));
}

int GameData::getUserSkillLv(int skill) const {
  if (skill < 1 || skill > 8) return 0;
  return within(store().getIntegerForKey(keys::skillLevel(skill), 0), 0, kTopSkillLevel);
}

void GameData::setUserTeamer(int character, int value) {
  // Character A cannot be given up.
  if (character < 2 || character > 8) {
    store().flush();
    return;
  }
  storeInt(keys::teamer(character), value);
}

int GameData::getUserTeamer(int character) const {
  if (character < 1 || character > 8) return 0;
  return store().getIntegerForKey(keys::teamer(character), character == 1 ? 1 : 0);
}

void GameData::setIsMusicOn(int value) {
  storeInt(keys::kMusicOn, value);
}

int GameData::getIsMusicOn() const {
  return store().getIntegerForKey(keys::kMusicOn, 1);
}

void GameData::setIsSoundOn(int value) {
  storeInt(keys::kSoundOn, value);
}

int GameData::getIsSoundOn() const {
  return store().getIntegerForKey(keys::kSoundOn, 1);
}
