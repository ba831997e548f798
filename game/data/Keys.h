// Every key the game keeps in the settings store, with its type and default.
// The screens that own a key use these names; nothing else is ever stored.
#pragma once
#include <string>
#include <vector>

namespace keys {

inline constexpr const char* kUserCoin = "iUserCoin";
inline constexpr const char* kUserStage = "iUserStage";
inline constexpr const char* kUserChar = "iUserChar";
inline constexpr const char* kMusicOn = "isMusicOn";
inline constexpr const char* kSoundOn = "isSoundOn";
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kFullAdCount = "fullAdCount";
inline constexpr const char* kLikeCoinPaid = "IsGetLikeCoinAlready";
inline constexpr const char* kShareTime = "ShareTime";
inline constexpr const char* kShareDay = "ShareDay";
// 1 once the tutorial that opens stage 1 has been played through: it plays by itself only once.
inline constexpr const char* kTutorialSeen = "tutorialSeen";

inline constexpr int kDefaultCoins = 2000;
inline constexpr int kDefaultStage = 1;
inline constexpr int kDefaultChar = 1;

// "A" … "H" for 1 … 8; empty outside.
inline std::string letter(int index) {
  return index >= 1 && index <= 8 ? std::string(1, static_cast<char>('A' + index - 1)) : std::string();
}
// "iUserSkillALv" … "iUserSkillHLv".
inline std::string skillLevel(int skill) {
  return "iUserSkill" + letter(skill) + "Lv";
}
// "iUserTeamerA" … "iUserTeamerH".
inline std::string teamer(int character) {
  return "iUserTeamer" + letter(character);
}
// "iZoneAFirst" … "iZoneJFirst" for zones 1 … 10 (default 1: bonus not yet paid).
inline std::string zoneFirst(int zone) {
  return zone >= 1 && zone <= 10 ? "iZone" + std::string(1, static_cast<char>('A' + zone - 1)) + "First"
                                 : std::string();
}
// The sibling games whose installation pays a reward once.
inline const std::vector<std::string>& downloadProjects() {
  static const std::vector<std::string> v = {"Maple", "Hazel", "Alder", "Birch", "Larch", "Cedar"};
  return v;
}
inline std::string downloadProject(const std::string& project) {
  return "IsDownloadProject" + project;
}

struct PersistedKey {
  std::string key;
  bool isString;
  int defaultValue;  // for integer keys
};
// The whole stored state, in one table.
const std::vector<PersistedKey>& all();

}  // namespace keys
