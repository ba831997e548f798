// Drawing on the SDL backend, offscreen: where sprites land under every kind of
// transform, how labels are placed and cached, pictures' GPU copies, and golden
// images of small scenes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/progress_timer.h"
#include "engine/render/sdl/offscreen.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/sprite.h"
#include "engine/text/font.h"
#include "engine/utf8.h"
#include "tests/engine/test_sdl_support.h"

namespace {

using eng::Director;
using eng::Label;
using eng::Layer;
using eng::Ref;
using eng::Scene;
using eng::Sprite;
using sdltest::designPixel;
using sdltest::fill;
using sdltest::Px;

// The "card": 80 x 60, left half red, right half blue, a white strip along the
// top and a green square in the top left corner, so that every turn and flip
// shows. "white" is a plain 40 x 40 white square.
void writeFixtures(sdltest::FixtureContent& c) {
  // Rows count down from the top here, and the order of the fills matters: the white strip
  // overwrites the top 12 rows of both halves, then the green square overwrites the strip's first
  // 12 columns.
  c.picture("card", 80, 60, [](SDL_Surface* s) {
    fill(s, 0, 0, 40, 60, 255, 0, 0);
    fill(s, 40, 0, 40, 60, 0, 0, 255);
    fill(s, 0, 0, 80, 12, 255, 255, 255);
    fill(s, 0, 0, 12, 12, 0, 255, 0);
  });
  // Plain white shows a tint or an opacity directly: over black, white at opacity 128 reads as 128
  // in all three channels.
  c.picture("white", 40, 40, [](SDL_Surface* s) { fill(s, 0, 0, 40, 40, 255, 255, 255); });
  // A bar picture: ten coloured steps from red (left) to yellow (right) in a white frame.
  c.picture("bar", 200, 40, [](SDL_Surface* s) {
    fill(s, 0, 0, 200, 40, 255, 255, 255);
    // The steps after the first start one pixel later, so column 21 stays white between step 0
    // (columns 2 to 20) and step 1 (from 22). Green climbs by 28 a step to 9 * 28 = 252, which
    // still fits a Uint8.
    for (int i = 0; i < 10; ++i) fill(s, 2 + i * 19 + (i > 0), 2, 19, 36, 255, Uint8(i * 28), 0);
  });
}

// Fixture for the drawing tests. GoogleTest builds a new object for each test, so off_ and its
// renderer's counters start afresh; the exact counts expected of textRenders() and
// pictureUploads() depend on that.
class SdlRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::debuglog::setEcho(false);
    Director::get().reset();
    // The pictures have to be on disk before a test makes a sprite of them.
    writeFixtures(content_);
    scene_ = Scene::create();
    layer_ = Layer::create();
    scene_->addChild(layer_);
    // drawScene() is given no scene, so what a test wants drawn has to hang under the one the
    // Director runs.
    Director::get().runWithScene(scene_);
  }
  void TearDown() override {
    Director::get().reset();
    eng::debuglog::clear();
  }
  // Places a picture by its anchor, the centre by default: add("card", 100, 100) covers x 60..140
  // and y 70..130. A name without a file still gives a sprite, which draws nothing. The layer
  // holds the sprite as well, so callers may drop the returned Ref or use it for further settings.
  Ref<Sprite> add(const std::string& image, float x, float y, eng::Vec2 anchor = {0.5f, 0.5f}) {
    auto s = Sprite::create("images/" + image + ".png");
    s->setAnchorPoint(anchor);
    s->setPosition(x, y);
    layer_->addChild(s);
    return s;
  }
  // Draws the running scene as it is now. The surface stays with off_: callers read it before the
  // next draw and do not free it.
  SDL_Surface* draw() {
    off_.drawScene();
    return off_.surface();
  }

  sdltest::FixtureContent content_{"sdl-render"};
  Ref<Scene> scene_;
  Ref<Layer> layer_;
  eng::sdl::Offscreen off_;
};

// Compares each colour channel on its own, the bounds included, and leaves alpha out: a wanted 128
// accepts 116 to 140.
bool near(Px p, Px want, int tol = 12) {
  return std::abs(p.r - want.r) <= tol && std::abs(p.g - want.g) <= tol && std::abs(p.b - want.b) <= tol;
}

constexpr Px kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255}, kGreen{0, 255, 0, 255},
    kBlack{0, 0, 0, 255}, kGrey{128, 128, 128, 255};

// Each case sets one sprite up and names design points with the colour expected there.
struct Probe {
  // Design coordinates: the origin is at the bottom left and y grows upwards, unlike the rows of a
  // surface.
  float x, y;
  Px want;
};
struct SpriteCase {
  const char* name;
  // Takes the base fixture because SdlSpritePlacement is declared further down; the lambdas cast
  // back to it, which holds because the test passes its own *this. The layer comes separately
  // since layer_ is protected.
  std::function<void(SdlRenderTest&, Layer*)> build;
  std::vector<Probe> probes;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const SpriteCase& c, std::ostream* os) {
  *os << '"' << c.name << '"';
}

// Adds the case parameter to the drawing fixture. The using-declaration makes the protected add()
// public, so that the lambdas in the case list, which are not members, can call it.
class SdlSpritePlacement : public SdlRenderTest, public ::testing::WithParamInterface<SpriteCase> {
 public:
  using SdlRenderTest::add;
};

// One build and one draw serve all the probes of a case. The checks are EXPECTs, so a wrong
// transform reports each point it gets wrong, and the pattern of those tells a flip from a turn.
TEST_P(SdlSpritePlacement, ColoursLandWhereTheTransformPutsThem) {
  const SpriteCase& c = GetParam();
  c.build(*this, layer_.get());
  SDL_Surface* s = draw();
  for (const Probe& p : c.probes) {
    Px got = designPixel(s, p.x, p.y);
    EXPECT_TRUE(near(got, p.want)) << c.name << " at (" << p.x << ", " << p.y << "): got " << got.r << "," << got.g
                                   << "," << got.b << " want " << p.want.r << "," << p.want.g << "," << p.want.b;
  }
}

// Card at (100, 100) anchored bottom left covers x 100..180, y 100..160; its top is y 148..160.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlSpritePlacement,
    ::testing::Values(
        SpriteCase{"plain, origin bottom left and y up",
                   [](SdlRenderTest& t, Layer*) { static_cast<SdlSpritePlacement&>(t).add("card", 100, 100, {0, 0}); },
                   {{110, 120, kRed}, {170, 120, kBlue}, {150, 155, kWhite}, {104, 156, kGreen},
                    {98, 120, kBlack}, {182, 120, kBlack}, {150, 98, kBlack}, {150, 162, kBlack}}},
        SpriteCase{"rotated 90 degrees clockwise about its centre",
                   [](SdlRenderTest& t, Layer*) {
                     // A quarter turn clockwise takes a point (x, y) from the centre to (y, -x),
                     // so the card now covers x 330..390 and y 528..608. The probe (350, 588) lies
                     // at (-10, 20) and comes from (-20, -10), in the red half.
                     static_cast<SdlSpritePlacement&>(t).add("card", 360, 568)->setRotation(90);
                   },
                   // Left (red) turns to the top, the top strip to the right, the green corner to top right.
                   {{350, 588, kRed}, {350, 548, kBlue}, {385, 560, kWhite}, {385, 602, kGreen},
                    {360, 612, kBlack}, {395, 568, kBlack}}},
        SpriteCase{"rotated 180 degrees",
                   [](SdlRenderTest& t, Layer*) {
                     // Both signs change: (395, 541) lies at (35, -27) from the centre and comes
                     // from (-35, 27), inside the green corner.
                     static_cast<SdlSpritePlacement&>(t).add("card", 360, 568)->setRotation(180);
                   },
                   {{340, 578, kBlue}, {380, 578, kRed}, {360, 543, kWhite}, {395, 541, kGreen}}},
        SpriteCase{"rotated 90 degrees counter-clockwise",
                   [](SdlRenderTest& t, Layer*) {
                     // The opposite turn takes (x, y) to (-y, x), so the strip ends up on the
                     // left: (335, 576) comes from (8, 25), which is in the white.
                     static_cast<SdlSpritePlacement&>(t).add("card", 360, 568)->setRotation(-90);
                   },
                   {{370, 548, kRed}, {370, 588, kBlue}, {335, 576, kWhite}, {335, 534, kGreen}}},
        SpriteCase{"flipped and rotated 90 degrees",
                   [](SdlRenderTest& t, Layer*) {
                     auto s = static_cast<SdlSpritePlacement&>(t).add("card", 360, 568);
                     s->setRotation(90);
                     // The mirroring happens in the picture's own space, before the turn, though
                     // it is set after it. (350, 588) comes from (-20, -10), which mirrored shows
                     // blue; mirroring the turned card on the screen instead would leave red
                     // there.
                     s->setFlippedX(true);
                   },
                   {{350, 588, kBlue}, {350, 548, kRed}, {385, 576, kWhite}, {385, 534, kGreen}}},
        SpriteCase{"rotated 30 degrees",
                   [](SdlRenderTest& t, Layer*) {
                     // The probes are the card points (-20, -10), (20, -10), (0, 24) and (-34, 24)
                     // from the centre, put through the formula below; the first comes to about
                     // (337.7, 569.3).
                     static_cast<SdlSpritePlacement&>(t).add("card", 360, 568)->setRotation(30);
                   },
                   // Node point (x, y) from the centre lands at (x cos + y sin, -x sin + y cos).
                   {{360 - 20 * 0.866f - 10 * 0.5f, 568 + 20 * 0.5f - 10 * 0.866f, kRed},
                    {360 + 20 * 0.866f - 10 * 0.5f, 568 - 20 * 0.5f - 10 * 0.866f, kBlue},
                    {360 + 24 * 0.5f, 568 + 24 * 0.866f, kWhite},
                    {360 - 34 * 0.866f + 24 * 0.5f, 568 + 34 * 0.5f + 24 * 0.866f, kGreen}}},
        SpriteCase{"flipped horizontally",
                   [](SdlRenderTest& t, Layer*) {
                     // The card mirrors about its own middle and not about its anchor, so it still
                     // covers x 100..180. The probe at x 176 shows column 4 of the picture, in the
                     // green corner.
                     static_cast<SdlSpritePlacement&>(t).add("card", 100, 100, {0, 0})->setFlippedX(true);
                   },
                   {{110, 120, kBlue}, {170, 120, kRed}, {176, 156, kGreen}, {104, 156, kWhite}}},
        SpriteCase{"half transparent",
                   [](SdlRenderTest& t, Layer*) {
                     static_cast<SdlSpritePlacement&>(t).add("white", 500, 100, {0, 0})->setOpacity(128);
                   },
                   {{520, 120, kGrey}}},
        SpriteCase{"opacity cascades from the parent",
                   [](SdlRenderTest&, Layer* layer) {
                     auto parent = eng::Node::create();
                     // The sprite's own opacity is left alone, so the grey can only come from the
                     // parent's.
                     parent->setOpacity(128);
                     auto s = Sprite::create("images/white.png");
                     s->setAnchorPoint({0, 0});
                     s->setPosition(500, 300);
                     parent->addChild(s);
                     layer->addChild(parent);
                   },
                   {{520, 320, kGrey}}},
        SpriteCase{"colour tint",
                   [](SdlRenderTest& t, Layer*) {
                     // A tint multiplies the picture's channels: white times (0, 255, 0) leaves
                     // pure green.
                     static_cast<SdlSpritePlacement&>(t).add("white", 500, 500, {0, 0})->setColor({0, 255, 0});
                   },
                   {{520, 520, kGreen}}},
        SpriteCase{"non-uniform scale",
                   [](SdlRenderTest& t, Layer*) {
                     // The 40 x 40 square becomes 80 x 20 from its bottom left corner: x 100..180,
                     // y 400..420. One black probe lies just above it, the other just to its
                     // right.
                     static_cast<SdlSpritePlacement&>(t).add("white", 100, 400, {0, 0})->setScale(2, 0.5f);
                   },
                   {{175, 415, kWhite}, {105, 405, kWhite}, {175, 425, kBlack}, {185, 410, kBlack}}},
        SpriteCase{"scaled child of a turned parent",
                   [](SdlRenderTest&, Layer* layer) {
                     // Parent turned 90 degrees at (300, 800): the child's +x runs down the screen.
                     auto parent = eng::Node::create();
                     parent->setPosition(300, 800);
                     parent->setRotation(90);
                     auto s = Sprite::create("images/white.png");
                     s->setAnchorPoint({0, 0});
                     s->setScale(2, 0.5f);  // 80 along the parent's x, 20 along its y
                     // A child point (x, y) lands at (300 + y, 800 - x), so the square covers x
                     // 300..320 and y 720..800. The probes at y 725 and 715 straddle its far end.
                     parent->addChild(s);
                     layer->addChild(parent);
                   },
                   {{310, 790, kWhite}, {310, 725, kWhite}, {310, 715, kBlack}, {325, 790, kBlack}}},
        SpriteCase{"part of a picture, quarter-turned",
                   [](SdlRenderTest&, Layer* layer) {
                     // 37 % of the card from the left: 29.6 pixels, not a whole number.
                     auto bar = eng::ProgressTimer::create(Sprite::create("images/card.png"));
                     bar->setMidpoint({0, 0.5f});
                     bar->setBarChangeRate({1, 0});
                     // The visible part ends 10.4 left of the card's centre, which the turn puts
                     // at y 578.4. The probes at y 570 and 560 would be red and blue on the whole
                     // card, so black there shows that the rest is cut off.
                     bar->setPercentage(37);
                     bar->setPosition(360, 568);
                     bar->setRotation(90);
                     layer->addChild(bar);
                   },
                   {{350, 595, kRed}, {385, 602, kGreen}, {385, 585, kWhite}, {350, 570, kBlack},
                    {350, 560, kBlack}}},
        SpriteCase{"mirrored by a negative scale",
                   [](SdlRenderTest& t, Layer*) {
                     // The scale works about the anchor, here the centre, so the card stays on x
                     // 100..180 with its halves swapped.
                     static_cast<SdlSpritePlacement&>(t).add("card", 140, 700)->setScaleX(-1);
                   },
                   {{110, 690, kBlue}, {170, 690, kRed}}}),
    [](const ::testing::TestParamInfo<SpriteCase>& i) { return "case" + std::to_string(i.index); });

TEST_F(SdlRenderTest, TintAndOpacityOfOneDrawDoNotLeakIntoTheNextOfTheSamePicture) {
  // Copies and triangles take different paths through SDL; neither may keep the other's colour.
  auto faded = add("white", 100, 100, {0, 0});
  // SDL keeps a texture's colour and alpha modulation until they are set again, so what this first
  // draw needs would show on the two white sprites after it. On black it gives 255 * 100 / 255 =
  // 100 of red.
  faded->setOpacity(100);
  faded->setColor({255, 0, 0});
  auto parent = eng::Node::create();
  parent->setPosition(400, 300);
  parent->setRotation(30);
  layer_->addChild(parent);
  auto sheared = Sprite::create("images/white.png");
  sheared->setScale(3, 1);
  // Together with the parent's 30 degrees this makes a turn of -15, no multiple of 90. The
  // sprite's centre sits on the parent's origin, (400, 300), where it is probed.
  sheared->setRotation(-45);
  parent->addChild(sheared);
  auto plain = add("white", 100, 500, {0, 0});
  SDL_Surface* s = draw();
  EXPECT_TRUE(near(designPixel(s, 400, 300), kWhite));
  EXPECT_TRUE(near(designPixel(s, 120, 520), kWhite));
  EXPECT_TRUE(near(designPixel(s, 120, 120), {100, 0, 0, 255}));
}

TEST_F(SdlRenderTest, HigherZIsDrawnOnTopAndHiddenNodesNotAtAll) {
  auto red = add("card", 100, 100, {0, 0});
  auto top = add("white", 110, 110, {0, 0});
  top->setColor({0, 255, 0});
  // The card was added first and would lie underneath; the higher z alone brings it to the top. At
  // (115, 115) its red half and the tinted square overlap.
  red->setLocalZOrder(2);
  SDL_Surface* s = draw();
  EXPECT_TRUE(near(designPixel(s, 115, 115), kRed));
  red->setVisible(false);
  s = draw();
  EXPECT_TRUE(near(designPixel(s, 115, 115), kGreen));
}

// The smallest design rectangle holding every pixel that is not black.
struct Ink {
  // The bounds start inside out so that the first counted pixel sets all four. Without any ink
  // they stay that way and mean nothing, which is why tests check count before they use them.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  long count = 0;
};
// Scans the whole surface for pixels that pass the predicate. The default passes over near-black
// ones, channel sum 60 or less, so faint antialiased edges do not widen the box; tests give their
// own to look for one colour. It takes one surface pixel as one design unit.
Ink inkOf(
    SDL_Surface* s, std::function<bool(Px)> counts = [](Px p) { return p.r + p.g + p.b > 60; }) {
  Ink k;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (counts(sdltest::pixel(s, x, y))) {
        // A surface row turns into design y by counting down from the top. A pixel covers a whole
        // unit, hence the + 1 and - 1 below: with a height of 1136, row 0 spans y 1135 to 1136.
        float dx = float(x), dy = Director::get().designSize().height - float(y);
        k.minX = std::min(k.minX, dx);
        k.maxX = std::max(k.maxX, dx + 1);
        k.minY = std::min(k.minY, dy - 1);
        k.maxY = std::max(k.maxY, dy);
        ++k.count;
      }
  return k;
}

struct AlignCase {
  eng::HAlign h;
  eng::VAlign v;
};

TEST_F(SdlRenderTest, LabelLinesSitInsideTheirBoxAsAligned) {
  // A 500 x 300 box at (110, 400)..(610, 700); two short lines leave room on every side.
  const float left = 110, bottom = 400, w = 500, h = 300;
  // Three pairs cover each horizontal and each vertical alignment once; the two axes are judged
  // separately below.
  for (AlignCase c :
       {AlignCase{eng::HAlign::Left, eng::VAlign::Top}, AlignCase{eng::HAlign::Center, eng::VAlign::Center},
        AlignCase{eng::HAlign::Right, eng::VAlign::Bottom}}) {
    SCOPED_TRACE(testing::Message() << "halign " << int(c.h) << " valign " << int(c.v));
    // The label of the round before has to go, or its ink would be measured too.
    layer_->removeAllChildren();
    auto label = Label::createWithSystemFont("Größe 大小\n크기", "", 40, {w, h}, c.h, c.v);
    label->setString("Größe 大小\n크기");
    label->setAnchorPoint({0, 0});
    label->setPosition(left, bottom);
    layer_->addChild(label);
    Ink ink = inkOf(draw());
    // Has to stop the test: with no ink the inverted bounds would pass the four box checks that
    // follow.
    ASSERT_GT(ink.count, 200);
    EXPECT_GE(ink.minX, left);
    EXPECT_LE(ink.maxX, left + w);
    EXPECT_GE(ink.minY, bottom);
    EXPECT_LE(ink.maxY, bottom + h);
    // Vertical slack is measured in line heights because glyphs do not fill their line; sideways a
    // fixed 8 units allows for the space a font leaves beside a letter.
    const float lh = label->lineHeight();
    if (c.h == eng::HAlign::Left) {
      EXPECT_LT(ink.minX - left, 8);
    }
    if (c.h == eng::HAlign::Right) {
      EXPECT_LT(left + w - ink.maxX, 8);
    }
    if (c.h == eng::HAlign::Center) {
      EXPECT_NEAR((ink.minX + ink.maxX) / 2, left + w / 2, 8);
    }
    if (c.v == eng::VAlign::Top) {
      EXPECT_LT(bottom + h - ink.maxY, lh / 2);
    }
    if (c.v == eng::VAlign::Bottom) {
      EXPECT_LT(ink.minY - bottom, lh / 2);
    }
    if (c.v == eng::VAlign::Center) {
      EXPECT_NEAR((ink.minY + ink.maxY) / 2, bottom + h / 2, lh / 3);
    }
  }
}

// Digits have no descenders: centred by the font's line box they would sit low
// on their plate. Centred labels are centred by their glyphs, and the ink box a
// label reports is where its glyphs land.
TEST_F(SdlRenderTest, CentredLabelsAreCentredByTheirGlyphs) {
  struct Case {
    const char* text;
    eng::Size box;
    int outline;
  };
  // With and without a fixed box, with and without an outline: an empty size leaves the label to
  // take its size from the text.
  for (const Case& c :
       {Case{"001/100", {300, 120}, 0}, Case{"0:00", {}, 0}, Case{"12345", {}, 3}, Case{"金幣 30", {260, 90}, 2}}) {
    SCOPED_TRACE(c.text);
    layer_->removeAllChildren();
    auto label = Label::createWithSystemFont(c.text, "", 44, c.box, eng::HAlign::Center, eng::VAlign::Center);
    if (c.outline) label->enableOutline({200, 200, 200, 255}, c.outline);
    label->setPosition(360, 568);
    layer_->addChild(label);
    Ink ink = inkOf(draw());
    ASSERT_GT(ink.count, 100);
    // Height is the point of this test and has the tighter limit; sideways the glyphs' own side
    // spacing may shift the ink a little more.
    EXPECT_NEAR((ink.minY + ink.maxY) / 2, 568, 1.5);
    EXPECT_NEAR((ink.minX + ink.maxX) / 2, 360, 3);
    const eng::Rect box = label->inkBox();
    // inkBox() counts from the label's bottom left corner, so half the content size comes off the
    // centred position: a 300 x 120 box at (360, 568) starts at (210, 508).
    const eng::Vec2 origin(360 - label->getContentSize().width / 2, 568 - label->getContentSize().height / 2);
    EXPECT_NEAR(origin.y + box.minY(), ink.minY, 2);
    EXPECT_NEAR(origin.y + box.maxY(), ink.maxY, 2);
    // Sideways the reported box only has to contain the ink, while above it has to match top and
    // bottom within 2.
    EXPECT_LE(origin.x + box.minX(), ink.minX + 1);
    EXPECT_GE(origin.x + box.maxX(), ink.maxX - 1);
  }
}

TEST_F(SdlRenderTest, LabelOutlineIsDrawnUnderTheFill) {
  auto label = Label::createWithSystemFont("怪盜 보물 Größe", "", 48);
  label->setPosition(360, 568);
  label->setColor({255, 255, 255});
  layer_->addChild(label);
  // Both predicates are strict enough to leave out the blended pixels where outline and fill meet,
  // so those count as neither.
  auto isRed = [](Px p) { return p.r > 200 && p.g < 60 && p.b < 60; };
  auto isWhite = [](Px p) { return p.r > 230 && p.g > 230 && p.b > 230; };
  EXPECT_EQ(inkOf(draw(), isRed).count, 0);
  // Measured before the outline is switched on, as the yardstick for how much of the fill must
  // survive.
  long plainWhite = inkOf(draw(), isWhite).count;
  label->enableOutline({255, 0, 0, 255}, 3);
  SDL_Surface* s = draw();
  Ink red = inkOf(s, isRed), white = inkOf(s, isWhite);
  EXPECT_GT(red.count, 1000);
  // The fill stays on top: about as much white as without the outline.
  EXPECT_GT(white.count, plainWhite * 8 / 10);
  // The outline reaches past the fill on every side, within the label's box.
  Ink all = inkOf(s);
  eng::Rect box = label->getWorldBoundingBox();
  EXPECT_GE(all.minX, box.minX() - 1);
  EXPECT_LE(all.maxX, box.maxX() + 1);
  EXPECT_GE(all.minY, box.minY() - 1);
  EXPECT_LE(all.maxY, box.maxY() + 1);
  // Red showing further left and right than white means the outline surrounds the fill and is not
  // merely shifted to one side.
  EXPECT_LT(red.minX, white.minX);
  EXPECT_GT(red.maxX, white.maxX);
}

TEST_F(SdlRenderTest, LabelOpacityAndColourApply) {
  auto label = Label::createWithSystemFont("■■■", "", 60);
  label->setPosition(360, 568);
  label->setColor({0, 255, 0});
  label->setOpacity(128);
  layer_->addChild(label);
  Ink ink = inkOf(draw());
  ASSERT_GT(ink.count, 500);
  // The middle of three solid blocks falls inside the second one, away from antialiased edges.
  // Green at opacity 128 over black gives 128.
  Px mid = designPixel(off_.surface(), (ink.minX + ink.maxX) / 2, (ink.minY + ink.maxY) / 2);
  EXPECT_TRUE(near(mid, {0, 128, 0, 255})) << mid.r << "," << mid.g << "," << mid.b;
}

TEST_F(SdlRenderTest, RenderedTextIsCachedByWhatChangesItsPixels) {
  auto& r = off_.renderer();
  auto label = Label::createWithSystemFont("Stage 1\n第1關", "", 32);
  label->setString("Stage 1\n第1關");
  label->setPosition(360, 568);
  layer_->addChild(label);
  auto second = Label::createWithSystemFont("Stage 1", "", 32);
  second->setPosition(360, 300);
  layer_->addChild(second);  // same text, font, size and colour as the first line: shared
  draw();
  draw();
  draw();
  // Text is rendered line by line: three draws of three lines need two renders, since both labels
  // share "Stage 1".
  EXPECT_EQ(r.textRenders(), 2u);
  label->setColor({255, 0, 0});
  draw();
  // Both lines of the first label are rendered again in red, making 4. The second label is still
  // white and goes on using the earlier render.
  EXPECT_EQ(r.textRenders(), 4u);
  label->enableOutline({0, 0, 0, 255}, 2);
  draw();
  // An outline is part of the pixels too, so the same two lines are rendered once more.
  EXPECT_EQ(r.textRenders(), 6u);
  second->setString("Stage 2");
  draw();
  // One changed line costs one render; the first label's two lines come from the cache.
  EXPECT_EQ(r.textRenders(), 7u);
}

TEST_F(SdlRenderTest, TextCacheStaysBounded) {
  auto& r = off_.renderer();
  auto label = Label::createWithSystemFont("", "", 24);
  label->setPosition(360, 568);
  layer_->addChild(label);
  // One hundred distinct texts more than the cache has room for, so the oldest must have been let
  // go by the end.
  const size_t n = eng::sdl::SdlRenderer::kTextCacheEntries + 100;
  for (size_t i = 0; i < n; ++i) {
    label->setString("0:" + std::to_string(i));
    draw();
  }
  // Each text differs from the others and is rendered exactly once, so the count equals the number
  // of texts.
  EXPECT_EQ(r.textRenders(), n);
  EXPECT_EQ(r.textCacheSize(), eng::sdl::SdlRenderer::kTextCacheEntries);
  EXPECT_LE(r.textCacheBytes(), eng::sdl::SdlRenderer::kTextCacheBytes);
  // The most recent texts are still there.
  label->setString("0:" + std::to_string(n - 1));
  draw();
  // The count has not moved, so this last text came from the cache.
  EXPECT_EQ(r.textRenders(), n);
}

TEST_F(SdlRenderTest, EachPictureIsCopiedOncePerRenderer) {
  add("card", 100, 100);
  add("card", 300, 100);
  add("white", 500, 100);
  draw();
  draw();
  // Three sprites use two pictures, and the second frame uploads nothing more.
  EXPECT_EQ(off_.renderer().pictureUploads(), 2u);
  // A second renderer gets copies of its own, and the first one going away
  // leaves the pictures drawable (and freeable) by the second.
  auto other = std::make_unique<eng::sdl::Offscreen>();
  other->drawScene();
  EXPECT_EQ(other->renderer().pictureUploads(), 2u);
  other.reset();
  auto third = std::make_unique<eng::sdl::Offscreen>();
  third->drawScene();
  EXPECT_TRUE(near(designPixel(third->surface(), 310, 90), kBlue));
  // The order matters: the sprites go first, then the Director's scene, and then the cache gives
  // up the pictures. The closing draw has no expectation of its own; it has to get through with no
  // scene and with pictures the renderer once copied already gone.
  layer_->removeAllChildren();
  Director::get().reset();
  eng::TextureCache::clear();  // pictures die while the third renderer lives
  third->drawScene();
}

TEST_F(SdlRenderTest, MissingPicturesAndEmptyLabelsDrawNothing) {
  add("nothing-here", 100, 100);
  auto label = Label::createWithSystemFont("", "", 30);
  label->setPosition(360, 568);
  layer_->addChild(label);
  auto noFont = Label::createWithTTF("Gold", "fonts/not-there.ttf", 30);
  noFont->setPosition(360, 300);
  layer_->addChild(noFont);
  // Covers all three at once: a picture without a file, a label without text, and a label whose
  // font does not exist.
  EXPECT_EQ(inkOf(draw()).count, 0);
  draw();
  // The text that cannot be drawn is remembered as such, not tried again every frame.
  EXPECT_EQ(off_.renderer().textRenders(), 0u);
  // The one entry is the failed "Gold"; the empty label makes none, and a failure does not count
  // as a render.
  EXPECT_EQ(off_.renderer().textCacheSize(), 1u);
}

TEST_F(SdlRenderTest, ADamagedFaceOfHugeGlyphsDrawsNothingInsteadOfGigabytes) {
  // Faces the font fuzzer made: at size 16 one sets a line 21,915 x 7,310 pixels
  // (640 MB), the other claims a negative height and glyphs 224 pixels wide.
  namespace fs = std::filesystem;
  // Copied below the resource root because renderText() is given paths relative to it, such as
  // "fonts/tall-lines.ttf".
  const fs::path fonts = fs::path(eng::resources::root()) / "fonts";
  fs::create_directories(fonts);
  for (const char* f : {"tall-lines.ttf", "wide-glyphs.ttf", "ARLRDBD_0.TTF"})
    fs::copy_file(fs::path(SILKHAND_SOURCE_DIR) / "fuzz/corpus/font" / f, fonts / f,
                  fs::copy_options::overwrite_existing);
  // Starts the log empty so that the count below holds just these attempts: two faces times two
  // outlines make four lines.
  eng::debuglog::clear();
  for (const char* f : {"fonts/tall-lines.ttf", "fonts/wide-glyphs.ttf"})
    for (int outline : {0, 2}) {
      SCOPED_TRACE(::testing::Message() << f << " outline " << outline);
      EXPECT_EQ(eng::sdl::renderText("Silkhand 金幣 コイン", f, 16, {255, 255, 255}, {0, 0, 0, 255}, outline), nullptr);
    }
  int lines = 0;
  for (const auto& l : eng::debuglog::peek()) lines += l.find("text not drawable") != std::string::npos;
  EXPECT_EQ(lines, 4);
  // The undamaged face they were made from sets the same line.
  SDL_Surface* s =
      eng::sdl::renderText("Silkhand 金幣 コイン", "fonts/ARLRDBD_0.TTF", 16, {255, 255, 255}, {0, 0, 0, 255}, 2);
  // Shows that it is the damaged faces that are refused and not this text or size.
  ASSERT_NE(s, nullptr);
  EXPECT_LT(s->h, 40);
  // renderText() hands its surface to the caller, who frees it.
  SDL_FreeSurface(s);
  // 160 is exactly four times the size 40 and still passes, so the height limit is inclusive.
  EXPECT_TRUE(eng::sdl::textFits(4000, 160, 40, 0));
  EXPECT_FALSE(eng::sdl::textFits(4000, 180, 40, 0));   // taller than four times the size
  // 150 is within the height limit, but 30,000 * 150 = 4,500,000 pixels exceed the 4,194,304
  // allowed.
  EXPECT_FALSE(eng::sdl::textFits(30000, 150, 40, 0));  // over 2048 x 2048 pixels in all
}

// --- Golden images

struct SpriteSceneOptions {
  // These defaults are the scene stored as the golden image "sprites"; a change to any of them
  // calls for a new golden. The fault test departs from them one field at a time.
  bool flip = true;
  float turn = 30;
  uint8_t halfOpacity = 128;
};

// Shared by the golden test and the fault test, so that both judge the same scene. Nodes are drawn
// in the order they are added, which is why the backdrop comes first.
void buildSpriteScene(SdlRenderTest& t, Layer* layer, SpriteSceneOptions o = {}) {
  auto& self = static_cast<SdlSpritePlacement&>(t);
  auto backdrop = self.add("white", 360, 568);
  // 40 x 40 becomes 480 x 800, covering x 120..600 and y 168..968; the rest of the screen stays
  // black.
  backdrop->setScale(12, 20);
  backdrop->setColor({40, 60, 90});
  self.add("card", 200, 900)->setRotation(o.turn);
  self.add("card", 520, 900)->setFlippedX(o.flip);
  auto faded = self.add("card", 360, 600);
  faded->setRotation(-15);
  faded->setOpacity(o.halfOpacity);
  auto sheared = eng::Node::create();
  sheared->setPosition(200, 300);
  sheared->setRotation(45);
  auto child = Sprite::create("images/card.png");
  child->setScale(1.5f, 0.75f);
  // With the parent's 45 degrees the card is turned by 25 in all, after being stretched to 120 x
  // 45.
  child->setRotation(-20);
  sheared->addChild(child);
  layer->addChild(sheared);
  self.add("card", 520, 300)->setScale(1.2f);
  // Lies partly over the scaled card and partly over the backdrop, so its see-through tint blends
  // with both.
  auto tint = self.add("white", 540, 320);
  tint->setColor({255, 160, 0});
  tint->setOpacity(160);
  tint->setRotation(10);
}

void buildLabelScene(Layer* layer) {
  auto backdrop = Sprite::create("images/white.png");
  backdrop->setPosition(360, 568);
  // Makes a grey field of 680 x 1040, against which black outlines show as well as bright ones.
  backdrop->setScale(17, 26);
  backdrop->setColor({90, 90, 90});
  layer->addChild(backdrop);
  auto zh = Label::createWithSystemFont("怪盜與失落的寶石", "", 48);
  zh->setPosition(360, 900);
  zh->enableOutline({200, 0, 0, 255}, 3);
  layer->addChild(zh);
  auto ko = Label::createWithSystemFont("숨겨진 보물을 찾아라", "", 44);
  ko->setPosition(360, 740);
  ko->setColor({255, 230, 0});
  ko->enableOutline({0, 40, 160, 255}, 2);
  layer->addChild(ko);
  // The one label here with a fixed box: the sentence has to wrap within 560 units, and its lines
  // are centred both ways.
  auto de = Label::createWithSystemFont("Größere Schätze warten hinter der nächsten Tür", "", 40, {560, 160},
                                        eng::HAlign::Center, eng::VAlign::Center);
  de->setPosition(360, 500);
  de->setColor({160, 255, 160});
  de->enableOutline({0, 0, 0, 255}, 2);
  layer->addChild(de);
  auto turned = Label::createWithSystemFont("Zeit: 0:39", "", 36);
  turned->setPosition(360, 260);
  turned->setRotation(-12);
  turned->enableOutline({0, 0, 0, 255}, 2);
  layer->addChild(turned);
}

// Adds a bar that shows a share of the "bar" picture. The midpoint is the point of the picture it
// grows from and the rate says along which axis. The layer keeps the bar alive, so the returned
// pointer is good for as long as the bar stays there.
eng::ProgressTimer* addBar(Layer* layer, float x, float y, eng::Vec2 midpoint, eng::Vec2 rate, float percent) {
  auto bar = eng::ProgressTimer::create(Sprite::create("images/bar.png"));
  bar->setMidpoint(midpoint);
  bar->setBarChangeRate(rate);
  bar->setPercentage(percent);
  bar->setPosition(x, y);
  bar->setScale(2);
  layer->addChild(bar);
  return bar.get();
}

TEST_F(SdlRenderTest, ProgressBarAt39PercentShowsThatShareOfItsPicture) {
  // 400 x 80 on screen, filling from the left: 39 % is 156 units wide.
  addBar(layer_.get(), 360, 568, {0, 0.5f}, {1, 0}, 39);
  Ink ink = inkOf(draw());
  // The left edge is 360 - 400 / 2 = 160 and has to stay put, as the bar grows from there.
  EXPECT_NEAR(ink.minX, 160, 1);
  EXPECT_NEAR(ink.maxX, 160 + 156, 1.5);
  EXPECT_NEAR(ink.minY, 528, 1);
  EXPECT_NEAR(ink.maxY, 608, 1);
  // 10 units in is column 5 of the picture at scale 2, within the first, pure red step.
  EXPECT_TRUE(near(designPixel(off_.surface(), 170, 568), kRed));
}

TEST_F(SdlRenderTest, GoldenProgressBarsAt39Percent) {
  auto backdrop = add("white", 360, 568);
  backdrop->setScale(17, 27);
  backdrop->setColor({30, 40, 60});
  addBar(layer_.get(), 360, 1000, {0, 0.5f}, {1, 0}, 39);                            // from the left
  addBar(layer_.get(), 360, 860, {1, 0.5f}, {1, 0}, 39);                             // from the right
  addBar(layer_.get(), 360, 720, {0.5f, 0.5f}, {1, 0}, 39);                          // from the middle out
  // The full width shows and the height is cut, at 80 * 0.39 = 31.2 units, which is not a whole
  // pixel.
  addBar(layer_.get(), 360, 580, {0, 0}, {0, 1}, 39);                                // from the bottom
  addBar(layer_.get(), 360, 440, {0, 0.5f}, {1, 0}, 39)->setReverseDirection(true);  // emptying
  addBar(layer_.get(), 360, 250, {0, 0.5f}, {1, 0}, 39)->setRotation(-20);           // turned
  auto flipped = addBar(layer_.get(), 360, 100, {0, 0.5f}, {1, 0}, 39);
  // Mirrors the picture within the bar and not the bar itself, so the filling direction and the
  // flip meet in one drawing.
  flipped->getSprite()->setFlippedX(true);
  sdltest::expectMatchesGolden(draw(), "progress");
}

TEST_F(SdlRenderTest, GoldenSprites) {
  buildSpriteScene(*this, layer_.get());
  sdltest::expectMatchesGolden(draw(), "sprites");
}

TEST_F(SdlRenderTest, GoldenOutlinedLabelsInChineseKoreanAndGerman) {
  buildLabelScene(layer_.get());
  sdltest::expectMatchesGolden(draw(), "labels");
}

// The tolerance must not hide a real fault: each of these scenes is wrong in one way.
TEST_F(SdlRenderTest, GoldenComparisonCatchesSmallFaults) {
  if (sdltest::updatingGoldens()) GTEST_SKIP() << "goldens are being rewritten";
  SDL_Surface* golden = sdltest::loadRgba(sdltest::goldenPath("sprites"));
  ASSERT_NE(golden, nullptr);
  // Each set is wrong in one field: the flip missing, 36 degrees for 30, opacity 200 for 128.
  for (SpriteSceneOptions o :
       {SpriteSceneOptions{false, 30, 128}, SpriteSceneOptions{true, 36, 128}, SpriteSceneOptions{true, 30, 200}}) {
    layer_->removeAllChildren();
    buildSpriteScene(*this, layer_.get(), o);
    // Brought to a known RGBA format for the comparison with the loaded golden. This copy is the
    // test's own to free, unlike the surface draw() returns.
    SDL_Surface* mine = SDL_ConvertSurfaceFormat(draw(), SDL_PIXELFORMAT_ABGR8888, 0);
    sdltest::Comparison c = sdltest::compare(mine, golden, sdltest::kChannelTolerance);
    // The reverse of a golden check: more pixels must differ than the allowed share, or the
    // tolerance would let this fault through.
    EXPECT_GT(double(c.differing), sdltest::kDifferingShare * double(c.total))
        << "flip " << o.flip << " turn " << o.turn << " opacity " << int(o.halfOpacity);
    SDL_FreeSurface(mine);
  }
  SDL_FreeSurface(golden);
}

}  // namespace

// The note beside the game breaks where labels may: a Japanese word keeps its
// kana ending, Korean breaks between words, Latin text at spaces. Each letter is
// measured 10 wide, so the width bounds a line's letters.
TEST(SurroundNoteTest, LinesBreakWhereLabelsMay) {
  // Counts decoded characters and not bytes, since a kana or a Hangul syllable takes three bytes
  // in UTF-8. Spaces count as well.
  const auto width = [](const std::string& s) { return int(eng::utf8::decode(s).size()) * 10; };
  const struct {
    eng::HanForms forms;
    std::string text;
    // A line may fill the width exactly: the first case's first line has 12 letters, 120 wide. A
    // piece that may not be broken is kept whole even when too wide, as 大きくなります with 70 in 60 and
    // "hochkant" with 80 in 50.
    int maxWidth;
    // The space at a break belongs to neither line.
    std::vector<std::string> lines;
  } cases[] = {
      {eng::HanForms::Japanese,
       "スマホを縦にすると画面が大きくなります",
       120,
       {"スマホを縦にすると画面が", "大きくなります"}},
      {eng::HanForms::Japanese,
       "スマホを縦にすると画面が大きくなります",
       60,
       {"スマホを", "縦にすると", "画面が", "大きくなります"}},
      {eng::HanForms::Korean,
       "휴대폰을 세로로 돌리면 화면이 더 커집니다",
       100,
       {"휴대폰을 세로로", "돌리면 화면이 더", "커집니다"}},
      {eng::HanForms::Japanese,
       "Turn your phone upright for a bigger game",
       160,
       {"Turn your phone", "upright for a", "bigger game"}},
      {eng::HanForms::Japanese, "Dreh das Handy hochkant", 50, {"Dreh", "das", "Handy", "hochkant"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::to_string(c.maxWidth));
    // wrapNote() is not told the language, so the case's choice goes in through the font cache's
    // source. The lambda refers to c and is good for this round only.
    eng::FontCache::setHanFormsSource([&c] { return c.forms; });
    EXPECT_EQ(eng::sdl::wrapNote(c.text, c.maxWidth, width), c.lines);
  }
  // Takes the last lambda out again, as the case it refers to is gone after the loop and the
  // source would otherwise outlive this test.
  eng::FontCache::setHanFormsSource(nullptr);
}
