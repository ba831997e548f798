/*
 * Reduces each picture to two 16 × 16 grids, how much of a cell is covered and how strongly
 * colours change in it, and reports pairs whose grids nearly agree although different kinds count
 * them. silhouetteOf builds the grids from the pixels, silhouetteDistance compares two of them as
 * drawn and mirrored, and silhouetteFaults passes that distance and its limit to sameLookFaults,
 * which does the pairing and words the messages.
 */
#include "tools/check/silhouette.h"

#include <algorithm>
#include <cmath>

namespace contentcheck {

Silhouette silhouetteOf(const unsigned char* rgba, int w, int h, int pitch) {
  Silhouette s;
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rgba[y * pitch + 4 * x + 3] >= 64) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // x1 still holds its starting -1 when no pixel reaches alpha 64, and the shape stays marked
  // empty.
  if (x1 < 0) return s;
  s.empty = false;
  // How much the colour changes from each pixel to its right and lower
  // neighbours, on premultiplied colour: the outline and every inner line.
  std::vector<double> change(size_t(w) * size_t(h), 0);
  // The last row and column lack a lower or right neighbour to read, so their change stays 0.
  for (int y = 0; y + 1 < h; ++y)
    for (int x = 0; x + 1 < w; ++x) {
      const unsigned char* p = rgba + y * pitch + 4 * x;
      const unsigned char* r = p + 4;
      const unsigned char* d = p + pitch;
      double g = 0;
      for (int c = 0; c < 3; ++c) {
        const double v = p[c] * p[3], vr = r[c] * r[3], vd = d[c] * d[3];
        g += std::fabs(vr - v) + std::fabs(vd - v);
      }
      change[size_t(y) * size_t(w) + size_t(x)] = g / (255.0 * 255.0);
    }
  // A square round the drawn part keeps the proportions: a tall thin picture
  // never matches a round one.
  const int n = Silhouette::kGrid;
  // A drawn part 40 wide and 80 high gives a side of 80 and cells of 5, leaving four empty columns
  // on either side.
  const double side = std::max(x1 - x0 + 1, y1 - y0 + 1), cell = side / n;
  const double bx = (x0 + x1 + 1) / 2.0 - side / 2, by = (y0 + y1 + 1) / 2.0 - side / 2;
  double total = 0;
  for (int gy = 0; gy < n; ++gy)
    for (int gx = 0; gx < n; ++gx) {
      const double cx0 = bx + gx * cell, cx1 = cx0 + cell, cy0 = by + gy * cell, cy1 = cy0 + cell;
      double a = 0, e = 0;
      // The square can reach past the picture, so the pixel range is clamped. What lies outside
      // adds nothing, yet the sums are still divided by the whole cell.
      for (int y = std::max(0, int(std::floor(cy0))); y < int(std::ceil(cy1)) && y < h; ++y) {
        const double wy = std::min(cy1, y + 1.0) - std::max(cy0, double(y));
        if (wy <= 0) continue;
        for (int x = std::max(0, int(std::floor(cx0))); x < int(std::ceil(cx1)) && x < w; ++x) {
          const double wx = std::min(cx1, x + 1.0) - std::max(cx0, double(x));
          if (wx <= 0) continue;
          a += wx * wy * rgba[y * pitch + 4 * x + 3] / 255.0;
          e += wx * wy * change[size_t(y) * size_t(w) + size_t(x)];
        }
      }
      s.cover[gy * n + gx] = float(a / (cell * cell));
      s.edges[gy * n + gx] = float(e / (cell * cell));
      total += e / (cell * cell);
    }
  const double mean = total / (n * n);
  // Four times the mean saturates at 1: with a mean of 0.05, a cell of 0.1 becomes 0.5 and one of
  // 0.2 or more becomes 1. A picture without edges would divide by zero, so it gets zeros.
  for (float& v : s.edges) v = mean > 0 ? float(std::min(1.0, v / (4 * mean))) : 0.f;
  return s;
}

double silhouetteDistance(const Silhouette& a, const Silhouette& b) {
  if (a.empty || b.empty) return a.empty == b.empty ? 0 : 1;
  return mirroredGridDistance(a.cover, a.edges, b.cover, b.edges, Silhouette::kGrid);
}

std::vector<std::string> silhouetteFaults(const std::vector<KindLook>& kinds,
                                          const std::map<int, Silhouette>& silhouettes, const std::string& tablePath) {
  std::vector<int> shown;
  for (const auto& [p, s] : silhouettes) shown.push_back(p);
  return sameLookFaults(
      kinds, shown, [&](int p, int q) { return silhouetteDistance(silhouettes.at(p), silhouettes.at(q)); },
      kSameSilhouette, "the same outline in other colours or at another size", tablePath);
}

}  // namespace contentcheck
