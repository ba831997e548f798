#include "engine/render/picture_parts.h"

#include <algorithm>

namespace eng {
namespace {

// What a row holds: visible pixels in [x0, x1) with a see-through run [hole0, hole1) among them.
struct Row {
  bool clear = true, solid = true;
  int x0 = 0, x1 = 0, hole0 = 0, hole1 = 0;
};

// Holes narrower than this are drawn over: a part more costs more than it saves.
constexpr int kMinHole = 32;
// More parts than this and the picture is drawn whole.
constexpr size_t kMaxParts = 16;

Row scanRow(const uint32_t* p, int w, uint32_t alphaMask) {
  Row r;
  int run0 = 0;
  for (int x = 0; x <= w; ++x) {
    const uint32_t a = x < w ? p[x] & alphaMask : alphaMask;
    if (x < w && a != alphaMask) r.solid = false;
    if (x < w && a == 0) continue;
    // x ends a see-through run [run0, x) (or the row does).
    if (x < w) {
      if (r.clear) r.x0 = x;
      r.clear = false;
      r.x1 = x + 1;
    }
    if (x - run0 > r.hole1 - r.hole0) {
      r.hole0 = run0;
      r.hole1 = x;
    }
    run0 = x + 1;
  }
  if (r.clear) {
    r.solid = false;
    r.hole0 = 0;
    r.hole1 = w;
  }
  return r;
}

}  // namespace

std::vector<PicturePart> findPictureParts(const uint32_t* pixels, int w, int h, int pitch, uint32_t alphaMask) {
  if (!pixels || w <= 0 || h <= 0 || alphaMask == 0) return {};
  std::vector<Row> rows(static_cast<size_t>(h));
  bool allSolid = true;
  for (int y = 0; y < h; ++y) {
    rows[size_t(y)] = scanRow(pixels + size_t(y) * size_t(pitch), w, alphaMask);
    allSolid = allSolid && rows[size_t(y)].solid;
  }
  if (allSolid) return {};  // copied whole already

  // Each row as drawn: with its neighbours above and below, a pixel wider on each side.
  struct Band {
    int y0, y1;
    bool solid;
    int x0, x1, hole0, hole1;  // hole0 == hole1: none
  };
  std::vector<Band> bands;
  for (int y = 0; y < h; ++y) {
    bool clear = true, solid = true;
    int x0 = w, x1 = 0, hole0 = 0, hole1 = w;
    for (int n = std::max(0, y - 1); n <= std::min(h - 1, y + 1); ++n) {
      const Row& r = rows[size_t(n)];
      clear = clear && r.clear;
      solid = solid && r.solid;
      if (!r.clear) {
        x0 = std::min(x0, r.x0);
        x1 = std::max(x1, r.x1);
      }
      hole0 = std::max(hole0, r.hole0);
      hole1 = std::min(hole1, r.hole1);
    }
    if (clear) continue;
    x0 = std::max(0, x0 - 1);
    x1 = std::min(w, x1 + 1);
    hole0 += 1;
    hole1 -= 1;
    if (solid || hole1 - hole0 < kMinHole || hole0 <= x0 || hole1 >= x1) hole0 = hole1 = 0;
    Band b{y, y + 1, solid, solid ? 0 : x0, solid ? w : x1, hole0, hole1};
    // Rows go on the band above when they are drawn alike: solid under solid, other rows together
    // over the width they cover, keeping a hole they share that is nearly as wide as each of theirs.
    if (!bands.empty() && bands.back().y1 == y && bands.back().solid == b.solid) {
      Band& last = bands.back();
      const bool holes = last.hole0 != last.hole1, hole = b.hole0 != b.hole1;
      const int shared0 = std::max(last.hole0, b.hole0), shared1 = std::min(last.hole1, b.hole1);
      const bool alike = b.solid || (!holes && !hole) ||
                         (holes && hole && (shared1 - shared0) * 8 >= (last.hole1 - last.hole0) * 7 &&
                          (shared1 - shared0) * 8 >= (b.hole1 - b.hole0) * 7);
      if (alike) {
        last.y1 = y + 1;
        last.x0 = std::min(last.x0, b.x0);
        last.x1 = std::max(last.x1, b.x1);
        if (holes) {
          last.hole0 = shared0;
          last.hole1 = shared1;
        }
        continue;
      }
    }
    bands.push_back(b);
  }

  std::vector<PicturePart> parts;
  long long blended = 0;
  for (const Band& b : bands) {
    const int bh = b.y1 - b.y0;
    auto add = [&](int x0, int x1, bool opaque) {
      if (x1 <= x0) return;
      parts.push_back({x0, b.y0, x1 - x0, bh, opaque});
      if (!opaque) blended += (long long)(x1 - x0) * bh;
    };
    if (b.hole0 == b.hole1) {
      add(b.x0, b.x1, b.solid);
    } else {
      add(b.x0, b.hole0, false);
      add(b.hole1, b.x1, false);
    }
  }
  // Worth it when at least a fifth of the picture is left out or copied instead of blended.
  const long long whole = (long long)w * h;
  if (parts.size() > kMaxParts || blended * 5 > whole * 4) return {};
  return parts;
}

}  // namespace eng
