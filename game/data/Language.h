// The game's languages, one row each, and its one language at a time: how the
// code is determined at start, the steps of the settings dialog's arrows, and
// the rules by which a screen picks a text, a picture with lettering and an
// object's name. The game and the tools (generator, painter, checker) read the
// rows; a new language is a row here and its texts (CONTRIBUTING.md).
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/text/font.h"

class GameData;

namespace lang {

// The pack's table that holds a language's object names, and the column (the
// object's id is column 0; ObjectData.csv's pictures start at column 4).
enum class NameTable { ObjectData, ObjectDataEx };
struct NameColumn {
  NameTable table;
  int column;
};

// Whether a level step of the skills sets its unit off by a space: never
// (+5秒), before seconds and coins but not per cent (+5 s, +5%), or always (+5 %).
enum class UnitSpace { Never, SecondsAndCoins, Always };

struct Language {
  // The game's code: the record's "Language", the dump, the lettered pictures'
  // names (images/StartBtnEN.png) and the update prompt's layout (info_EN.csb).
  const char* code;
  NameColumn objectNames;
  // The forms Han characters are drawn in; the labels take their CJK face and
  // the line breaking rules of their text from them (engine/text/font.h).
  eng::HanForms hanForms;
  // Another code written as this language (Hong Kong's, as Traditional Chinese),
  // which the choice never offers; or nullptr.
  const char* alias = nullptr;
  // The ISO 639 codes of a device language that starts the game in this one.
  std::array<const char*, 3> deviceLanguages{};
  // The tutorial's lettered pictures in images/TrainingLayer/: its banner, and
  // the first step's target plate with an object's name on it.
  const char* tutorialBanner;
  const char* tutorialTarget;
  const char* digitGroupMark;  // between groups of three digits (1,000 and 1.000)
  UnitSpace unitSpace = UnitSpace::Never;
  // The font file the zone-complete message is set in, or nullptr for the system font.
  const char* messageFont = nullptr;
  bool spacedWords = false;     // words stand between spaces: a colour word counts as a whole word
  bool lastWordHeads = false;   // a compound name is its last whole word ("Oil drum" is a drum)
  bool communityLinks = false;  // the title shows the Baha community buttons
};

inline constexpr NameColumn inObjectData(int column) {
  return {NameTable::ObjectData, column};
}
inline constexpr NameColumn inObjectDataEx(int column) {
  return {NameTable::ObjectDataEx, column};
}

// In the order of the settings dialog's arrows and of every text table. A field
// left out is nullptr, false or Never.
inline constexpr std::array<Language, 6> kLanguages = {{
    {.code = "TW",
     .objectNames = inObjectData(1),
     .hanForms = eng::HanForms::Traditional,
     .alias = "HK",
     .deviceLanguages = {"zh", "zho", "chi"},
     .tutorialBanner = "pic_step0_tw.png",
     .tutorialTarget = "pic_step1.png",
     .digitGroupMark = "",
     .unitSpace = UnitSpace::Never,
     .communityLinks = true},
    {.code = "CN",
     .objectNames = inObjectData(2),
     .hanForms = eng::HanForms::Simplified,
     .tutorialBanner = "pic_step0_cn.png",
     .tutorialTarget = "pic_step1.png",
     .digitGroupMark = "",
     .unitSpace = UnitSpace::Never},
    {.code = "EN",
     .objectNames = inObjectData(3),
     .hanForms = eng::HanForms::Japanese,
     .deviceLanguages = {"en", "eng"},
     .tutorialBanner = "pic_step0_en.png",
     .tutorialTarget = "pic_step1_en.png",
     .digitGroupMark = ",",
     .unitSpace = UnitSpace::SecondsAndCoins,
     .messageFont = "fonts/ARLRDBD_0.TTF",
     .spacedWords = true,
     .lastWordHeads = true},
    {.code = "JP",
     .objectNames = inObjectDataEx(1),
     .hanForms = eng::HanForms::Japanese,
     .deviceLanguages = {"ja", "jpn"},
     .tutorialBanner = "pic_step0_jp.png",
     .tutorialTarget = "pic_step1_jp.png",
     .digitGroupMark = ",",
     .unitSpace = UnitSpace::Never},
    {.code = "KO",
     .objectNames = inObjectDataEx(2),
     .hanForms = eng::HanForms::Korean,
     .deviceLanguages = {"ko", "kor"},
     .tutorialBanner = "pic_step0_ko.png",
     .tutorialTarget = "pic_step1_ko.png",
     .digitGroupMark = ",",
     .unitSpace = UnitSpace::Never},
    {.code = "DE",
     .objectNames = inObjectDataEx(3),
     .hanForms = eng::HanForms::Japanese,
     .deviceLanguages = {"de", "deu", "ger"},
     .tutorialBanner = "pic_step0_de.png",
     .tutorialTarget = "pic_step1_de.png",
     .digitGroupMark = ".",
     .unitSpace = UnitSpace::Always,
     .spacedWords = true},
}};
inline constexpr size_t kCount = kLanguages.size();
// The language of a device no row names, and whose tutorial target a code outside the rows shows.
inline constexpr const char* kFallback = "EN";
inline constexpr const char* kNone = "NONE";

// ObjectData.csv's columns from 4 on are the object's pictures.
static_assert([] {
  for (const Language& l : kLanguages)
    if (l.objectNames.column < 1 || (l.objectNames.table == NameTable::ObjectData && l.objectNames.column >= 4))
      return false;
  return true;
}());

// The languages of this run: the rows above, then any a test plants after them
// to see a new language through the game and the tools.
inline std::vector<Language>& languagesOfRun() {
  static std::vector<Language> rows(kLanguages.begin(), kLanguages.end());
  return rows;
}
inline std::span<const Language> languages() {
  return languagesOfRun();
}

// The codes of languages(), in order.
inline std::vector<const char*> codes() {
  std::vector<const char*> out;
  for (const Language& l : languages()) out.push_back(l.code);
  return out;
}

// The columns of the table that hold object names, in order.
inline std::vector<int> nameColumns(NameTable table) {
  std::vector<int> out;
  for (const Language& l : languages())
    if (l.objectNames.table == table) out.push_back(l.objectNames.column);
  std::sort(out.begin(), out.end());
  return out;
}

// Position of the code in languages(), or -1 (also for an alias such as "HK", and "NONE").
inline int codeIndex(std::string_view code) {
  const auto rows = languages();
  for (size_t i = 0; i < rows.size(); ++i)
    if (code == rows[i].code) return static_cast<int>(i);
  return -1;
}
// The row of the code, or nullptr.
inline const Language* find(std::string_view code) {
  const int i = codeIndex(code);
  return i < 0 ? nullptr : &languages()[static_cast<size_t>(i)];
}
// The Han forms of the code or its alias; Japanese for any other code.
inline eng::HanForms hanFormsOf(std::string_view code) {
  for (const Language& l : languages())
    if (code == l.code || (l.alias && code == l.alias)) return l.hanForms;
  return eng::HanForms::Japanese;
}
// The name of the CJK face that draws the forms ("TC": fonts/NotoSansCJK-TC.otf).
inline constexpr const char* faceOf(eng::HanForms forms) {
  switch (forms) {
    case eng::HanForms::Traditional: return "TC";
    case eng::HanForms::Simplified: return "SC";
    case eng::HanForms::Korean: return "KR";
    case eng::HanForms::Japanese: break;
  }
  return "JP";
}

// The device's language as an ISO 639 code ("zh", "de", …); "en" when unknown.
std::string deviceLanguageCode();
// The game's code for a device language: the row that lists its language part
// (Chinese of any variant gives "TW"); kFallback for any other.
std::string codeForDeviceLanguage(std::string_view iso639);

// Sets the record's language once per run: the code stored under "Language"
// when there is one, else the device's. Does nothing when it is already set.
void determineLanguage(GameData& data);
// Stores the code under "Language" and flushes (the settings dialog, after each arrow).
void storeLanguage(const std::string& code);

// The settings dialog's arrows; any code outside the rows stays unchanged.
std::string stepRight(const std::string& code);
std::string stepLeft(const std::string& code);

// A screen's text table: one text a language, in the order of kLanguages. A
// table must name every language (nullptr where a language has no text): a
// table short of a new row's text does not compile.
struct Texts {
  std::array<const char*, kCount> texts{};
  constexpr Texts() = default;
  template <class... T>
  requires(sizeof...(T) == kCount && (std::is_convertible_v<T, const char*> && ...)) constexpr Texts(T... t)
      : texts{t...} {}
  constexpr size_t size() const { return kCount; }
  constexpr const char*& operator[](size_t i) { return texts[i]; }
  constexpr const char* operator[](size_t i) const { return i < kCount ? texts[i] : nullptr; }
};
// The entry for the code, or the empty text: there is no fallback language.
std::string textFor(const Texts& texts, std::string_view code);
// A table that lists its own codes (for screens that cover other codes than the rows').
std::string textFor(std::initializer_list<std::pair<const char*, const char*>> texts, std::string_view code);

// prefix + code + ending ("images/StartBtn" + "EN" + ".png"); no fallback.
std::string letteredPicture(std::string_view prefix, std::string_view code, std::string_view ending);
}  // namespace lang
