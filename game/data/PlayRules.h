// The rules of play as plain functions: what a tap on an object pays and
// costs, which pictures are prizes and what they hold, the size of the field
// and of the stage tables' rows, and the characters and skills that change a
// rule (the obstacle kinds and their hit points are game/data/ObstacleKinds.h). The play scene, the result
// dialog, the obstacles, the model player and the content tools all ask here,
// so one rule is written once. Header-only: the content tools use it without
// the game library.
#pragma once
#include <cstdint>
#include <optional>

namespace rules {

// --- The field and the stage tables.
inline constexpr int kZones = 9;
inline constexpr int kStagesPerZone = 100;
inline constexpr int kStages = kZones * kStagesPerZone;
inline constexpr int kMaxPages = 7;
inline constexpr int kGridRows = 7;
inline constexpr int kGridCols = 6;
inline constexpr int kSlotsPerPage = kGridRows * kGridCols;
inline constexpr int kRounds = 8;
inline constexpr int kTargetsPerRound = 3;
// "StageData.csv": the page count, then an id and a count for every target of every round.
inline constexpr int kStageColumns = 1 + 2 * kTargetsPerRound * kRounds;
// "EnemyData.csv": the five numbers of a stage's obstacles.
inline constexpr int kEnemyColumns = 5;

// --- Characters 1 … 8 and skills A … H (1 … 8) that change a rule.
inline constexpr int kCharRose = 2;     // 10 s more when play begins
inline constexpr int kCharSinbad = 3;   // 30 % more stage reward
inline constexpr int kCharJessica = 4;  // coin stacks pay double
inline constexpr int kCharLupin = 5;    // the 20-second purchase gives half as much again
inline constexpr int kCharAlberto = 6;  // an ordinary object pays 4 coins
inline constexpr int kCharDora = 7;     // 30 s more when play begins
inline constexpr int kCharRobot = 8;    // double stage reward
inline constexpr int kSkillA = 1;       // seconds added when play begins
inline constexpr int kSkillB = 2;       // seconds for each ordinary object found
inline constexpr int kSkillC = 3;       // replaces the seconds taken off for a wrong tap
inline constexpr int kSkillD = 4;       // replaces the coins of an object found
inline constexpr int kSkillE = 5;       // coins added to the stage reward
inline constexpr int kSkillF = 6;       // percent added to a coin stack
inline constexpr int kSkillG = 7;       // percent off an obstacle's hit points
inline constexpr int kSkillH = 8;       // percent added to the chance of prizes

// The effect value of a skill the player has learned; nothing at level 0.
using Learned = std::optional<int>;

// The effect of each skill at levels 1 … 7, and the coins of the upgrade to
// each level (the skill screen sells them, the play scene applies them).
inline constexpr int kSkillEffects[8][7] = {
    {5, 10, 15, 22, 30, 38, 50},       // A: seconds added when play begins
    {1, 2, 3, 4, 5, 6, 7},             // B: seconds for each ordinary object found
    {-7, -6, -5, -4, -3, -2, -1},      // C: seconds taken off for a wrong tap
    {2, 3, 4, 5, 6, 8, 10},            // D: coins for each ordinary object found
    {8, 12, 18, 25, 35, 48, 60},       // E: coins added to the stage reward
    {30, 60, 90, 120, 150, 180, 210},  // F: percent added to a coin stack
    {10, 20, 30, 40, 50, 65, 80},      // G: percent off an obstacle's hit points
    {10, 20, 30, 40, 50, 75, 100},     // H: percent added to the chance of prizes
};
inline constexpr int kSkillCosts[8][7] = {
    {1200, 3000, 6500, 12000, 22000, 45000, 120000}, {3500, 16000, 48000, 125000, 185000, 240000, 300000},
    {800, 1800, 4000, 8800, 17500, 38000, 75000},    {2500, 6000, 12000, 24000, 48000, 90000, 160000},
    {800, 2500, 4500, 9500, 22000, 45000, 95000},    {1200, 3500, 8500, 16000, 32000, 70000, 150000},
    {800, 1800, 4000, 8800, 17500, 38000, 75000},    {800, 1800, 4000, 8800, 17500, 38000, 75000},
};

// --- Prizes: object ids on the field, and the pictures a found one shows.
inline constexpr int kCoinStackId = 174;
inline constexpr int kHourglassId = 175;
constexpr bool isCoinStack(int picture) {
  return picture >= 27400 && picture <= 27403;
}
constexpr bool isHourglass(int picture) {
  return picture >= 27501 && picture <= 27503;
}
constexpr bool isPrize(int picture) {
  return isCoinStack(picture) || isHourglass(picture);
}
// Coins in a coin-stack picture, seconds in an hourglass picture; 0 for any other.
constexpr int prizeCoins(int picture) {
  switch (picture) {
    case 27400: return 3;
    case 27401: return 10;
    case 27402: return 20;
    case 27403: return 30;
    default: return 0;
  }
}
constexpr int prizeSeconds(int picture) {
  switch (picture) {
    case 27501: return 3;
    case 27502: return 6;
    case 27503: return 10;
    default: return 0;
  }
}
// The picture of a coin stack or an hourglass for a roll of 0 … 99; a refill
// makes the bigger stacks a little likelier than the stage's set-up does.
constexpr int coinStackPicture(uint32_t roll, bool refill) {
  if (refill) return roll <= 83 ? 27400 : roll <= 93 ? 27401 : roll <= 97 ? 27402 : 27403;
  return roll <= 86 ? 27400 : roll <= 94 ? 27401 : roll <= 97 ? 27402 : 27403;
}
constexpr int hourglassPicture(uint32_t roll) {
  return roll <= 81 ? 27501 : roll <= 93 ? 27502 : 27503;
}
// Percent chance that a slot of the stage's set-up holds a prize.
constexpr double prizePercent(Learned skillH) {
  return skillH ? 0.8 * (*skillH + 100) / 100 : 0.8;
}

// --- Taps on objects.
// Coins for a right tap on a picture: 1, 4 for Alberto, skill D's value when
// learned; a prize's own coins; Jessica doubles a stack, skill F adds its
// percent to one, rounded.
constexpr int foundCoins(int character, int picture, Learned skillD, Learned skillF) {
  int coins = character == kCharAlberto ? 4 : 1;
  if (skillD) coins = *skillD;
  if (isPrize(picture)) coins = prizeCoins(picture);
  if (character == kCharJessica && isCoinStack(picture)) coins *= 2;
  if (skillF && isCoinStack(picture)) coins += int(double(*skillF * coins) / 100.0 + 0.5);
  return coins;
}
// Seconds for a right tap: an hourglass's own, skill B's value for an
// ordinary object when learned, else none.
constexpr int foundSeconds(int picture, Learned skillB) {
  if (isHourglass(picture)) return prizeSeconds(picture);
  if (isCoinStack(picture)) return 0;
  return skillB ? *skillB : 0;
}
// Seconds a wrong tap changes the clock by: −8, or skill C's value when learned.
constexpr int wrongTapSeconds(Learned skillC) {
  return skillC ? *skillC : -8;
}
// Seconds the 20-second purchase adds for the character.
constexpr int boughtSeconds(int character, int seconds) {
  return character == kCharLupin ? int(seconds * 1.5) : seconds;
}
// Seconds added 3.5 s after play of a stage begins for the character.
constexpr int characterStartSeconds(int character) {
  return character == kCharRose ? 10 : character == kCharDora ? 30 : 0;
}
// Coins of the stage reward: a coin for every 5 s left plus 5, 30 % more
// (truncated) for Sinbad, double for Robot, then skill E's bonus.
constexpr int stageRewardCoins(int secondsLeft, int character, int skillEBonus) {
  int coins = secondsLeft / 5 + 5;
  if (character == kCharSinbad) {
    coins = int(coins * 1.3);
  } else if (character == kCharRobot) {
    coins = coins * 2;
  }
  return coins + skillEBonus;
}

}  // namespace rules
