// The game's one language at a time: the codes, how the code is determined at
// start, the steps of the settings dialog's arrows, and the rules by which a
// screen picks a text, a picture with lettering and an object's name.
#pragma once
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace lang {

// The six codes, in the order of every six-language block.
inline constexpr std::array<const char*, 6> kCodes = {"TW", "CN", "EN", "JP", "KO", "DE"};
inline constexpr const char* kNone = "NONE";

// Position 0 … 5 of the code in kCodes, or -1 (also for "HK" and "NONE").
int codeIndex(std::string_view code);

// The device's language as an ISO 639 code ("zh", "de", …); "en" when unknown.
std::string deviceLanguageCode();
// The game's code for a device language: Chinese of any variant gives "TW",
// Japanese "JP", Korean "KO", German "DE", anything else "EN".
std::string codeForDeviceLanguage(std::string_view iso639);

// Sets GameData's language once per process: the code stored under "Language"
// when there is one, else the device's. Does nothing when it is already set.
void determineLanguage();
// Stores the code under "Language" and flushes (the settings dialog, after each arrow).
void storeLanguage(const std::string& code);

// The settings dialog's arrows; any code outside the six stays unchanged.
std::string stepRight(const std::string& code);
std::string stepLeft(const std::string& code);

// A screen's text table: six texts in the order of kCodes.
using Texts = std::array<const char*, 6>;
// The entry for the code, or the empty text: there is no fallback language.
std::string textFor(const Texts& texts, std::string_view code);
// A table that lists its own codes (for screens that cover other codes than the six).
std::string textFor(std::initializer_list<std::pair<const char*, const char*>> texts, std::string_view code);
// Text in GameData's current language.
std::string text(const Texts& texts);

// prefix + code + ending ("images/StartBtn" + "EN" + ".png"); no fallback.
std::string letteredPicture(std::string_view prefix, std::string_view code, std::string_view ending);
// The same in GameData's current language.
std::string letteredPicture(std::string_view prefix, std::string_view ending);

}  // namespace lang
