#include "tools/check/lookalike.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

namespace contentcheck {

PictureShape shapeOf(const unsigned char* rgba, int w, int h, int pitch) {
  PictureShape s;
  // The drawn part: pixels that are more than faintly covered (a soft shadow
  // fades out below this).
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rgba[y * pitch + 4 * x + 3] >= 64) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return s;
  s.empty = false;
  const int n = PictureShape::kGrid;
  const double cw = (x1 - x0 + 1) / double(n), ch = (y1 - y0 + 1) / double(n);
  // Each cell averages the source pixels it covers, weighted by how much of
  // each pixel lies in it, so that a mirrored or scaled copy lands on the
  // same cells as its original.
  const double x0d = x0, y0d = y0;
  for (int gy = 0; gy < n; ++gy)
    for (int gx = 0; gx < n; ++gx) {
      const double cx0 = x0d + gx * cw, cx1 = cx0 + cw, cy0 = y0d + gy * ch, cy1 = cy0 + ch;
      double a = 0, l = 0, area = 0;
      for (int y = int(std::floor(cy0)); y < int(std::ceil(cy1)) && y < h; ++y) {
        const double wy = std::min(cy1, y + 1.0) - std::max(cy0, double(y));
        if (wy <= 0) continue;
        for (int x = int(std::floor(cx0)); x < int(std::ceil(cx1)) && x < w; ++x) {
          const double wx = std::min(cx1, x + 1.0) - std::max(cx0, double(x));
          if (wx <= 0) continue;
          const unsigned char* p = rgba + y * pitch + 4 * x;
          const double alpha = p[3] / 255.0;
          // Brightness keeps its value when the colours are turned round the
          // colour wheel (the painter turns them in YIQ, which keeps Y).
          const double luma = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
          a += wx * wy * alpha;
          l += wx * wy * luma * alpha;
          area += wx * wy;
        }
      }
      if (area > 0) {
        s.alpha[gy * n + gx] = float(a / area);
        s.luma[gy * n + gx] = float(l / area);
      }
    }
  return s;
}

double mirroredGridDistance(const float* aFirst, const float* aSecond, const float* bFirst, const float* bSecond,
                            int n) {
  double straight = 0, mirrored = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const int i = y * n + x, m = y * n + (n - 1 - x);
      straight += std::fabs(aFirst[i] - bFirst[i]) + std::fabs(aSecond[i] - bSecond[i]);
      mirrored += std::fabs(aFirst[i] - bFirst[m]) + std::fabs(aSecond[i] - bSecond[m]);
    }
  return std::min(straight, mirrored) / (n * n);
}

double shapeDistance(const PictureShape& a, const PictureShape& b) {
  if (a.empty || b.empty) return a.empty == b.empty ? 0 : 1;
  return mirroredGridDistance(a.alpha, a.luma, b.alpha, b.luma, PictureShape::kGrid);
}

std::vector<std::string> lookAlikeFaults(const std::vector<KindLook>& kinds, const std::map<int, PictureShape>& shapes,
                                         const std::string& tablePath) {
  std::vector<int> shown;
  for (const auto& [p, s] : shapes) shown.push_back(p);
  return sameLookFaults(
      kinds, shown, [&](int p, int q) { return shapeDistance(shapes.at(p), shapes.at(q)); }, kLookAlike,
      "the same picture mirrored, recoloured or scaled", tablePath);
}

std::vector<std::string> sameLookFaults(const std::vector<KindLook>& kinds, const std::vector<int>& shown,
                                        const std::function<double(int, int)>& distance, double limit,
                                        const std::string& how, const std::string& tablePath) {
  std::vector<std::string> out;
  std::map<int, std::set<int>> countedBy;  // picture -> kinds that count it
  for (const auto& k : kinds)
    for (int p : k.pictures) countedBy[p].insert(k.kind);
  std::map<int, const KindLook*> byKind;
  for (const auto& k : kinds) byKind[k.kind] = &k;
  std::vector<int> pics;
  for (int p : std::set<int>(shown.begin(), shown.end()))
    if (countedBy.count(p)) pics.push_back(p);
  auto names = [&](const std::set<int>& ks) {
    std::string t;
    for (int k : ks) t += (t.empty() ? "" : ", ") + std::to_string(k) + " (" + byKind[k]->name + ")";
    return t;
  };
  std::set<std::pair<int, int>> reported;  // kind, picture it lacks
  for (size_t i = 0; i < pics.size(); ++i)
    for (size_t j = i + 1; j < pics.size(); ++j) {
      const int p = pics[i], q = pics[j];
      const auto& kp = countedBy[p];
      const auto& kq = countedBy[q];
      if (kp == kq) continue;  // the same kinds count both: no surprise either way
      const double d = distance(p, q);
      if (d >= limit) continue;
      // Every kind that counts one of the two must count the other.
      for (auto [has, lacks, counters, others] : {std::tuple{p, q, &kp, &kq}, std::tuple{q, p, &kq, &kp}})
        for (int k : *counters) {
          if (others->count(k) || !reported.insert({k, lacks}).second) continue;
          char buf[768];
          std::snprintf(buf, sizeof buf,
                        "%s:%d: object %d (%s) counts images/ObjectPic/%d.png but not images/ObjectPic/%d.png, %s "
                        "(difference %.3f), which object %s counts: an object counts every copy of a look or none",
                        tablePath.c_str(), byKind[k]->line, k, byKind[k]->name.c_str(), has, lacks, how.c_str(), d,
                        names(*others).c_str());
          out.push_back(buf);
        }
    }
  return out;
}

}  // namespace contentcheck
