// silkhand-paint: draws every picture of the default content pack.
// Each picture is a named recipe (size and a draw function); main.cpp runs the
// recipes on a few threads and writes PNG or JPEG by the name's extension.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/data/Language.h"

namespace paint {

// ---------------------------------------------------------------- colours
struct Col {
  double r, g, b, a;
};
constexpr Col hex(uint32_t rgb, double a = 1.0) {
  return Col{((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
Col mix(Col a, Col b, double t);
Col alpha(Col c, double a);

// The night-heist palette.
namespace pal {
constexpr Col night0 = hex(0x090d26);
constexpr Col night1 = hex(0x141a4a);
constexpr Col night2 = hex(0x232c72);
constexpr Col purple = hex(0x3b1f6e);
constexpr Col violet = hex(0x6a35b0);
constexpr Col gold = hex(0xf2c14e);
constexpr Col goldDark = hex(0xa8741a);
constexpr Col goldLight = hex(0xfff0b3);
constexpr Col cream = hex(0xfff6e0);
constexpr Col paper = hex(0xf3e3c0);
constexpr Col ink = hex(0x2a1a10);
constexpr Col red = hex(0xd8413a);
constexpr Col green = hex(0x45b34c);
constexpr Col blue = hex(0x2f7de1);
constexpr Col orange = hex(0xf08a24);
constexpr Col white = hex(0xffffff);
constexpr Col black = hex(0x000000);
}  // namespace pal

// ---------------------------------------------------------------- pictures
struct Picture {
  std::string name;  // path under the pack, e.g. "images/BlueBg.jpg"
  int w = 0, h = 0;
  std::function<void(cairo_t*)> draw;
};

class Registry {
 public:
  void add(std::string name, int w, int h, std::function<void(cairo_t*)> draw);
  const std::vector<Picture>& all() const { return pictures_; }

 private:
  std::vector<Picture> pictures_;
};

// Each module adds its pictures.
void addObjects(Registry& r, const std::string& contentDir);
void addObstacles(Registry& r);
void addScreens(Registry& r);
void addWidgets(Registry& r);
void addLettered(Registry& r, const std::string& contentDir);
void addPeople(Registry& r);

// Prize art drawn in a 108 x 108 box (level 0..3 coin stacks, 0..2 hourglasses).
void drawCoinStack(cairo_t* cr, int level);
void drawHourglass(cairo_t* cr, int level);
void drawCoinHeap(cairo_t* cr, int level);  // a stack without its amount tag
void drawEmptyHourglass(cairo_t* cr);

// ---------------------------------------------------------------- languages
// A language is its index in lang::kLanguages; lettering has a word for each
// (a table short of one does not compile).
struct Words {
  lang::Texts w;
  const char* operator[](int i) const { return w[size_t(i)]; }
};

// ---------------------------------------------------------------- drawing
void setCol(cairo_t* cr, Col c);
void rrect(cairo_t* cr, double x, double y, double w, double h, double r);
void vgrad(cairo_t* cr, double y0, double y1, Col top, Col bottom);  // sets source
void rgrad(cairo_t* cr, double cx, double cy, double r, Col inner, Col outer);
void fillStroke(cairo_t* cr, Col stroke, double width);
void glow(cairo_t* cr, double cx, double cy, double r, Col c);
void star(cairo_t* cr, double cx, double cy, double r1, double r2, int points, double rot = -1.5707963);
void sparkle(cairo_t* cr, double cx, double cy, double r, Col c);
// A rounded gold-rimmed night panel.
void panel(cairo_t* cr, double x, double y, double w, double h, double r);
// Notes a part drawn on a panel (a row's backing) as out of place when it
// crosses the panel's inner gold line (takeStrayParts).
void insidePanel(cairo_t* cr, double x, double y, double w, double h, const std::string& what);
// A cream paper area with a thin brown rim (black text goes on it), inside the
// gold line of the panel under it.
void paperBox(cairo_t* cr, double x, double y, double w, double h, double r);
// A glossy button body.
void buttonBody(cairo_t* cr, double x, double y, double w, double h, double r, Col base);
void roundButton(cairo_t* cr, double cx, double cy, double r, Col base);
void coin(cairo_t* cr, double cx, double cy, double r, double squash = 1.0);
// Fills the whole picture with a dim veil.
void veil(cairo_t* cr, int w, int h, double a);
// Deterministic noise for textures.
uint32_t hash32(uint32_t x);
double noise01(uint32_t a, uint32_t b);

// ---------------------------------------------------------------- text
enum class Face { Sans, Serif };
struct TextStyle {
  double size = 32;
  Face face = Face::Sans;
  Col fill = pal::white;
  bool goldFill = false;  // vertical gold gradient instead of fill
  Col outline = pal::black;
  double outlineWidth = 0;
  bool shadow = false;
  double maxWidth = 0;  // shrink to fit when above 0
};
// Draws one line centred on (cx, cy) (cy is the middle of the capitals).
// lang is an index of lang::kLanguages and picks the glyph forms of the CJK font.
void text(cairo_t* cr, int lang, const std::string& s, double cx, double cy, const TextStyle& st);
double textWidth(cairo_t* cr, int lang, const std::string& s, double size, Face face);
// The texts this thread drew under a phone's readable size (20 design pixels)
// since the last call, as "\"TEXT\" at SIZE", and forgets them.
std::vector<std::string> takeSmallTexts();
// What this thread drew out of its place since the last call (paper across a
// panel's rim, lettering across a button's rim), and forgets the panels and
// buttons drawn so far.
std::vector<std::string> takeStrayParts();

// ---------------------------------------------------------------- emoji
struct EmojiFx {
  bool flip = false;
  double rotDeg = 0;
  double hueDeg = 0;
  double alpha = 1;
  bool gray = false;
};
// Draws the colour emoji for code point cp, fitting a box of size px centred on (cx, cy).
// Returns false when the font has no such glyph.
bool emoji(cairo_t* cr, uint32_t cp, double cx, double cy, double px, const EmojiFx& fx = {});
// The emoji with a white sticker rim and a soft shadow, for pictures on dark grounds.
bool emojiSticker(cairo_t* cr, uint32_t cp, double cx, double cy, double px, const EmojiFx& fx = {}, double rim = 3);

// Lettering uses the pack's CJK faces (OUTDIR/fonts unless --fonts says
// otherwise); the emoji come from Debian's colour emoji font.
void setFontPaths(const std::string& cjkDir, const std::string& emoji);
bool fontsAvailable(std::string* missing);

}  // namespace paint
