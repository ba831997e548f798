// Names that say a colour: "Red apple" or "Pinke Schleife" promise a player
// that colour, so every picture of the kind must be mostly of it. A picture's
// colour is its dominant hue, found from its pixels.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/check/name_fit.h"

namespace contentcheck {

struct PictureHue {
  bool coloured = false;  // false: too little saturated colour to say
  double hue = 0;         // degrees, 0 red, 120 green, 240 blue
};

// The dominant hue of a decoded RGBA picture (rows of w pixels, R G B A):
// the most common hue of its clearly coloured pixels, the white rim, shadows
// and greys left out.
PictureHue dominantHue(const unsigned char* rgba, int w, int h, int pitch);

// The colour a name in a language says ("red", "pink", ...), or "" when it
// says none. Words that name a thing rather than its colour (Traditional
// Chinese 紅蘿蔔, the carrot) say none.
std::string colourNamed(const std::string& language, const std::string& name);
// Whether a hue is of a named colour.
bool hueIsColour(const std::string& colour, double hue);

// "FILE:LINE: ..." for every name that says a colour one of its kind's
// pictures is not; pictures maps a kind to the ids of its pictures, hues a
// picture id to its hue.
std::vector<std::string> colourNameFaults(const std::vector<ObjectNames>& objects,
                                          const std::map<int, std::vector<int>>& pictures,
                                          const std::map<int, PictureHue>& hues);

}  // namespace contentcheck
