// Page arithmetic of the paged maps (zone map, stage map): pages are one screen
// wide side by side, page n sits at the content offset -720 n.
#pragma once
#include <cmath>

namespace paging {

inline constexpr float kPageWidth = 720;
// A finger that moved the pages by at most this much (either axis) tapped.
inline constexpr int kTapSlop = 20;

// The page nearest to the offset x: page n takes -720 n - 360 < x <= -720 n + 360,
// so halfway goes to the page further right; beyond the ends the end pages.
inline int nearestPage(float x, int pages) {
  int n = static_cast<int>(std::floor((kPageWidth / 2 - x) / kPageWidth));
  if (n < 0) n = 0;
  if (n > pages - 1) n = pages - 1;
  return n;
}

// The page the content sits exactly on, or -1 while it is between pages.
inline int exactPage(float x, int pages) {
  for (int n = 0; n < pages; ++n)
    if (x == -kPageWidth * static_cast<float>(n)) return n;
  return -1;
}

inline float pageOffset(int page) {
  return -kPageWidth * static_cast<float>(page);
}

// Whether the content moved so little between touch down and up that the touch was a tap.
inline bool isTap(int startX, int startY, int x, int y) {
  return std::abs(startX - x) <= kTapSlop && std::abs(startY - y) <= kTapSlop;
}

}  // namespace paging
