// The parts a picture is drawn in: every visible pixel inside one part, none in
// two, solid parts only where a filtering renderer reads solid pixels alone,
// and frames, margins and holes left out.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/picture_parts.h"

namespace {

using eng::PicturePart;

constexpr uint32_t kAlpha = 0xff000000u;

struct Picture {
  int w, h;
  std::vector<uint32_t> px;
  Picture(int w_, int h_, uint8_t alpha) : w(w_), h(h_), px(size_t(w_ * h_), uint32_t(alpha) << 24 | 0x336699) {}
  void fill(int x, int y, int fw, int fh, uint8_t alpha) {
    for (int j = y; j < y + fh && j < h; ++j)
      for (int i = x; i < x + fw && i < w; ++i) px[size_t(j * w + i)] = uint32_t(alpha) << 24 | 0x336699;
  }
  uint8_t alpha(int x, int y) const { return uint8_t(px[size_t(y * w + x)] >> 24); }
  std::vector<PicturePart> parts() const { return eng::findPictureParts(px.data(), w, h, w, kAlpha); }
};

// What a renderer relies on, whatever the picture.
void expectSound(const Picture& p, const std::vector<PicturePart>& parts, const char* what) {
  if (parts.empty()) return;  // drawn whole
  std::vector<int> covered(size_t(p.w * p.h), 0);
  for (const PicturePart& part : parts) {
    ASSERT_TRUE(part.x >= 0 && part.y >= 0 && part.w > 0 && part.h > 0 && part.x + part.w <= p.w &&
                part.y + part.h <= p.h)
        << what;
    for (int y = part.y; y < part.y + part.h; ++y)
      for (int x = part.x; x < part.x + part.w; ++x) {
        ++covered[size_t(y * p.w + x)];
        if (!part.opaque) continue;
        // Copied without blending: it and every neighbour a filter may read are solid.
        for (int ny = std::max(0, y - 1); ny <= std::min(p.h - 1, y + 1); ++ny)
          for (int nx = std::max(0, x - 1); nx <= std::min(p.w - 1, x + 1); ++nx)
            ASSERT_EQ(p.alpha(nx, ny), 255) << what << ": solid part at " << x << "," << y;
      }
  }
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      ASSERT_LE(covered[size_t(y * p.w + x)], 1) << what << ": drawn twice at " << x << "," << y;
      if (covered[size_t(y * p.w + x)]) continue;
      // Left out: it and its neighbours are wholly see-through.
      for (int ny = std::max(0, y - 1); ny <= std::min(p.h - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(p.w - 1, x + 1); ++nx)
          ASSERT_EQ(p.alpha(nx, ny), 0) << what << ": left out at " << x << "," << y;
    }
}

TEST(PictureParts, AFrameRoundTheFieldIsDrawnWithoutItsHoleAndItsSolidBandsCopied) {
  Picture frame(200, 300, 0);
  frame.fill(0, 0, 200, 40, 255);    // the top band
  frame.fill(0, 250, 200, 50, 255);  // the bottom band
  frame.fill(0, 40, 10, 210, 128);   // the sides, half see-through
  frame.fill(190, 40, 10, 210, 128);
  const auto parts = frame.parts();
  expectSound(frame, parts, "frame");
  const std::vector<PicturePart> expected = {
      {0, 0, 200, 39, true},  // a row short of the sides
      {0, 39, 200, 2},        // the rows where band and sides meet
      {0, 41, 11, 208},       // the sides, a pixel wider
      {189, 41, 11, 208},    {0, 249, 200, 2}, {0, 251, 200, 49, true},
  };
  EXPECT_EQ(parts, expected);
}

TEST(PictureParts, PicturesThatGainLittleAreDrawnWhole) {
  struct Case {
    const char* name;
    Picture picture;
  };
  Picture solid(64, 64, 255);
  Picture glass(64, 64, 128);  // nothing left out, nothing solid
  Picture nearlyFull(100, 100, 0);
  nearlyFull.fill(2, 2, 96, 96, 200);
  Picture smallHole(100, 100, 200);
  smallHole.fill(40, 0, 20, 100, 0);  // narrower than a hole worth a part
  for (const Case& c : {Case{"solid", solid}, Case{"glass", glass}, Case{"margins of two pixels", nearlyFull},
                        Case{"a narrow hole", smallHole}})
    EXPECT_TRUE(c.picture.parts().empty()) << c.name;
  EXPECT_TRUE(eng::findPictureParts(nullptr, 10, 10, 10, kAlpha).empty());
  EXPECT_TRUE(eng::findPictureParts(solid.px.data(), 0, 64, 64, kAlpha).empty());
}

TEST(PictureParts, AnIconIsDrawnWithinItsMargins) {
  Picture icon(108, 108, 0);
  icon.fill(20, 10, 60, 80, 255);
  icon.fill(30, 30, 10, 10, 90);
  const auto parts = icon.parts();
  expectSound(icon, parts, "icon");
  ASSERT_FALSE(parts.empty());
  int x0 = 108, x1 = 0, y0 = 108, y1 = 0;
  for (const PicturePart& p : parts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x + p.w);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y + p.h);
  }
  EXPECT_EQ(x0, 19);
  EXPECT_EQ(x1, 81);
  EXPECT_EQ(y0, 9);
  EXPECT_EQ(y1, 91);
}

TEST(PictureParts, RandomPicturesAreAlwaysCoveredSoundly) {
  std::mt19937 rng(20261224);
  auto below = [&](int n) { return int(rng() % uint32_t(n)); };
  const uint8_t alphas[] = {0, 0, 255, 255, 128, 1, 254};
  int inParts = 0;
  for (int i = 0; i < 300; ++i) {
    Picture p(8 + below(150), 8 + below(150), alphas[below(2) * 2]);
    for (int k = below(12); k > 0; --k)
      p.fill(below(p.w), below(p.h), 1 + below(p.w), 1 + below(p.h), alphas[below(7)]);
    const auto parts = p.parts();
    inParts += !parts.empty();
    expectSound(p, parts, ("picture " + std::to_string(i)).c_str());
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(inParts, 100) << "many random pictures are drawn in parts";
}

}  // namespace
