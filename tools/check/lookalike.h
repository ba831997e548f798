// Look-alike pictures across object kinds: two pictures that differ only by
// mirroring, recolouring or scale must count for the same kinds, or a player
// tapping the copy is punished for a picture that counts elsewhere.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace contentcheck {

struct KindLook {
  int kind = 0;
  int line = 0;               // line of the kind's row in the object table
  std::string name;           // English name, for messages
  std::vector<int> pictures;  // picture ids the kind counts
};

// A picture reduced to what survives mirroring, recolouring and scaling: its
// outline and its brightness, cropped to the drawn part and resampled.
struct PictureShape {
  static constexpr int kGrid = 16;
  bool empty = true;
  float alpha[kGrid * kGrid] = {};
  float luma[kGrid * kGrid] = {};  // brightness times coverage
};

// Shape of a decoded RGBA picture (rows of w pixels, 4 bytes each, R G B A).
PictureShape shapeOf(const unsigned char* rgba, int w, int h, int pitch);
// 0 for the same picture; mirrored, recoloured and scaled copies stay below
// kLookAlike, different pictures lie well above.
double shapeDistance(const PictureShape& a, const PictureShape& b);
constexpr double kLookAlike = 0.07;

// One message per pair of look-alike pictures of two kinds that do not both
// count both: "FILE:LINE: ..." with the object table as FILE.
// The mean difference of two pictures, each given as two grids of n × n cells
// (first and second), the lesser of as drawn and mirrored left to right.
double mirroredGridDistance(const float* aFirst, const float* aSecond, const float* bFirst, const float* bSecond,
                            int n);

std::vector<std::string> lookAlikeFaults(const std::vector<KindLook>& kinds, const std::map<int, PictureShape>& shapes,
                                         const std::string& tablePath);

// The pairing the look-alike rules share: every two pictures, of the ids
// `shown`, that `distance` puts under `limit` must be counted by the same
// kinds; `how` says in the message how the two pictures are alike.
std::vector<std::string> sameLookFaults(const std::vector<KindLook>& kinds, const std::vector<int>& shown,
                                        const std::function<double(int, int)>& distance, double limit,
                                        const std::string& how, const std::string& tablePath);

}  // namespace contentcheck
