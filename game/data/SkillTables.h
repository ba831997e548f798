// The fixed data of the eight skills (A … H = 1 … 8) and eight characters
// (1 … 8): effect values, upgrade costs, prices and every text in every
// language. The player's levels and characters live in GameData.
#pragma once
#include <array>
#include <string>

namespace skills {

inline constexpr int kSkills = 8;
inline constexpr int kCharacters = 8;
inline constexpr int kMaxLevel = 7;

// The effect values of levels 1 … 7, skill by skill: skill k at level L is
// entry 7·(k − 1) + (L − 1). The play scene keeps a copy of this table.
extern const std::array<int, 56> kSkillEffectTable;

// Standard values that hold while a skill is at level 0.
inline constexpr int kWrongTapSeconds = 8;  // taken off for a wrong tap (skill C replaces it)
inline constexpr int kObjectCoins = 1;      // paid for each ordinary object found (skill D replaces it)
inline constexpr int kStageRewardBase = 5;  // in every stage reward (skill E adds to it)

// The effect of skill k at level L: 0 (no effect) at level 0 or out of range.
int skillEffect(int skill, int level);
// The value the screen shows for a level: the standard value at level 0
// (0, 0, −8, 1, 5, 0, 0, 0), else the effect value.
int shownValue(int skill, int level);
// Coins for the upgrade from level L (0 … 6) to L + 1; −1 when nothing can be
// bought (level 7, or out of range).
int upgradeCost(int skill, int level);
// The price of character n; character 1 costs 0; −1 out of range.
int characterPrice(int character);

// "+15 →+22 s": what the next level brings, for level 0 … 6 (empty otherwise).
std::string levelStepText(int skill, int level, const std::string& code);
std::string skillDescription(int skill, const std::string& code);
std::string characterName(int character, const std::string& code);
// What the character's effect is, as the screen shows it.
std::string characterSkillText(int character, const std::string& code);
// "Collect：Antique" …
std::string characterCollectText(int character, const std::string& code);
bool isMale(int character);
std::string characterSexText(int character, const std::string& code);
std::string characterJobText(int character, const std::string& code);

// Seconds added 3.5 s after play of a stage begins for the current character (2: 10, 7: 30).
int characterStartSeconds(int character);

// "images/SkillPic" + k + ".png", and the other pictures of the tables.
std::string skillPicture(int skill);
std::string skillLevelBarPicture(int level);
std::string characterHeadPicture(int character);
std::string characterSelectPicture(int character);
std::string skillUpButtonPicture(int character);

}  // namespace skills
