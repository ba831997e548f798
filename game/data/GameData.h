// The player record: the persisted progress (coins, unlocked stage, character,
// skills, owned characters, sound switches) and what is being played right now.
//
// The run owns one record and hands it to the screens it opens; each screen
// hands it on to the dialogs it makes (CONTRIBUTING.md). The stored values live
// in the settings store only: a getter reads the store (the stored value is the
// one that counts), a setter reads, computes, stores and flushes at once.
#pragma once
#include <cstddef>
#include <string>

class GameData {
 public:
  // While it lives the record tells the font cache which forms of the Han
  // characters its language draws.
  GameData();
  ~GameData();
  GameData(const GameData&) = delete;
  GameData& operator=(const GameData&) = delete;

  // Once-per-run markers of the title scene.
  bool logoShown() const { return logoShown_; }
  void setLogoShown() { logoShown_ = true; }
  // Seconds the same logo was already on screen before the game started (the
  // browser's page shows it while the content comes in): they count towards the
  // title's logo time, so the player sees the logo that long in all, not longer.
  float logoSecondsShownBefore() const { return logoSecondsShownBefore_; }
  void setLogoSecondsShownBefore(float seconds) { logoSecondsShownBefore_ = seconds > 0 ? seconds : 0; }
  bool versionChecked() const { return versionChecked_; }
  void setVersionChecked() { versionChecked_ = true; }

  // What is being played: zone 1-based, global stage number, quest round 1 … 8; 0 = none.
  int curZone() const { return curZone_; }
  void setCurZone(int zone) { curZone_ = zone; }
  int curStage() const { return curStage_; }
  void setCurStage(int stage) { curStage_ = stage; }
  int curRound() const { return curRound_; }
  void setCurRound(int round) { curRound_ = round; }

  // Current language code; "NONE" until the title scene determines it.
  const std::string& language() const { return language_; }
  void setLanguage(const std::string& code) { language_ = code; }

  // coins = stored + delta, 0 when below 1, at most the largest int. Coin labels
  // follow the balance by themselves (ui::CoinLabel).
  void setUserCoinDiff(int delta);
  // Purchases that arrived together: each added as setUserCoinDiff adds it, in
  // order, with one flush for all. True when the record holding them is on disk.
  bool creditPurchases(const int* coins, size_t count);
  int getUserCoin() const;

  void setUserStageDiff(int delta);
  int getUserStage() const;

  void setUserChar(int character);
  int getUserChar() const;

  // skill 1 … 8 (A … H); the level never exceeds 7.
  void setUserSkillLvDiff(int skill, int delta);
  int getUserSkillLv(int skill) const;

  // character 2 … 8; character 1 (A) is always owned.
  void setUserTeamer(int character, int value);
  int getUserTeamer(int character) const;

  void setIsMusicOn(int value);
  int getIsMusicOn() const;
  void setIsSoundOn(int value);
  int getIsSoundOn() const;

 private:
  bool logoShown_ = false;
  float logoSecondsShownBefore_ = 0;
  bool versionChecked_ = false;
  int curZone_ = 0;
  int curStage_ = 0;
  int curRound_ = 0;
  std::string language_ = "NONE";
};
