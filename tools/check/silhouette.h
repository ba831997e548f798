// Pictures compared by their shape alone, colour left out: a blue pencil and a
// blue crayon, or glasses and sunglasses drawn from one outline, differ only
// in colour, and on a field of small pictures a player takes one for the
// other. Two such pictures of different kinds must count for the same kinds,
// as mirrored or recoloured copies must (lookalike.h).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/check/lookalike.h"

namespace contentcheck {

// The outline of a picture and where its colours change (the lines and
// edges inside it, whatever the colours on either side), cropped to a square
// round the drawn part so that size and position drop out.
struct Silhouette {
  static constexpr int kGrid = 16;
  bool empty = true;
  float cover[kGrid * kGrid] = {};
  float edges[kGrid * kGrid] = {};  // scaled by the picture's own mean, so strong and soft colours compare alike
};

Silhouette silhouetteOf(const unsigned char* rgba, int w, int h, int pitch);
// 0 for the same outline; recoloured, mirrored and scaled copies stay under
// kSameSilhouette, different objects drawn alike (a pencil and a crayon) lie
// above 0.12.
double silhouetteDistance(const Silhouette& a, const Silhouette& b);
constexpr double kSameSilhouette = 0.08;

std::vector<std::string> silhouetteFaults(const std::vector<KindLook>& kinds,
                                          const std::map<int, Silhouette>& silhouettes, const std::string& tablePath);

}  // namespace contentcheck
