#include "tools/check/name_clash.h"

#include <algorithm>
#include <cstdio>

#include "game/data/Language.h"
#include "tools/common/stage_rules.h"

namespace contentcheck {
namespace {

// Lower case for the letters the Latin names use: ASCII and the German
// umlauts (UTF-8 C3 84/96/9C become C3 A4/B6/BC). Other bytes stay.
std::string folded(const std::string& s) {
  std::string out = s;
  for (size_t i = 0; i < out.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z')
      out[i] = char(c - 'A' + 'a');
    else if (c == 0xC3 && i + 1 < out.size()) {
      const unsigned char d = static_cast<unsigned char>(out[i + 1]);
      if (d == 0x84 || d == 0x96 || d == 0x9C) out[i + 1] = char(d + 0x20);
      ++i;
    }
  }
  return out;
}

bool isLetterByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

// nameFits on names already folded; heads are whole words when wholeWords (English).
bool foldedFits(bool wholeWords, const std::string& s, const std::string& l) {
  if (s.empty() || l.empty()) return false;
  if (l.size() < s.size() || l.compare(l.size() - s.size(), s.size(), s) != 0) return false;
  if (l.size() == s.size()) return true;
  // "Oil drum" is a drum, "Eardrum" is not one.
  if (wholeWords) return !isLetterByte(static_cast<unsigned char>(l[l.size() - s.size() - 1]));
  return true;
}

// A language whose compound names are their last whole word.
bool lastWordHeads(const std::string& language) {
  const lang::Language* row = lang::find(language);
  return row && row->lastWordHeads;
}

}  // namespace

bool nameFits(const std::string& language, const std::string& shorter, const std::string& longer) {
  return foldedFits(lastWordHeads(language), folded(shorter), folded(longer));
}

std::vector<std::string> nameClashFaults(const std::vector<ObjectNames>& objects,
                                         const std::map<int, std::set<int>>& pictures) {
  static const std::set<int> none;
  auto picturesOf = [&](int kind) -> const std::set<int>& {
    auto it = pictures.find(kind);
    return it == pictures.end() ? none : it->second;
  };
  std::vector<std::string> out;
  // Every pair of objects is compared in every language: each name is folded once.
  std::vector<std::string> fold(objects.size());
  const size_t languages = objects.empty() ? 0 : objects.front().languages.size();
  for (size_t l = 0; l < languages; ++l) {
    const bool wholeWords = lastWordHeads(objects.front().languages[l]);
    for (size_t i = 0; i < objects.size(); ++i) fold[i] = folded(objects[i].names[l]);
    for (size_t i = 0; i < objects.size(); ++i)
      for (size_t j = 0; j < objects.size(); ++j) {
        const auto& a = objects[i];
        const auto& b = objects[j];
        if (a.kind == b.kind || a.names[l].empty() || b.names[l].empty()) continue;
        // a's name is the shorter (or the same) one; equal names are looked at from both sides.
        if (!foldedFits(wholeWords, fold[i], fold[j])) continue;
        const auto& counted = picturesOf(a.kind);
        const auto& shown = picturesOf(b.kind);
        if (std::includes(counted.begin(), counted.end(), shown.begin(), shown.end())) continue;
        const bool same = fold[i] == fold[j];
        if (same && a.kind > b.kind && foldedFits(wholeWords, fold[j], fold[i])) {
          // Reported once, from the first of the two, unless only this side fails.
          const auto& other = picturesOf(b.kind);
          const auto& mine = picturesOf(a.kind);
          if (!std::includes(other.begin(), other.end(), mine.begin(), mine.end())) continue;
        }
        char buf[768];
        const std::string what = same ? "is also the name of object " + std::to_string(b.kind)
                                      : "also fits object " + std::to_string(b.kind) + " \"" + b.names[l] + "\"";
        std::snprintf(buf, sizeof buf,
                      "%s:%d: %s name of object %d \"%s\" %s (line %d), whose pictures it does not count: a player "
                      "looking for object %d may tap object %d",
                      a.files[l].c_str(), a.lines[l], a.languages[l].c_str(), a.kind, a.names[l].c_str(), what.c_str(),
                      b.lines[l], a.kind, b.kind);
        out.push_back(buf);
      }
  }
  return out;
}

}  // namespace contentcheck
