/*
 * Fits the design area by the smaller of the two side ratios, then maps screen points back through
 * that box, turning y upwards.
 */
#include "engine/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace eng {

Letterbox fitDesign(Size design, int screenW, int screenH) {
  Letterbox b;
  b.screenW = std::max(0, screenW);
  b.screenH = std::max(0, screenH);
  if (b.screenW == 0 || b.screenH == 0 || !(design.width > 0) || !(design.height > 0)) {
    b.w = b.screenW;
    b.h = b.screenH;
    return b;
  }
  const double scale = std::min(double(b.screenW) / design.width, double(b.screenH) / design.height);
  b.w = std::clamp(int(std::lround(design.width * scale)), 1, b.screenW);
  b.h = std::clamp(int(std::lround(design.height * scale)), 1, b.screenH);
  // Design 480x320 on 1000x668 gives h = 667; the one spare pixel is absorbed and h becomes 668.
  if (b.screenW - b.w <= 1) b.w = b.screenW;
  if (b.screenH - b.h <= 1) b.h = b.screenH;
  b.x = (b.screenW - b.w) / 2;
  b.y = (b.screenH - b.h) / 2;
  return b;
}

Vec2 screenToDesign(const Letterbox& box, Size design, float x, float y) {
  // An empty box would mean dividing by zero.
  if (box.w <= 0 || box.h <= 0) return {};
  return {(x - float(box.x)) * design.width / float(box.w),
          design.height - (y - float(box.y)) * design.height / float(box.h)};
}

}  // namespace eng
