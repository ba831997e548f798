/*
 * Compares the colour word in an object's name with the hue its pictures show, and writes a
 * message for each mismatch. The picture side goes through dominantHue, which reduces pixels to
 * one hue or to no clear colour; the name side goes through colourNamed, which finds a colour word
 * by the rules of its language. colourNameFaults joins the two by object kind and picture number,
 * with hueIsColour as the judge. The hues must be worked out beforehand, since colourNameFaults
 * only looks them up.
 */
#include "tools/check/colour_names.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/data/Language.h"
#include "tools/common/stage_rules.h"

namespace contentcheck {
namespace {

// A range holds its start but not its end: hue 170 is blue and no longer green.
struct Colour {
  const char* name;
  double from, to;  // hue range in degrees; from > to wraps round red
};
// Neighbouring colours overlap a little: an orange-red apple is red and orange.
const Colour kColours[] = {
    {"red", 335, 25},   {"orange", 15, 50},   {"yellow", 40, 75}, {"green", 70, 170},
    {"blue", 170, 265}, {"purple", 255, 310}, {"pink", 290, 10},
};

// Words of a colour in each language. Latin words are whole words (German
// endings and compounds by their first part); CJK words anywhere in the name.
struct Words {
  const char* language;
  // Must be spelled as in kColours. hueIsColour returns false for a name it doesn't find, so every
  // picture of the object would be faulted.
  const char* colour;
  std::vector<const char*> words;
  // Read only for languages with spacedWords. German "rot" lists its forms instead, as a prefix
  // would also take "Rotor".
  bool prefix = false;  // a word that begins with one of these counts
};
// Order matters within a language: colourNamed stops at the first row that matches, so "red and
// blue ball" counts as red.
const std::vector<Words>& colourWords() {
  static const std::vector<Words> w = {
      {"EN", "red", {"red"}},
      {"EN", "orange", {"orange"}},
      {"EN", "yellow", {"yellow"}},
      {"EN", "green", {"green"}},
      {"EN", "blue", {"blue"}},
      {"EN", "purple", {"purple", "violet"}},
      {"EN", "pink", {"pink"}},
      {"DE", "red", {"rot", "rote", "roter", "rotes", "roten", "rotem"}},
      {"DE", "orange", {"orange", "orangene", "orangener", "orangenes", "orangenen"}},
      {"DE", "yellow", {"gelb"}, true},
      {"DE", "green", {"grün"}, true},
      {"DE", "blue", {"blau"}, true},
      {"DE", "purple", {"lila", "violett"}, true},
      {"DE", "pink", {"pink", "rosa"}, true},
      {"JP", "red", {"赤", "紅"}},
      {"JP", "orange", {"オレンジ", "橙"}},
      {"JP", "yellow", {"黄"}},
      {"JP", "green", {"緑"}},
      {"JP", "blue", {"青"}},
      {"JP", "purple", {"紫"}},
      {"JP", "pink", {"ピンク", "桃色"}},
      {"KO", "red", {"빨간", "빨강", "붉은"}},
      {"KO", "orange", {"주황", "오렌지색"}},
      {"KO", "yellow", {"노란", "노랑"}},
      {"KO", "green", {"초록", "녹색"}},
      {"KO", "blue", {"파란", "파랑"}},
      {"KO", "purple", {"보라"}},
      {"KO", "pink", {"분홍", "핑크"}},
      {"CN", "red", {"红"}},
      {"CN", "orange", {"橙"}},
      {"CN", "yellow", {"黄"}},
      {"CN", "green", {"绿"}},
      {"CN", "blue", {"蓝"}},
      {"CN", "purple", {"紫"}},
      {"CN", "pink", {"粉"}},
      {"TW", "red", {"紅"}},
      {"TW", "orange", {"橙"}},
      {"TW", "yellow", {"黃"}},
      {"TW", "green", {"綠"}},
      {"TW", "blue", {"藍"}},
      {"TW", "purple", {"紫"}},
      {"TW", "pink", {"粉"}},
  };
  return w;
}
// Names of things that hold a colour's character without saying the colour.
const char* const kNotColours[] = {"紅蘿蔔"};

// Changes ASCII letters only, so the bytes of UTF-8 letters such as "ü" pass through untouched.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// A language that isn't found counts as unspaced, and its words are then searched for anywhere in
// the name.
bool latin(const std::string& language) {
  const lang::Language* row = lang::find(language);
  return row && row->spacedWords;
}

bool says(const Words& w, const std::string& name) {
  if (!latin(w.language)) {
    for (const char* word : w.words)
      if (name.find(word) != std::string::npos) return true;
    return false;
  }
  std::string word;
  auto matches = [&](const std::string& x) {
    for (const char* c : w.words)
      if (x == c || (w.prefix && x.rfind(c, 0) == 0)) return true;
    return false;
  };
  // The added space closes the last word; without it the "red" in "Apple red" would never be
  // compared.
  for (char c : lower(name) + " ") {
    if (c == ' ' || c == '-') {
      if (!word.empty() && matches(word)) return true;
      word.clear();
    } else {
      word += c;
    }
  }
  return false;
}

}  // namespace

// Expects four bytes a pixel with alpha last, and pitch as the bytes from one row to the next. The
// strongest window must reach 0.005 of the whole area, transparent pixels included: 50 for a 100
// by 100 picture, or 50 opaque pixels of pure colour.
PictureHue dominantHue(const unsigned char* rgba, int w, int h, int pitch) {
  constexpr int kBins = 36;
  double bins[kBins] = {}, total = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = rgba + y * pitch + 4 * x;
      if (p[3] < 128) continue;
      const double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
      // d is the spread between the strongest and weakest channel. The fixed floor of 0.12 decides
      // only below mx 0.48, where a quarter of mx is smaller.
      const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
      // Greys, the white rim and dark outlines say no colour.
      if (mx < 0.2 || d < 0.25 * mx || d < 0.12) continue;
      // d is at least 0.12 here, so the division is sound. Adding 6 before fmod keeps reds that
      // lean to blue positive: -0.5 becomes 5.5, or 330 degrees.
      double hue = mx == r ? std::fmod((g - b) / d + 6, 6) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
      hue *= 60;
      // Vivid, opaque pixels count for more than dull or half-transparent ones.
      const double weight = d * p[3] / 255.0;
      bins[int(hue / 10) % kBins] += weight;
      total += weight;
    }
  PictureHue out;
  if (total <= 0) return out;
  // The strongest 30-degree window, and the weighted mean hue inside it.
  int best = 0;
  double bestWeight = -1;
  for (int i = 0; i < kBins; ++i) {
    // The window wraps round red: for i = 0 it adds bins 35, 0 and 1, hues 350 to 20.
    const double s = bins[(i + kBins - 1) % kBins] + bins[i] + bins[(i + 1) % kBins];
    if (s > bestWeight) bestWeight = s, best = i;
  }
  // Too little colour to call the picture anything.
  if (bestWeight < 0.02 * w * h * 0.25) return out;
  // Averages directions, not numbers, because hues wrap: equal weights at 355 and 5 give about 0,
  // where a plain mean would give 180.
  double sx = 0, sy = 0;
  for (int k = -1; k <= 1; ++k) {
    const int i = (best + k + kBins) % kBins;
    // Each bin stands for its middle, so bin 3 counts as 35 degrees.
    const double a = (i * 10 + 5) * M_PI / 180;
    sx += bins[i] * std::cos(a), sy += bins[i] * std::sin(a);
  }
  out.coloured = true;
  // atan2 gives -180 to 180; this brings it into the 0 to 360 that kColours uses.
  out.hue = std::fmod(std::atan2(sy, sx) * 180 / M_PI + 360, 360);
  return out;
}

std::string colourNamed(const std::string& language, const std::string& name) {
  // Comes before the word search, which would otherwise find 紅 inside such a name.
  for (const char* thing : kNotColours)
    if (name.find(thing) != std::string::npos) return "";
  for (const auto& w : colourWords())
    if (language == w.language && says(w, name)) return w.colour;
  return "";
}

bool hueIsColour(const std::string& colour, double hue) {
  for (const auto& c : kColours)
    if (colour == c.name) return c.from <= c.to ? hue >= c.from && hue < c.to : hue >= c.from || hue < c.to;
  return false;
}

namespace {
// The colour a hue is best called, for messages.
const char* hueName(double hue) {
  // Upper bounds in rising order, without overlap: hue 20 is called orange here, though
  // hueIsColour accepts it as red too.
  static const std::pair<double, const char*> kNames[] = {{15, "red"},    {45, "orange"}, {70, "yellow"},
                                                          {170, "green"}, {260, "blue"},  {300, "purple"},
                                                          {340, "pink"},  {361, "red"}};
  for (const auto& [to, name] : kNames)
    if (hue < to) return name;
  return "red";
}
}  // namespace

// The names, languages, files and lines of an object run in parallel, so all four need an entry
// for every name.
std::vector<std::string> colourNameFaults(const std::vector<ObjectNames>& objects,
                                          const std::map<int, std::vector<int>>& pictures,
                                          const std::map<int, PictureHue>& hues) {
  std::vector<std::string> out;
  for (const auto& o : objects) {
    auto pics = pictures.find(o.kind);
    if (pics == pictures.end()) continue;
    // A kind none of whose pictures could be read has nothing to compare.
    if (std::none_of(pics->second.begin(), pics->second.end(), [&](int p) { return hues.count(p) > 0; })) continue;
    for (size_t l = 0; l < o.names.size(); ++l) {
      const std::string& language = o.languages[l];
      const std::string colour = colourNamed(language, o.names[l]);
      if (colour.empty()) continue;
      // Every readable picture must fit, so one name can give several messages.
      for (int p : pics->second) {
        auto h = hues.find(p);
        if (h == hues.end()) continue;  // a picture that cannot be read is reported with the files
        if (h->second.coloured && hueIsColour(colour, h->second.hue)) continue;
        // snprintf cuts a message at 511 bytes, so a very long name shortens the text but can't
        // overrun the buffer.
        char buf[512];
        if (h->second.coloured)
          std::snprintf(
              buf, sizeof buf,
              "%s:%d: %s name of object %d \"%s\" says %s, but images/ObjectPic/%d.png is mostly %s (hue %.0f): "
              "a name with a colour shows only that colour",
              o.files[l].c_str(), o.lines[l], language.c_str(), o.kind, o.names[l].c_str(), colour.c_str(), p,
              hueName(h->second.hue), h->second.hue);
        else
          std::snprintf(buf, sizeof buf,
                        "%s:%d: %s name of object %d \"%s\" says %s, but images/ObjectPic/%d.png has no clear colour: "
                        "a name with a colour shows only that colour",
                        o.files[l].c_str(), o.lines[l], language.c_str(), o.kind, o.names[l].c_str(), colour.c_str(),
                        p);
        out.push_back(buf);
      }
    }
  }
  return out;
}

}  // namespace contentcheck
