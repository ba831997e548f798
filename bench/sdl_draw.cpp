// One offscreen frame of 300 sprites and 20 labels through the engine's SDL
// renderer, against the same textures drawn with plain SDL calls in the same run:
// SDL_RenderGeometry with vertices worked out beforehand, and SDL_RenderCopyEx.
//
//   build/bench/bench_sdl_draw --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
//     --benchmark_report_aggregates_only   (one command line)
// (interleaving keeps a busy machine from favouring whichever contender runs first).
// Overhead ratio = BM_EngineFrame median / the faster plain median (goal <= 1.15). On the
// software renderer the engine draws turned and scaled pictures as copies, like
// SDL_RenderCopyEx, and only sheared ones as triangles.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/scratch_dir.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/render/sdl/offscreen.h"
#include "engine/render/sdl/picture_sdl.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/sprite.h"
#include "engine/render/texture.h"

namespace {

constexpr int kSprites = 300, kLabels = 20, kPictures = 6;

std::string picture(int i) {
  return "images/bench" + std::to_string(i) + ".png";
}

// Pictures of 48..88 pixels with soft alpha edges, written once into a content folder of their own.
void writePictures(const std::string& root) {
  std::filesystem::create_directories(root + "/images");
  for (int i = 0; i < kPictures; ++i) {
    int size = 48 + 8 * i;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float dx = x - size / 2.0f, dy = y - size / 2.0f;
        float d = std::sqrt(dx * dx + dy * dy) / (size / 2.0f);
        Uint8 a = d >= 1 ? 0 : Uint8(255 * std::min(1.0f, (1 - d) * 4));
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
            SDL_MapRGBA(s->format, Uint8(40 * i), Uint8(x * 255 / size), Uint8(y * 255 / size), a);
      }
    IMG_SavePNG(s, (root + "/" + picture(i)).c_str());
    SDL_FreeSurface(s);
  }
}

struct SpritePlace {
  int pic;
  float x, y, scale, rotation;
  bool flip;
  uint8_t opacity;
};
struct LabelPlace {
  std::string text;
  float x, y;
  bool outline;
};

// The same scene for every contender: fixed numbers, no randomness.
std::vector<SpritePlace> spritePlaces() {
  std::vector<SpritePlace> v;
  for (int i = 0; i < kSprites; ++i)
    v.push_back({i % kPictures, float((i * 97) % 720), float((i * 211) % 1136), 0.75f + 0.25f * float(i % 3),
                 float((i * 37) % 360), i % 4 == 0, uint8_t(i % 5 == 0 ? 128 : 255)});
  return v;
}
std::vector<LabelPlace> labelPlaces() {
  const char* texts[] = {"第12關", "0:39", "숨겨진 보물", "Größere Schätze", "×3", "Coins 12345"};
  std::vector<LabelPlace> v;
  for (int i = 0; i < kLabels; ++i)
    v.push_back({texts[i % 6], 120.0f + float(i % 4) * 160, 80.0f + float(i) * 50, i % 2 == 0});
  return v;
}

struct Fixture {
  Fixture() {
    eng::debuglog::setEcho(false);
    root = (benchscratch::dir() / "content").string();
    writePictures(root);
    eng::resources::setRoot(root);
    auto scene = eng::Scene::create();
    for (const auto& s : spritePlaces()) {
      auto sp = eng::Sprite::create(picture(s.pic));
      sp->setPosition(s.x, s.y);
      sp->setScale(s.scale);
      sp->setRotation(s.rotation);
      sp->setFlippedX(s.flip);
      sp->setOpacity(s.opacity);
      scene->addChild(sp);
    }
    for (const auto& l : labelPlaces()) {
      auto lb = eng::Label::createWithSystemFont(l.text, "", 32);
      lb->setPosition(l.x, l.y);
      if (l.outline) lb->enableOutline({0, 0, 0, 255}, 2);
      scene->addChild(lb);
      labels.push_back(lb);
    }
    eng::Director::get().runWithScene(scene);
  }
  std::string root;
  std::vector<eng::Ref<eng::Label>> labels;
};

Fixture& fixture() {
  static Fixture* f = new Fixture();
  return *f;
}

void BM_EngineFrame(benchmark::State& state) {
  fixture();
  eng::sdl::Offscreen off;
  off.drawScene();  // pictures copied and texts rendered once, as in a running game
  for (auto _ : state) off.drawScene();
  state.counters["text_renders"] = double(off.renderer().textRenders());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// The plain contenders draw into a surface and software renderer of their own, like Offscreen's.
struct PlainTarget {
  PlainTarget() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
    r = SDL_CreateSoftwareRenderer(surface);
    for (int i = 0; i < kPictures; ++i) {
      eng::Ref<eng::Texture> t = eng::TextureCache::get(picture(i));
      SDL_Texture* tex = SDL_CreateTextureFromSurface(r, eng::sdl::surfaceOf(t->pixels()));
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      pics.push_back(tex);
    }
    for (const auto& l : labelPlaces()) {
      SDL_Surface* s = eng::sdl::renderText(l.text, "", 32, {255, 255, 255}, {0, 0, 0, 255}, l.outline ? 2 : 0);
      SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
      texts.push_back({tex, s->w, s->h});
      SDL_FreeSurface(s);
    }
  }
  ~PlainTarget() {
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
  }
  struct Text {
    SDL_Texture* tex;
    int w, h;
  };
  SDL_Surface* surface;
  SDL_Renderer* r;
  std::vector<SDL_Texture*> pics;
  std::vector<Text> texts;
};

void BM_PlainGeometry(benchmark::State& state) {
  fixture();
  PlainTarget t;
  // Every quad's vertices worked out once; the loop only submits them.
  struct Quad {
    SDL_Texture* tex;
    SDL_Vertex v[4];
  };
  std::vector<Quad> quads;
  auto add = [&](SDL_Texture* tex, float cx, float cy, float w, float h, float deg, bool flip, uint8_t a) {
    Quad q{tex, {}};
    float rad = deg * float(M_PI) / 180.0f, c = std::cos(rad), s = std::sin(rad);
    const float corner[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
      float x = corner[i][0], y = corner[i][1];
      float wx = cx + c * x + s * y, wy = cy - s * x + c * y;
      q.v[i].position = {wx, 1136 - wy};
      q.v[i].color = {255, 255, 255, a};
      q.v[i].tex_coord = {flip ? 1 - uv[i][0] : uv[i][0], uv[i][1]};
    }
    quads.push_back(q);
  };
  for (const auto& s : spritePlaces()) {
    float size = float(48 + 8 * s.pic) * s.scale;
    add(t.pics[size_t(s.pic)], s.x, s.y, size, size, s.rotation, s.flip, s.opacity);
  }
  auto places = labelPlaces();
  for (size_t i = 0; i < places.size(); ++i)
    add(t.texts[i].tex, places[i].x, places[i].y, float(t.texts[i].w), float(t.texts[i].h), 0, false, 255);
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  for (auto _ : state) {
    SDL_SetRenderDrawColor(t.r, 0, 0, 0, 255);
    SDL_RenderClear(t.r);
    for (const Quad& q : quads) SDL_RenderGeometry(t.r, q.tex, q.v, 4, idx, 6);
    SDL_RenderFlush(t.r);
  }
}
BENCHMARK(BM_PlainGeometry)->Unit(benchmark::kMicrosecond);

void BM_PlainCopyEx(benchmark::State& state) {
  fixture();
  PlainTarget t;
  auto sprites = spritePlaces();
  auto places = labelPlaces();
  for (auto _ : state) {
    SDL_SetRenderDrawColor(t.r, 0, 0, 0, 255);
    SDL_RenderClear(t.r);
    for (const auto& s : sprites) {
      float size = float(48 + 8 * s.pic) * s.scale;
      SDL_FRect dst{s.x - size / 2, 1136 - s.y - size / 2, size, size};
      SDL_Texture* tex = t.pics[size_t(s.pic)];
      SDL_SetTextureAlphaMod(tex, s.opacity);
      SDL_RenderCopyExF(t.r, tex, nullptr, &dst, s.rotation, nullptr, s.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
    for (size_t i = 0; i < places.size(); ++i) {
      float w = float(t.texts[i].w), h = float(t.texts[i].h);
      SDL_FRect dst{places[i].x - w / 2, 1136 - places[i].y - h / 2, w, h};
      SDL_RenderCopyF(t.r, t.texts[i].tex, nullptr, &dst);
    }
    SDL_RenderFlush(t.r);
  }
}
BENCHMARK(BM_PlainCopyEx)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
