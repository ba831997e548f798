/*
 * Answers questions about skills and characters from number tables and from one tab-separated text
 * that is compiled in. The number tables are indexed by id minus 1, so the functions that read
 * them check the 1-based id first and answer 0, -1 or an empty string when it is out of range. The
 * texts are parsed once, at the first request that reaches them, and only read afterwards. The
 * picture paths take their number as given, without a range check.
 */
#include "game/data/SkillTables.h"

#include <deque>
#include <map>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "game/data/Convert.h"
#include "game/data/Language.h"
#include "game/data/PlayRules.h"

namespace skills {

// Flattens the rules' 8 x 7 table, one skill after another: skill 3 at level 2 is k = 2, l = 1 and
// lands at 7 * 2 + 1 = 15.
const std::array<int, 56> kSkillEffectTable = [] {
  std::array<int, 56> t{};
  for (int k = 0; k < 8; ++k)
    for (int l = 0; l < 7; ++l) t[size_t(7 * k + l)] = rules::kSkillEffects[k][l];
  return t;
}();

namespace {
// The -8, 1 and 5 repeat kWrongTapSeconds, kObjectCoins and kStageRewardBase from the header.
// Nothing ties them together, so a change there has to be made here too.
constexpr int kShownAtLevel0[8] = {0, 0, -8, 1, 5, 0, 0, 0};

// A reference to the rules' table, not a copy. The column is the level the player has now, so
// column 0 is the cost of reaching level 1.
constexpr const auto& kUpgradeCost = rules::kSkillCosts;

constexpr int kPrice[8] = {0, 6000, 9500, 45000, 22000, 48000, 75000, 85000};

// Every text of the skills and characters, in every language, is data:
// content/texts/skills.tsv, compiled in. A row is a key, a number (1 … 8, or
// empty) and one text a language in the order of lang::kLanguages.
constexpr const char* kTextsTsv =
#include "skills_tsv.inc"
    ;

class TextTable {
 public:
  // Splits the text into rows and the rows into fields. A malformed row is logged and skipped, so
  // one bad row costs only its own texts.
  TextTable() {
    std::string_view rest = kTextsTsv;
    int line = 0;
    while (!rest.empty()) {
      // A last row without a line break gives npos: the row is then all that is left, and rest
      // becomes empty, which ends the loop.
      const size_t end = rest.find('\n');
      std::string_view row = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      // Counted before blank lines and # lines are skipped, so that the log names the real line of
      // the file.
      ++line;
      if (row.empty() || row[0] == '#') continue;
      std::vector<std::string_view> fields;
      // Two tabs in a row, or a tab at the end, give an empty field. An untranslated text
      // therefore still counts towards the expected number of fields.
      for (size_t from = 0;;) {
        const size_t tab = row.find('\t', from);
        fields.push_back(row.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
        if (tab == std::string_view::npos) break;
        from = tab + 1;
      }
      int number = 0;
      // An empty second field keeps number at 0, the number under which get() finds texts such as
      // "unit.coins". A field that is filled but converts to 0 rejects the row.
      if (fields.size() != 2 + lang::kCount || (!fields[1].empty() && !(number = convertFromString<int>(fields[1])))) {
        eng::log("skills.tsv:%d: a row needs a key, a number and %zu texts", line, lang::kCount);
        continue;
      }
      // A repeated key and number finds the same entry again, so the later row replaces the
      // earlier one.
      lang::Texts& texts = rows_[{std::string(fields[0]), number}];
      // Adding to the end of a deque leaves its earlier strings in place, so the c_str() pointers
      // taken here stay valid while more rows are read.
      for (size_t i = 0; i < texts.size(); ++i) texts[i] = storage_.emplace_back(fields[i + 2]).c_str();
    }
  }
  // The text of key and number in the language; empty where there is none.
  std::string get(const char* key, int number, const std::string& code) const {
    const auto it = rows_.find({key, number});
    return it == rows_.end() ? std::string() : lang::textFor(it->second, code);
  }

 private:
  std::deque<std::string> storage_;  // the texts, never moved once read
  std::map<std::pair<std::string, int>, lang::Texts> rows_;
};

const TextTable& texts() {
  static const TextTable table;
  return table;
}

bool validSkill(int k) {
  return k >= 1 && k <= kSkills;
}
bool validCharacter(int n) {
  return n >= 1 && n <= kCharacters;
}

// Index 0 must not get through: it would reach the rows whose number field is empty.
std::string lookup(const char* key, int index, const std::string& code) {
  return index >= 1 && index <= 8 ? texts().get(key, index, code) : std::string();
}
}  // namespace

int skillEffect(int skill, int level) {
  // Without the level check, level 8 of skill 1 would compute index 7, which is level 1 of skill
  // 2.
  if (!validSkill(skill) || level < 1 || level > kMaxLevel) return 0;
  return kSkillEffectTable[static_cast<size_t>(7 * (skill - 1) + (level - 1))];
}

int shownValue(int skill, int level) {
  if (!validSkill(skill)) return 0;
  return level == 0 ? kShownAtLevel0[skill - 1] : skillEffect(skill, level);
}

int upgradeCost(int skill, int level) {
  if (!validSkill(skill) || level < 0 || level >= kMaxLevel) return -1;
  return kUpgradeCost[skill - 1][level];
}

int characterPrice(int character) {
  return validCharacter(character) ? kPrice[character - 1] : -1;
}

std::string levelStepText(int skill, int level, const std::string& code) {
  // The limit on level keeps level + 1 within the table, and the test of the code comes before the
  // result of lang::find(code) is dereferenced below.
  if (!validSkill(skill) || level < 0 || level >= kMaxLevel || lang::codeIndex(code) < 0) return {};
  // Skills C and G lower something: their values are written with a minus sign.
  const char* sign = skill == 3 || skill == 7 ? "-" : "+";
  // Drops the value's own sign because the sign is written separately: -8 for skill 3 at level 0
  // comes out as "-8", not "--8".
  auto magnitude = [](int v) { return convertToString(v < 0 ? -v : v); };
  const char* unit = skill <= 3 ? "unit.seconds" : skill <= 5 ? "unit.coins" : "unit.percent";
  // Chinese, Japanese and Korean write the unit on the number (+5秒, +5코인), English a
  // per cent sign too (+5%); German spaces every unit off (+5 %).
  const lang::UnitSpace space = lang::find(code)->unitSpace;
  // The 5 here is the last skill counted in coins, so it has to move together with the split of
  // the units above.
  const bool spaced = space == lang::UnitSpace::Always || (space == lang::UnitSpace::SecondsAndCoins && skill <= 5);
  return sign + magnitude(shownValue(skill, level)) + " → " + sign + magnitude(shownValue(skill, level + 1)) +
         (spaced ? " " : "") + texts().get(unit, 0, code);
}

std::string skillDescription(int skill, const std::string& code) {
  return lookup("skill.description", skill, code);
}
std::string characterName(int character, const std::string& code) {
  return lookup("character.name", character, code);
}
std::string characterSkillText(int character, const std::string& code) {
  return lookup("character.effect", character, code);
}
std::string characterCollectText(int character, const std::string& code) {
  return lookup("character.collects", character, code);
}
std::string characterJobText(int character, const std::string& code) {
  return lookup("character.job", character, code);
}

bool isMale(int character) {
  return character == 1 || character == 3 || character == 5 || character == 6 || character == 8;
}

std::string characterSexText(int character, const std::string& code) {
  // isMale() is false for any number it does not list, so without this check character 9 would get
  // the female text.
  if (!validCharacter(character)) return {};
  return texts().get(isMale(character) ? "sex.male" : "sex.female", 0, code);
}

int characterStartSeconds(int character) {
  return rules::characterStartSeconds(character);
}

std::string skillPicture(int skill) {
  return "images/SkillPic" + convertToString(skill) + ".png";
}
std::string skillLevelBarPicture(int level) {
  return "images/SkillLvBar" + convertToString(level) + ".png";
}
std::string characterHeadPicture(int character) {
  return "images/CharHeadPic" + convertToString(character) + ".png";
}
std::string characterSelectPicture(int character) {
  return "images/CharSelectPic" + convertToString(character) + ".png";
}
std::string skillUpButtonPicture(int character) {
  return "images/SkillUpBtn" + convertToString(character) + ".png";
}

}  // namespace skills
