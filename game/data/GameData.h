// The player record: the persisted progress (coins, unlocked stage, character,
// skills, owned characters, sound switches) and what is being played right now.
//
// Every getter reads the settings store again (the stored value is the one that
// counts); every setter reads, computes, stores and flushes at once. The cached
// members only mirror the last value read or written.
#pragma once
#include <cstddef>
#include <string>

class GameData {
 public:
  static GameData* getInstance();
  // Forgets the record, as the end of the process would (tests).
  static void destroyInstance();

  // Once-per-process markers of the title scene.
  int logoShown = 0;
  int versionChecked = 0;
  // What is being played: zone 1-based, global stage number, quest round 1 … 8; 0 = none.
  int curZone = 0;
  int curStage = 0;
  int curRound = 0;
  // Current language code; "NONE" until the title scene determines it.
  std::string language = "NONE";

  // Caches of the stored values.
  int musicOn = 1;
  int soundOn = 1;
  int userCoin = 500;
  int userStage = 1;
  int userChar = 0;
  int userSkillLv[8] = {};
  int userTeamer[8] = {};

  // coins = stored + delta, 0 when below 1, at most the largest int. Coin labels
  // follow the balance by themselves (ui::CoinLabel).
  void setUserCoinDiff(int delta);
  // Purchases that arrived together: each added as setUserCoinDiff adds it, in
  // order, with one flush for all. True when the record holding them is on disk.
  bool creditPurchases(const int* coins, size_t count);
  int getUserCoin();

  void setUserStageDiff(int delta);
  int getUserStage();

  void setUserChar(int character);
  int getUserChar();

  // skill 1 … 8 (A … H); the level never exceeds 7.
  void setUserSkillLvDiff(int skill, int delta);
  int getUserSkillLv(int skill);

  // character 2 … 8; character 1 (A) is always owned.
  void setUserTeamer(int character, int value);
  int getUserTeamer(int character);

  void setIsMusicOn(int value);
  int getIsMusicOn();
  void setIsSoundOn(int value);
  int getIsSoundOn();

 private:
  GameData() = default;
  int storeCoins(int delta);
};
