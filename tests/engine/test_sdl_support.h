// Helpers for the SDL backend tests: fixture pictures written with SDL, reading
// pixels back in design coordinates, and golden-image comparison.
//
// Goldens live in tests/engine/golden/NAME.png. SILKHAND_UPDATE_GOLDENS=1 rewrites
// them from what is drawn now (look at them before committing). When a
// comparison fails, the picture drawn is kept in the build tree under
// golden-out/NAME.png beside a difference picture NAME.diff.png.
#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/render/texture.h"

namespace sdltest {

// Pixel of an ARGB/ABGR 32-bit surface, as r, g, b, a.
struct Px {
  int r, g, b, a;
};

inline Px pixel(SDL_Surface* s, int x, int y) {
  Uint32 v = static_cast<Uint32*>(s->pixels)[size_t(y) * (s->pitch / 4) + size_t(x)];
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

// The pixel under design point (x, y) of a 720 x 1136 surface (origin bottom left, y up).
inline Px designPixel(SDL_Surface* s, float x, float y) {
  return pixel(s, int(x), int(eng::Director::get().designSize().height - y));
}

// A content root of its own with fixture pictures; restores the old root after.
class FixtureContent {
 public:
  explicit FixtureContent(const std::string& name)
      : dir_(std::string(SILKHAND_BINARY_DIR) + "/test-content/" + name + "-" + std::to_string(getpid())),
        oldRoot_(eng::resources::root()) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ + "/images");
    eng::resources::setRoot(dir_);
    eng::TextureCache::clear();
  }
  ~FixtureContent() {
    eng::TextureCache::clear();
    eng::resources::setRoot(oldRoot_);
    std::filesystem::remove_all(dir_);
  }
  // Writes images/NAME.png of w x h, painted by paint(surface).
  template <class F>
  void picture(const std::string& name, int w, int h, F paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    paint(s);
    ASSERT_EQ(IMG_SavePNG(s, (dir_ + "/images/" + name + ".png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_, oldRoot_;
};

inline void fill(SDL_Surface* s, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
  SDL_Rect rc{x, y, w, h};
  SDL_FillRect(s, &rc, SDL_MapRGBA(s->format, r, g, b, a));
}

struct Comparison {
  long differing = 0;  // pixels with a channel further off than the tolerance
  long total = 0;
  int worst = 0;  // largest channel difference seen
  bool sizeMatches = false;
};

inline Comparison compare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  Comparison c;
  if (!a || !b || a->w != b->w || a->h != b->h) return c;
  c.sizeMatches = true;
  c.total = long(a->w) * a->h;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      Px p = pixel(a, x, y), q = pixel(b, x, y);
      int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      c.worst = std::max(c.worst, d);
      if (d > tolerance) ++c.differing;
    }
  return c;
}

// Per-channel tolerance and the share of pixels allowed past it: room for font
// rasteriser and filtering differences between library versions, not for a
// sprite in the wrong place.
inline constexpr int kChannelTolerance = 24;
inline constexpr double kDifferingShare = 0.0005;

inline bool updatingGoldens() {
  const char* v = std::getenv("SILKHAND_UPDATE_GOLDENS");
  return v && std::string(v) == "1";
}

inline std::string goldenPath(const std::string& name) {
  return std::string(SILKHAND_SOURCE_DIR) + "/tests/engine/golden/" + name + ".png";
}

inline SDL_Surface* loadRgba(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  return s;
}

// Compares what was drawn with the golden of that name (or rewrites the golden).
inline void expectMatchesGolden(SDL_Surface* drawn, const std::string& name) {
  ASSERT_NE(drawn, nullptr);
  const std::string path = goldenPath(name);
  if (updatingGoldens()) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_EQ(IMG_SavePNG(drawn, path.c_str()), 0) << IMG_GetError();
    std::printf("rewrote golden %s\n", path.c_str());
    return;
  }
  SDL_Surface* golden = loadRgba(path);
  ASSERT_NE(golden, nullptr) << "no golden " << path << " (SILKHAND_UPDATE_GOLDENS=1 writes it)";
  SDL_Surface* mine = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ABGR8888, 0);
  Comparison c = compare(mine, golden, kChannelTolerance);
  bool ok = c.sizeMatches && double(c.differing) <= kDifferingShare * double(c.total);
  if (!ok) {
    std::string out = std::string(SILKHAND_BINARY_DIR) + "/golden-out/";
    std::filesystem::create_directories(out);
    IMG_SavePNG(mine, (out + name + ".png").c_str());
    if (c.sizeMatches) {
      SDL_Surface* diff = SDL_ConvertSurfaceFormat(mine, SDL_PIXELFORMAT_ABGR8888, 0);
      for (int y = 0; y < diff->h; ++y)
        for (int x = 0; x < diff->w; ++x) {
          Px p = pixel(mine, x, y), q = pixel(golden, x, y);
          bool off = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > kChannelTolerance;
          static_cast<Uint32*>(diff->pixels)[size_t(y) * (diff->pitch / 4) + size_t(x)] =
              off ? SDL_MapRGBA(diff->format, 255, 0, 255, 255) : SDL_MapRGBA(diff->format, 0, 0, 0, 255);
        }
      IMG_SavePNG(diff, (out + name + ".diff.png").c_str());
      SDL_FreeSurface(diff);
    }
  }
  EXPECT_TRUE(ok) << name << ": " << c.differing << " of " << c.total << " pixels differ by more than "
                  << kChannelTolerance << " (worst " << c.worst << "); drawn picture in " << SILKHAND_BINARY_DIR
                  << "/golden-out/";
  SDL_FreeSurface(mine);
  SDL_FreeSurface(golden);
}

}  // namespace sdltest
