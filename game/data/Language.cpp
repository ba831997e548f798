/*
 * Maps a device language or a stored code to one of the rows of languages(), steps through those
 * rows, and picks texts and picture names by code. determineLanguage fills the GameData record at
 * most once a run; storeLanguage writes the settings store alone, so the record must be set
 * separately. A row's position is also its index in a Texts table.
 */
#include "game/data/Language.h"

#include <cctype>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "game/data/GameData.h"
#include "game/data/Keys.h"

namespace lang {

std::string deviceLanguageCode() {
  std::string code = eng::platform::deviceLanguage();
  return code.empty() ? "en" : code;
}

std::string codeForDeviceLanguage(std::string_view iso639) {
  // Only the language part counts: "zh-Hant", "zh_CN" and "ZH" are all Chinese.
  std::string lang;
  for (char c : iso639) {
    if (c == '-' || c == '_' || c == '.' || c == '@') break;
    // tolower is undefined for a negative char, hence the cast to unsigned char.
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Unused deviceLanguages slots are nullptr and are skipped. The CN row lists none, so "zh_CN" is
  // cut to "zh" and gives "TW"; an empty text gives kFallback.
  for (const Language& l : languages())
    for (const char* device : l.deviceLanguages)
      if (device && lang == device) return l.code;
  return kFallback;
}

void determineLanguage(GameData& data) {
  if (data.language() != kNone) return;
  std::string code = codeForDeviceLanguage(deviceLanguageCode());
  auto& store = eng::SettingsStore::get();
  if (store.hasKey(keys::kLanguage)) {
    std::string stored = store.getStringForKey(keys::kLanguage, code);
    // The code ends up in file names; a stored value the game never writes is not trusted.
    if (codeIndex(stored) >= 0)
      code = stored;
    else
      eng::log("stored language \"%s\" is not one of the game's; using the device's", stored.c_str());
  }
  // Only the record is set: until a code is stored, each run follows the device again.
  data.setLanguage(code);
}

void storeLanguage(const std::string& code) {
  auto& store = eng::SettingsStore::get();
  store.setStringForKey(keys::kLanguage, code);
  store.flush();
}

std::string stepRight(const std::string& code) {
  const int i = codeIndex(code);
  const size_t n = languages().size();
  // The last row wraps to the first: with six rows, (5 + 1) % 6 = 0.
  return i < 0 ? code : languages()[(static_cast<size_t>(i) + 1) % n].code;
}

std::string stepLeft(const std::string& code) {
  const int i = codeIndex(code);
  const size_t n = languages().size();
  // Adding n first keeps the unsigned sum from going below zero: from row 0, (0 + 6 - 1) % 6 = 5.
  return i < 0 ? code : languages()[(static_cast<size_t>(i) + n - 1) % n].code;
}

std::string textFor(const Texts& texts, std::string_view code) {
  // A language planted after the table's rows has no text in a compiled table.
  const int i = codeIndex(code);
  const char* t = i < 0 ? nullptr : texts[static_cast<size_t>(i)];
  return t ? t : std::string();
}

std::string textFor(std::initializer_list<std::pair<const char*, const char*>> texts, std::string_view code) {
  // The first pair with this code and a text wins; the code need not be in languages().
  for (const auto& [c, t] : texts)
    if (c && t && code == c) return t;
  return {};
}

std::string letteredPicture(std::string_view prefix, std::string_view code, std::string_view ending) {
  std::string s(prefix);
  s += code;
  s += ending;
  return s;
}

}  // namespace lang
