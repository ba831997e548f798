// Pictures decoded only when drawn and let go under a budget, culling of what
// lies outside the screen, frames a window need not draw again, and the
// screenshot writer: each checked against what the screen shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/content_parts.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/resources.h"
#include "engine/render/sdl/offscreen.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/picture.h"
#include "tests/engine/test_sdl_support.h"

namespace {

using eng::Director;
using eng::Ref;
using eng::Sprite;
using eng::TextureCache;
using sdltest::fill;

class SdlPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::debuglog::setEcho(false);
    Director::get().reset();
    content_.picture("card", 80, 60, [](SDL_Surface* s) {
      fill(s, 0, 0, 40, 60, 255, 0, 0);
      fill(s, 40, 0, 40, 60, 0, 0, 255);
      fill(s, 0, 0, 12, 12, 0, 255, 0);
    });
    for (const char* name : {"a", "b", "c"})
      content_.picture(name, 100, 100, [name](SDL_Surface* s) { fill(s, 10, 10, 80, 80, Uint8(name[0]), 200, 40); });
    scene_ = eng::Scene::create();
    Director::get().runWithScene(scene_);
  }
  void TearDown() override {
    TextureCache::setBudget(TextureCache::kDefaultBudget);
    Director::get().reset();
    eng::debuglog::clear();
  }
  Ref<Sprite> add(const std::string& image, float x, float y) {
    auto s = Sprite::create("images/" + image + ".png");
    s->setPosition(x, y);
    scene_->addChild(s);
    return s;
  }
  // The surface's pixels, to compare frames exactly.
  std::vector<uint32_t> pixels(eng::sdl::Offscreen& off) {
    SDL_Surface* s = off.surface();
    std::vector<uint32_t> v;
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
      v.insert(v.end(), row, row + s->w);
    }
    return v;
  }

  sdltest::FixtureContent content_{"sdl-pictures"};
  Ref<eng::Scene> scene_;
};

// A little-endian field of n bytes.
std::string le(uint32_t v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
  return s;
}
// The file header and info header of a BMP (40 bytes, or 12 for the oldest kind).
std::string bmpHeader(int32_t w, int32_t h, uint32_t info = 40) {
  std::string s = "BM" + le(0, 4) + le(0, 4) + le(14 + info, 4) + le(info, 4);
  if (info == 12) return s + le(uint32_t(w), 2) + le(uint32_t(h), 2) + le(1, 2) + le(24, 2);
  return s + le(uint32_t(w), 4) + le(uint32_t(h), 4) + le(1, 2) + le(24, 2) + std::string(info - 16, '\0');
}
// A lossless WebP of 3 x 2 pixels: red, half-transparent green, transparent blue / white, dark blue, transparent.
const std::string kTinyWebp(
    "\x52\x49\x46\x46\x3c\x00\x00\x00\x57\x45\x42\x50\x56\x50\x38\x4c\x2f\x00\x00\x00\x2f\x02\x40\x00"
    "\x10\x27\x20\x10\x48\x92\xd8\x1f\x75\x0d\x21\x01\x41\xf5\xff\x2f\x81\x00\xc1\x88\xff\x4b\x02\x12"
    "\xc2\x73\x59\x2e\x00\xe6\x19\x5a\x25\x04\x02\x29\x4e\x69\x85\x23\xfa\x1f\x19\x00",
    68);
// The start of an extended WebP whose canvas is w x h.
std::string webpCanvas(uint32_t w, uint32_t h) {
  return "RIFF" + le(0, 4) + "WEBPVP8X" + le(10, 4) + le(0, 4) + le(w - 1, 3) + le(h - 1, 3);
}
void writeFile(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

TEST(PictureSize, ReadFromThePngJpegBmpOrWebpHeader) {
  auto be = [](uint32_t v, int n) {
    std::string s;
    for (int i = n - 1; i >= 0; --i) s += char((v >> (8 * i)) & 0xFF);
    return s;
  };
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + be(13, 4) + "IHDR" + be(720, 4) + be(1136, 4);
  const std::string soi = "\xFF\xD8";
  const std::string app0 = "\xFF\xE0" + be(16, 2) + std::string(14, 'j');  // a segment to step over
  const std::string sof0 = "\xFF\xC0" + be(17, 2) + "\x08" + be(480, 2) + be(640, 2);
  const std::string sof2 = "\xFF\xC2" + be(17, 2) + "\x08" + be(3, 2) + be(5, 2);  // progressive
  const std::string dht = "\xFF\xC4" + be(4, 2) + "xx";                            // a Huffman table, not a frame
  struct Case {
    const char* name;
    std::string head;
    bool ok;
    int w, h;
  } cases[] = {
      {"png", png, true, 720, 1136},
      {"png cut short", png.substr(0, 20), false, 0, 0},
      {"png of zero width", png.substr(0, 16) + be(0, 4) + be(5, 4), false, 0, 0},
      {"jpeg after a preamble", soi + app0 + sof0, true, 640, 480},
      {"progressive jpeg after a table", soi + dht + sof2, true, 5, 3},
      {"jpeg with fill bytes", soi + "\xFF" + sof0, true, 640, 480},
      {"jpeg scan before any frame", soi + "\xFF\xDA" + be(2, 2), false, 0, 0},
      {"jpeg cut inside the frame", soi + sof0.substr(0, 6), false, 0, 0},
      {"jpeg segment of length 0", soi + "\xFF\xE0" + be(0, 2) + sof0, false, 0, 0},
      {"bmp", bmpHeader(24, 16), true, 24, 16},
      {"bmp from the top down", bmpHeader(24, -16), true, 24, 16},
      {"bmp of the oldest kind", bmpHeader(300, 200, 12), true, 300, 200},
      {"bmp asking for gigabytes", bmpHeader(100000, 100000), true, 100000, 100000},
      {"bmp of zero width", bmpHeader(0, 16), false, 0, 0},
      {"bmp cut short", bmpHeader(24, 16).substr(0, 20), false, 0, 0},
      {"lossless webp", kTinyWebp, true, 3, 2},
      {"lossy webp",
       "RIFF" + le(0, 4) + "WEBPVP8 " + le(0, 4) + std::string("\x10\x02\x00\x9d\x01\x2a", 6) + le(300, 2) + le(200, 2),
       true, 300, 200},
      {"extended webp", webpCanvas(640, 480), true, 640, 480},
      // What the encoder makes of a 108 x 108 picture all transparent: shorter than any other kind's header.
      {"lossless webp of one colour",
       std::string("RIFF\x14\x00\x00\x00WEBPVP8L\x08\x00\x00\x00\x2f\x6b\xc0\x1a\x10\x88\x88\x08", 28), true, 108, 108},
      {"webp cut short", kTinyWebp.substr(0, 24), false, 0, 0},
      {"lossy webp cut short",
       ("RIFF" + le(0, 4) + "WEBPVP8 " + le(0, 4) + std::string("\x10\x02\x00\x9d\x01\x2a", 6) + le(300, 2) +
        le(200, 2))
           .substr(0, 29),
       false, 0, 0},
      {"extended webp cut short", webpCanvas(640, 480).substr(0, 29), false, 0, 0},
      {"webp of an unknown chunk", "RIFF" + le(0, 4) + "WEBPVP9 " + std::string(20, '\0'), false, 0, 0},
      {"neither", "GIF89a.....", false, 0, 0},
      {"empty", "", false, 0, 0},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(eng::readPictureSize(c.head, w, h), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h)) << c.name;
    }
  }
}

TEST_F(SdlPicturesTest, PicturesAreDecodedOnTheirFirstDrawOnly) {
  // A JPEG and a BMP beside the PNGs.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, SDL_PIXELFORMAT_ABGR8888);
  fill(s, 0, 0, 24, 16, 250, 250, 250);
  ASSERT_EQ(IMG_SaveJPG(s, (content_.dir() + "/images/photo.jpg").c_str(), 90), 0);
  ASSERT_EQ(SDL_SaveBMP(s, (content_.dir() + "/images/old.bmp").c_str()), 0);
  SDL_FreeSurface(s);
  // The browser's pictures keep their names with WebP inside.
  writeFile(content_.dir() + "/images/tiny.png", kTinyWebp);

  const uint64_t before = TextureCache::decodes();
  auto card = add("card", 100, 100);
  auto photo = Sprite::create("images/photo.jpg");
  scene_->addChild(photo);
  EXPECT_EQ(card->getContentSize(), eng::Size(80, 60));
  EXPECT_EQ(photo->getContentSize(), eng::Size(24, 16));
  EXPECT_EQ(TextureCache::decodes(), before) << "making sprites decodes nothing";
  auto old = Sprite::create("images/old.bmp");
  scene_->addChild(old);
  EXPECT_EQ(old->getContentSize(), eng::Size(24, 16));
  EXPECT_EQ(TextureCache::decodes(), before) << "a BMP's header tells its size too";
  auto tiny = add("tiny", 360.5f, 568);  // on whole pixels
  EXPECT_EQ(tiny->getContentSize(), eng::Size(3, 2));
  EXPECT_EQ(TextureCache::decodes(), before) << "so does a WebP's";

  for (int i = 0; i < 30; ++i) Director::get().tick(1.0 / 60);  // headless: nothing drawn, nothing decoded
  EXPECT_EQ(TextureCache::decodes(), before);
  eng::sdl::Offscreen off;
  off.drawScene();
  off.drawScene();
  EXPECT_EQ(TextureCache::decodes(), before + 4) << "card, photo, the BMP and the WebP once each";
  EXPECT_EQ(sdltest::designPixel(off.surface(), 80, 100).r, 255);      // the card's red half
  const auto dark = sdltest::designPixel(off.surface(), 360, 567.5f);  // the WebP's dark blue pixel
  EXPECT_EQ(std::make_tuple(int(dark.r), int(dark.g), int(dark.b)), std::make_tuple(10, 20, 30));
}

TEST_F(SdlPicturesTest, AHeaderAskingForGigabytesIsRefusedBeforeAnyDecoding) {
  // 66 bytes that claim 100,000 x 100,000 pixels (40 GB decoded), and a PNG header claiming 4096 x 4096.
  const std::string bmp = bmpHeader(100000, 100000) + std::string(12, '\0');
  std::string png = *eng::resources::readFile("images/card.png");
  png.replace(16, 8, std::string("\0\0\x10\0\0\0\x10\0", 8));
  // And a WebP claiming 16384 x 16384, its reader's largest.
  const std::string webp = webpCanvas(16384, 16384) + std::string(16, '\0');
  for (const auto& [name, bytes] :
       {std::pair{"huge.bmp", bmp}, std::pair{"huge.png", png}, std::pair{"huge.webp", webp}})
    writeFile(content_.dir() + "/images/" + name, bytes);
  eng::debuglog::clear();
  const uint64_t before = TextureCache::decodes();
  auto huge = Sprite::create("images/huge.bmp");
  auto big = Sprite::create("images/huge.png");
  auto wide = Sprite::create("images/huge.webp");
  scene_->addChild(wide);
  scene_->addChild(huge);
  scene_->addChild(big);
  Sprite::create("images/huge.bmp");  // asked again: remembered, not read or logged again
  EXPECT_EQ(huge->getContentSize(), eng::Size(0, 0));
  EXPECT_EQ(big->getContentSize(), eng::Size(0, 0));
  eng::sdl::Offscreen off;
  off.drawScene();
  EXPECT_EQ(TextureCache::decodes(), before);
  std::vector<std::string> lines;
  for (const auto& l : eng::debuglog::peek())
    if (l.find("huge.") != std::string::npos) lines.push_back(l);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("picture refused, 100000 x 100000: images/huge.bmp"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("picture refused, 4096 x 4096: images/huge.png"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("picture refused, 16384 x 16384: images/huge.webp"), std::string::npos) << lines[2];
  // Handed to the decoder itself, the WebP is refused on its header's word too.
  eng::debuglog::clear();
  EXPECT_EQ(eng::picture::decode("images/huge.webp", webp), nullptr);
  ASSERT_EQ(eng::debuglog::peek().size(), 1u);
  EXPECT_NE(eng::debuglog::peek()[0].find("picture refused, 16384 x 16384"), std::string::npos);
}

TEST_F(SdlPicturesTest, APictureMissingWhenAskedForShowsOnceItsPartHasComeIn) {
  // A part of the content still on its way, as the browser fetches its pack.
  double got = 0.4;
  std::vector<std::string> asked;
  eng::parts::setSource({[&](const std::string& part) { return part == "zone2" ? got : 1.0; },
                         [&](const std::string& part) { asked.push_back(part); }});
  EXPECT_FALSE(eng::parts::isIn("zone2"));
  EXPECT_DOUBLE_EQ(eng::parts::progress("zone2"), 0.4);
  eng::parts::request("zone2");
  eng::parts::request("first");  // in already: not asked for
  EXPECT_EQ(asked, std::vector<std::string>{"zone2"});

  auto early = add("late", 360, 568);
  EXPECT_EQ(early->getContentSize(), eng::Size(0, 0));
  content_.picture("late", 20, 10, [](SDL_Surface* s) { fill(s, 0, 0, 20, 10, 0, 200, 0); });
  EXPECT_EQ(add("late", 360, 568)->getContentSize(), eng::Size(0, 0)) << "a miss is remembered";
  got = 1;
  eng::parts::arrived();
  EXPECT_TRUE(eng::parts::isIn("zone2"));
  auto later = add("late", 360, 568);
  EXPECT_EQ(later->getContentSize(), eng::Size(20, 10));
  eng::sdl::Offscreen off;
  off.drawScene();
  EXPECT_EQ(sdltest::designPixel(off.surface(), 360, 568).g, 200);

  eng::parts::setSource({});
  EXPECT_DOUBLE_EQ(eng::parts::progress("zone2"), 1.0) << "a pack on disk has every part";
}

TEST_F(SdlPicturesTest, ABrokenBodyBehindAGoodHeaderDrawsNothingAndIsReportedOnce) {
  // The header is a real one (80 x 60) but the data after it is cut off.
  std::string bytes = *eng::resources::readFile("images/card.png");
  FILE* f = std::fopen((content_.dir() + "/images/cut.png").c_str(), "wb");
  std::fwrite(bytes.data(), 1, 40, f);
  std::fclose(f);
  add("cut", 360, 568);
  eng::debuglog::clear();
  eng::sdl::Offscreen off;
  off.drawScene();
  off.drawScene();
  EXPECT_EQ(sdltest::designPixel(off.surface(), 360, 568).r, 0);
  int reports = 0;
  for (const auto& l : eng::debuglog::peek())
    reports += l.find("picture unreadable: images/cut.png") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST_F(SdlPicturesTest, OverBudgetTheLeastRecentlyDrawnGoAndComeBackUnchanged) {
  const size_t one = 100 * 100 * 4;  // a decoded picture; its copy on the renderer counts as one more
  TextureCache::setBudget(one + one / 2);
  auto a = add("a", 100, 100), b = add("b", 300, 100), c = add("c", 500, 100);
  eng::sdl::Offscreen off;
  b->setVisible(false);
  c->setVisible(false);
  off.drawScene();
  const auto first = pixels(off);
  EXPECT_TRUE(a->getTexture()->isLoaded());
  // b is drawn alone: a, not drawn in this frame, goes to make room.
  a->setVisible(false);
  b->setVisible(true);
  off.drawScene();
  EXPECT_FALSE(a->getTexture()->isLoaded());
  EXPECT_TRUE(b->getTexture()->isLoaded());
  EXPECT_LE(TextureCache::loadedBytes(), one + one / 2);
  // Back on screen, a is decoded again and draws as it did.
  a->setVisible(true);
  b->setVisible(false);
  const uint64_t decodes = TextureCache::decodes();
  off.drawScene();
  EXPECT_EQ(TextureCache::decodes(), decodes + 1);
  EXPECT_EQ(pixels(off), first);
  // Everything in one frame is kept, over budget or not.
  b->setVisible(true);
  c->setVisible(true);
  off.drawScene();
  EXPECT_TRUE(a->getTexture()->isLoaded() && b->getTexture()->isLoaded() && c->getTexture()->isLoaded());
}

TEST_F(SdlPicturesTest, ASceneChangeLetsGoOfWhatTheNewSceneDoesNotUse) {
  auto a = add("a", 100, 100);
  add("b", 300, 100);
  eng::sdl::Offscreen off;
  off.drawScene();
  eng::Texture* kept = a->getTexture();
  eng::Texture* dropped = Sprite::create("images/b.png")->getTexture();  // the cache's own
  ASSERT_TRUE(kept->isLoaded() && dropped->isLoaded());
  auto next = eng::Scene::create();
  next->addChild(Sprite::create("images/a.png"));
  a.reset();
  scene_.reset();
  Director::get().replaceScene(next);
  Director::get().tick(1.0 / 60);
  EXPECT_TRUE(kept->isLoaded());
  EXPECT_FALSE(dropped->isLoaded());
}

// Placements on and around every edge, turned and scaled: the culled frame must
// be the frame drawn without culling, pixel for pixel.
TEST_F(SdlPicturesTest, CullingNeverHidesAnythingEvenPartlyVisible) {
  struct Place {
    float x, y, rotation, scale;
  };
  std::vector<Place> places;
  const float xs[] = {-60, -41, -39.5f, -10, 0, 360, 719, 740, 759.5f, 761, 800};
  const float ys[] = {-50, -31, -29.5f, 0, 568, 1136, 1165.5f, 1167, 1200};
  for (float x : xs)
    for (float y : ys) places.push_back({x, y, 0, 1});
  // Turned corners reach further than the upright box; shrunk pictures less far.
  for (float r : {30.0f, 45.0f, 90.0f, 170.0f})
    for (float x : {-45.0f, -30.0f, 750.0f, 765.0f}) places.push_back({x, 568, r, 1});
  places.push_back({-22, 300, 0, 0.5f});
  places.push_back({-18, 300, 0, 0.5f});
  places.push_back({360, 1160, 0, 2.5f});
  for (const Place& p : places) {
    auto s = add("card", p.x, p.y);
    s->setRotation(p.rotation);
    s->setScale(p.scale);
    // A label beside each, its lines culled the same way.
    auto l = eng::Label::createWithSystemFont("Gold", "", 20);
    l->setPosition(p.x, p.y + 40);
    scene_->addChild(l);
  }
  eng::sdl::Offscreen culled, full;
  full.renderer().setCulling(false);
  culled.drawScene();
  full.drawScene();
  EXPECT_EQ(pixels(culled), pixels(full));
  EXPECT_EQ(full.renderer().culledQuads(), 0u);
  EXPECT_GT(culled.renderer().culledQuads(), 40u) << "the ones far outside are not drawn";
}

TEST_F(SdlPicturesTest, PicturesDrawnInTheirPartsShowExactlyWhatTheyShowWhole) {
  // A frame round a see-through field with solid bands top and bottom, half see-through sides.
  content_.picture("frame", 200, 300, [](SDL_Surface* s) {
    fill(s, 0, 0, 200, 300, 0, 0, 0, 0);
    fill(s, 0, 0, 200, 40, 200, 30, 30);
    fill(s, 0, 250, 200, 50, 30, 30, 200);
    fill(s, 0, 40, 10, 210, 30, 200, 30, 128);
    fill(s, 190, 40, 10, 210, 200, 200, 30, 128);
  });
  add("c", 360, 568);  // something under the frame's hole to see through to
  struct Place {
    float x, y, rotation, scale;
    bool flip;
    uint8_t opacity;
  } places[] = {{150, 200, 0, 1, false, 255}, {600, 900, 0, 1, false, 120}};
  for (const Place& p : places) {
    auto s = add("frame", p.x, p.y);
    s->setRotation(p.rotation);
    s->setScale(p.scale);
    s->setFlippedX(p.flip);
    s->setOpacity(p.opacity);
    add("a", p.x + 20, p.y - 30);  // an icon with see-through margins beside it
  }
  // A time bar of the frame: part of the picture, cut across its parts.
  auto bar = eng::ProgressTimer::create(Sprite::create("images/frame.png").get());
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(39);
  bar->setPosition(300, 950);
  scene_->addChild(bar);
  // On the software renderer (which draws whole pictures in the game): its turned and mirrored copies
  // round each part on its own, a GPU's triangles share their edges exactly.
  eng::sdl::Offscreen whole, inParts;
  inParts.renderer().setDrawInParts(true);
  whole.drawScene();
  inParts.drawScene();
  EXPECT_EQ(pixels(inParts), pixels(whole));
  EXPECT_FALSE(Sprite::create("images/frame.png")->getTexture()->parts().empty());
}

TEST_F(SdlPicturesTest, PicturesWhollyOffTheScreenAreNeitherDrawnNorDecoded) {
  auto page = eng::Node::create();  // a field's other page, one screen to the right
  page->setPosition(720, 0);
  scene_->addChild(page);
  auto s = Sprite::create("images/a.png");
  s->setPosition(360, 568);
  page->addChild(s);
  eng::sdl::Offscreen off;
  off.drawScene();
  EXPECT_FALSE(s->getTexture()->isLoaded());
  EXPECT_EQ(off.renderer().culledQuads(), 1u);
  page->setPosition(0, 0);  // scrolled in
  off.drawScene();
  EXPECT_TRUE(s->getTexture()->isLoaded());
  EXPECT_EQ(sdltest::designPixel(off.surface(), 360, 568).r, 'a');
}

TEST_F(SdlPicturesTest, AnUnchangedFrameIsNotDrawnAgain) {
  auto card = add("card", 200, 200);
  auto label = eng::Label::createWithSystemFont("0:30", "", 30);
  label->setPosition(400, 600);
  scene_->addChild(label);
  eng::sdl::Offscreen off;
  auto& r = off.renderer();
  bool alert = false;
  r.setSkipUnchangedFrames(true, [&] { return !alert; });
  auto frame = [&] {
    const uint64_t skipped = r.skippedFrames();
    off.drawScene();
    return r.skippedFrames() == skipped;  // true: drawn
  };
  EXPECT_TRUE(frame()) << "the first frame";
  EXPECT_FALSE(frame()) << "nothing changed";
  struct Change {
    const char* name;
    std::function<void()> apply;
  } changes[] = {
      {"moved", [&] { card->setPositionX(201); }},
      {"turned", [&] { card->setRotation(5); }},
      {"faded", [&] { card->setOpacity(200); }},
      {"tinted",
       [&] {
         card->setColor({255, 0, 0});
       }},
      {"mirrored", [&] { card->setFlippedX(true); }},
      {"new picture", [&] { card->setTexture("images/a.png"); }},
      {"hidden", [&] { card->setVisible(false); }},
      {"new text", [&] { label->setString("0:29"); }},
      {"text colour",
       [&] {
         label->setColor({0, 255, 0});
       }},
      {"outlined",
       [&] {
         label->enableOutline({0, 0, 0, 255}, 2);
       }},
      {"added", [&] { add("b", 600, 900); }},
      {"redraw asked", [&] { r.redrawNext(); }},
  };
  for (const Change& c : changes) {
    c.apply();
    EXPECT_TRUE(frame()) << c.name;
    EXPECT_FALSE(frame()) << c.name << ", then nothing";
  }
  alert = true;  // something the scene does not draw is up: every frame is drawn
  EXPECT_TRUE(frame());
  EXPECT_TRUE(frame());
  alert = false;
  EXPECT_TRUE(frame()) << "the frame without it";
  EXPECT_FALSE(frame());
  // Without the option (screenshots, tests) every frame is drawn.
  r.setSkipUnchangedFrames(false);
  EXPECT_TRUE(frame());
  EXPECT_TRUE(frame());
}

TEST_F(SdlPicturesTest, WhatMovesUnderAPixelOrOffTheScreenIsNotDrawnAgain) {
  auto card = add("card", 200, 200);  // 80 wide: its edges on whole pixels
  auto page = eng::Node::create();    // a field's other page, one screen to the right
  page->setPosition(720, 0);
  scene_->addChild(page);
  auto away = Sprite::create("images/a.png");
  away->setPosition(360, 568);
  page->addChild(away);
  // A time bar growing from its left end, half full: its right end at x 400.
  auto bar = eng::ProgressTimer::create(Sprite::create("images/card.png").get());
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(50);
  bar->setPosition(400, 700);
  scene_->addChild(bar);
  eng::sdl::Offscreen off;
  auto& r = off.renderer();
  r.setSkipUnchangedFrames(true);
  auto frame = [&] {
    const uint64_t skipped = r.skippedFrames();
    off.drawScene();
    return r.skippedFrames() == skipped;  // true: drawn
  };
  EXPECT_TRUE(frame()) << "the first frame";
  struct Step {
    const char* name;
    std::function<void()> apply;
    bool drawn;
  } steps[] = {
      {"moved a third of a pixel", [&] { card->setPositionX(200.3f); }, false},
      {"moved on past the middle of a pixel", [&] { card->setPositionX(200.7f); }, true},
      {"a bar shorter by a fifth of a pixel", [&] { bar->setPercentage(49.75f); }, false},
      {"the bar shorter by a pixel", [&] { bar->setPercentage(48.5f); }, true},
      {"moved off the screen", [&] { away->setPositionX(300); }, false},
      {"a new picture off the screen", [&] { away->setTexture("images/b.png"); }, false},
      {"scrolled into the screen", [&] { page->setPositionX(-100); }, true},
  };
  for (const Step& step : steps) {
    step.apply();
    EXPECT_EQ(frame(), step.drawn) << step.name;
  }
}

TEST_F(SdlPicturesTest, ScreenshotsAreNormalPngsOfExactlyTheFrame) {
  add("card", 100, 100);
  auto faded = add("a", 500, 800);
  faded->setOpacity(100);
  eng::sdl::Offscreen off;
  off.drawScene();
  const std::string file = content_.dir() + "/shot.png";
  std::string error;
  ASSERT_TRUE(off.savePng(file, error)) << error;
  SDL_Surface* back = sdltest::loadRgba(file);
  ASSERT_NE(back, nullptr) << IMG_GetError();
  SDL_Surface* drawn = SDL_ConvertSurfaceFormat(off.surface(), SDL_PIXELFORMAT_ABGR8888, 0);
  sdltest::Comparison c = sdltest::compare(back, drawn, 0);
  EXPECT_TRUE(c.sizeMatches);
  EXPECT_EQ(c.differing, 0);
  SDL_FreeSurface(back);
  // The screen is opaque: pixels that blending left a little see-through are
  // written opaque, their colours kept.
  fill(off.surface(), 0, 0, 4, 900, 10, 20, 30, 254);
  fill(drawn, 0, 0, 4, 900, 10, 20, 30, 255);
  ASSERT_TRUE(off.savePng(file, error)) << error;
  back = sdltest::loadRgba(file);
  ASSERT_NE(back, nullptr) << IMG_GetError();
  EXPECT_EQ(sdltest::compare(back, drawn, 0).differing, 0);
  SDL_FreeSurface(back);
  // A surface with see-through pixels keeps them.
  SDL_Surface* clear = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  fill(clear, 0, 0, 3, 2, 10, 20, 30, 0);
  fill(clear, 1, 1, 1, 1, 200, 100, 50, 128);
  ASSERT_TRUE(eng::sdl::writePng(clear, file, error)) << error;
  back = sdltest::loadRgba(file);
  ASSERT_NE(back, nullptr);
  SDL_Surface* want = SDL_ConvertSurfaceFormat(clear, SDL_PIXELFORMAT_ABGR8888, 0);
  EXPECT_EQ(sdltest::compare(back, want, 0).differing, 0);
  SDL_FreeSurface(back);
  SDL_FreeSurface(want);
  SDL_FreeSurface(clear);
  SDL_FreeSurface(drawn);
  EXPECT_FALSE(eng::sdl::writePng(off.surface(), content_.dir() + "/no-such-folder/shot.png", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos);
}

}  // namespace
