// Drawing helpers shared by every picture: shapes, text as glyph outlines, colour emoji.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/utf8.h"
#include "paint.h"

namespace paint {

// The callback is only stored here, not run. Name and callback are moved into the entry, so
// pictures keep the order in which they were added.
void Registry::add(std::string name, int w, int h, std::function<void(cairo_t*)> draw) {
  pictures_.push_back(Picture{std::move(name), w, h, std::move(draw)});
}

// Each channel, alpha included, goes the share t from a to b: 0.2 towards 1.0 with t = 0.35 gives
// 0.48. t is not clamped, so values outside 0 ... 1 overshoot the two colours.
Col mix(Col a, Col b, double t) {
  return Col{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Replaces the alpha rather than scaling it; a caller that wants to fade a colour multiplies by
// c.a itself, as sparkle() does.
Col alpha(Col c, double a) {
  return Col{c.r, c.g, c.b, a};
}

void setCol(cairo_t* cr, Col c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Only builds the path; the caller fills or strokes it. The radius is cut to half the shorter
// side, so a 100 x 20 box asked for r = 30 gets 10 and ends in half circles. Cairo joins the four
// arcs with the straight edges, and the new sub-path keeps a line from being drawn in from an
// earlier point.
void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// Sets the source and leaves the path alone, so it may be called before or after the shape is
// built. y0 and y1 are in the user space current at the call; beyond them the end colours carry
// on. The context holds its own reference to the pattern, which is why ours is dropped at once.
void vgrad(cairo_t* cr, double y0, double y1, Col top, Col bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void rgrad(cairo_t* cr, double cx, double cy, double r, Col inner, Col outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// Expects a path and a source for the fill to be set already. The fill keeps the path for the
// stroke, which then uses it up; the inner half of the line covers the edge of the fill.
void fillStroke(cairo_t* cr, Col stroke, double width) {
  cairo_fill_preserve(cr);
  setCol(cr, stroke);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// Fades to the same colour at alpha 0, so the disc has no visible edge. The arc would be joined to
// an open path by a line, so the path should be empty on entry.
void glow(cairo_t* cr, double cx, double cy, double r, Col c) {
  rgrad(cr, cx, cy, r, c, alpha(c, 0));
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
}

// Sets 2 * points corners at equal angles, the even ones at r1 and the odd ones at r2: 4 points
// give 8 corners, 45 degrees apart, starting at angle rot. Only the path is made; the caller fills
// it.
void star(cairo_t* cr, double cx, double cy, double r1, double r2, int points, double rot) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = rot + i * M_PI / points;
    double r = (i % 2 == 0) ? r1 : r2;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, Col c) {
  glow(cr, cx, cy, r * 0.9, alpha(c, 0.5 * c.a));
  star(cr, cx, cy, r, r * 0.18, 4);
  setCol(cr, c);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- rooms

namespace {

// A box in the picture's own pixels (the drawing may be moved or scaled).
struct Box {
  double x0, y0, x1, y1;
  // The slack of half a pixel forgives rounding, so a part that just touches the edge still counts
  // as held.
  bool holds(const Box& b, double slack = 0.5) const {
    return b.x0 >= x0 - slack && b.y0 >= y0 - slack && b.x1 <= x1 + slack && b.y1 <= y1 + slack;
  }
  // Strict comparisons: boxes that merely share an edge do not meet.
  bool meets(const Box& b) const { return b.x0 < x1 && x0 < b.x1 && b.y0 < y1 && y0 < b.y1; }
  bool holdsPoint(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  std::string str() const {
    char s[96];
    std::snprintf(s, sizeof s, "(%.0f, %.0f)-(%.0f, %.0f)", x0, y0, x1, y1);
    return s;
  }
};

// All four corners are transformed because under a rotation any of them may be the outermost. The
// result is the upright box round them, grown from an inside-out start that the first corner
// replaces.
Box deviceBox(cairo_t* cr, double x0, double y0, double x1, double y1) {
  double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
  Box b{1e9, 1e9, -1e9, -1e9};
  for (int i = 0; i < 4; ++i) {
    cairo_user_to_device(cr, &xs[i], &ys[i]);
    b = {std::min(b.x0, xs[i]), std::min(b.y0, ys[i]), std::max(b.x1, xs[i]), std::max(b.y1, ys[i])};
  }
  return b;
}

struct Room {
  Box box;
  const char* what;
};
// The insides of the panels and button faces of the picture being drawn, in drawing order.
thread_local std::vector<Room> panelInsides, buttonFaces;
// Messages collected while drawing, until takeStrayParts() hands them out. Being per thread, they
// concern only what this thread has drawn.
thread_local std::vector<std::string> strayParts;

}  // namespace

// Call this between pictures on the thread that draws them: it also forgets the panels and button
// faces, against which the next picture's parts would otherwise be measured.
std::vector<std::string> takeStrayParts() {
  panelInsides.clear();
  buttonFaces.clear();
  return std::exchange(strayParts, {});
}

void panel(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The room ends at the thin inner line, 12 units in from each side: a 400 x 200 panel at the
  // origin, drawn unscaled, gives (12, 12)-(388, 188). It is recorded in device pixels so that
  // later parts drawn under another transform can still be compared.
  panelInsides.push_back({deviceBox(cr, x + 12, y + 12, x + w - 12, y + h - 12), "panel"});
  // Shadow, gold rim, night body with a soft top light.
  rrect(cr, x + 4, y + 8, w, h, r);
  setCol(cr, hex(0x000000, 0.45));
  cairo_fill(cr);
  rrect(cr, x, y, w, h, r);
  vgrad(cr, y, y + h, pal::goldLight, pal::goldDark);
  cairo_fill(cr);
  rrect(cr, x + 6, y + 6, w - 12, h - 12, r - 4);
  vgrad(cr, y, y + h, hex(0x3a2c8c), hex(0x1a1550));
  cairo_fill(cr);
  rrect(cr, x + 12, y + 12, w - 24, h - 24, r - 8);
  setCol(cr, alpha(pal::gold, 0.55));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Corner flourishes.
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks left or right and i < 2 picks the top, so the order is top left, top right,
    // bottom left, bottom right.
    double fx = (i % 2 == 0) ? x + 26 : x + w - 26;
    double fy = (i < 2) ? y + 26 : y + h - 26;
    star(cr, fx, fy, 9, 3, 4);
    setCol(cr, pal::gold);
    cairo_fill(cr);
  }
}

// Reports a part that overlaps a panel's inside without being held by it. A part wholly outside is
// no error, and a part crossing several panels is reported for each. Only panels already drawn are
// known, so the panel has to come first.
void insidePanel(cairo_t* cr, double x, double y, double w, double h, const std::string& what) {
  const Box part = deviceBox(cr, x, y, x + w, y + h);
  for (const Room& p : panelInsides)
    if (p.box.meets(part) && !p.box.holds(part))
      strayParts.push_back(what + " " + part.str() + " crosses the rim of its panel, inside " + p.box.str());
}

void paperBox(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The border is 3 wide and centred on the edge, so it reaches 1.5 further out on every side; the
  // check covers that ink too.
  insidePanel(cr, x - 1.5, y - 1.5, w + 3, h + 3, "paper");
  rrect(cr, x, y, w, h, r);
  vgrad(cr, y, y + h, pal::cream, pal::paper);
  cairo_fill_preserve(cr);
  setCol(cr, hex(0x8a6a3a));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void buttonBody(cairo_t* cr, double x, double y, double w, double h, double r, Col base) {
  // Same rectangle as the coloured face below, without its rounded corners. With h = 80 the gold
  // body runs from y to y + 76, the face from y + 3 to y + 73 and the shadow from y + 5 to y + 81.
  // text() later checks lettering against this room.
  buttonFaces.push_back({deviceBox(cr, x + 3, y + 3, x + w - 3, y + h - 7), "button face"});
  rrect(cr, x + 2, y + 5, w - 4, h - 4, r);
  setCol(cr, hex(0x000000, 0.4));
  cairo_fill(cr);
  rrect(cr, x, y, w, h - 4, r);
  setCol(cr, pal::goldDark);
  cairo_fill(cr);
  rrect(cr, x + 3, y + 3, w - 6, h - 10, r - 2);
  vgrad(cr, y, y + h, mix(base, pal::white, 0.35), mix(base, pal::black, 0.3));
  cairo_fill(cr);
  // Gloss on the upper half.
  rrect(cr, x + 8, y + 6, w - 16, (h - 10) * 0.42, r - 6);
  vgrad(cr, y + 6, y + 6 + (h - 10) * 0.42, hex(0xffffff, 0.45), hex(0xffffff, 0.05));
  cairo_fill(cr);
}

// Records no button face, so text() does not measure lettering on a round button against its rim.
void roundButton(cairo_t* cr, double cx, double cy, double r, Col base) {
  cairo_arc(cr, cx + 1, cy + 4, r, 0, 2 * M_PI);
  setCol(cr, hex(0x000000, 0.4));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  vgrad(cr, cy - r, cy + r, pal::goldLight, pal::goldDark);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r - 4, 0, 2 * M_PI);
  vgrad(cr, cy - r, cy + r, mix(base, pal::white, 0.35), mix(base, pal::black, 0.35));
  cairo_fill(cr);
  // The squashed transform is in force only while the arc is added. The path keeps its shape after
  // the restore, and the gradient is then laid in unsquashed coordinates. With r = 50 the gloss is
  // 36 wide and 19.8 high either side of a centre at cy - 19.
  cairo_save(cr);
  cairo_translate(cr, cx, cy - r * 0.38);
  cairo_scale(cr, 1, 0.55);
  cairo_arc(cr, 0, 0, r * 0.72, 0, 2 * M_PI);
  cairo_restore(cr);
  vgrad(cr, cy - r, cy, hex(0xffffff, 0.45), hex(0xffffff, 0.05));
  cairo_fill(cr);
}

// squash flattens the coin vertically, 1 being face on. The scale stays in force during the
// strokes, so the rims get thinner with it. It must not be 0, since cairo rejects a transform that
// cannot be inverted and the context then stays in error.
void coin(cairo_t* cr, double cx, double cy, double r, double squash) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, squash);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  vgrad(cr, -r, r, hex(0xffe27a), hex(0xc98a12));
  cairo_fill_preserve(cr);
  setCol(cr, hex(0x8a5a08));
  cairo_set_line_width(cr, std::max(1.0, r * 0.1));
  cairo_stroke(cr);
  cairo_arc(cr, 0, 0, r * 0.7, 0, 2 * M_PI);
  setCol(cr, hex(0xd99b1c));
  cairo_set_line_width(cr, std::max(1.0, r * 0.08));
  cairo_stroke(cr);
  star(cr, 0, 0, r * 0.42, r * 0.18, 5);
  setCol(cr, hex(0xfff3b0));
  cairo_fill(cr);
  cairo_restore(cr);
}

void veil(cairo_t* cr, int w, int h, double a) {
  cairo_rectangle(cr, 0, 0, w, h);
  setCol(cr, hex(0x05061a, a));
  cairo_fill(cr);
}

// Every step can be undone (shifts folded in by xor, odd multipliers), so different inputs give
// different results. 0 maps to 0, which is why noise01() adds a constant before hashing.
uint32_t hash32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// Repeatable noise: the same pair gives the same value. b is hashed before a is mixed in, so the
// two arguments are not interchangeable. Dividing by 2^32 keeps the result at or above 0 and below
// 1.
double noise01(uint32_t a, uint32_t b) {
  return hash32(a * 0x9E3779B1u ^ hash32(b + 0x632BE5ABu)) / 4294967296.0;
}

// ---------------------------------------------------------------- fonts

namespace {

// The pack's own CJK faces, one per language (tools/contentgen/subset_fonts.py
// cuts them before the painter runs), so lettering gets each language's glyph
// forms from the same faces as the labels.
std::string gFontDir = "content/fonts";
std::string gEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// The pack's face for a language by its Han forms; Latin languages letter with the Japanese face's Latin.
std::string faceFileFor(int lang) {
  return std::string("NotoSansCJK-") + lang::faceOf(lang::kLanguages[size_t(lang)].hanForms) + ".otf";
}
// Serves as the cache key in Fonts::face(), so languages with the same Han forms share one opened
// face. lang indexes the table unchecked.
int faceIndexFor(int lang) {
  return int(lang::kLanguages[size_t(lang)].hanForms);
}
// The pack's faces are of regular weight: lettering is drawn heavier, the
// titles' face more so, by this share of the em on each glyph.
double emboldenFor(Face kind) {
  return kind == Face::Serif ? 0.05 : 0.035;
}

// FreeType objects are not shared between threads: each drawing thread has its own.
struct Fonts {
  FT_Library lib = nullptr;
  std::map<int, FT_Face> faces;  // key: face index
  FT_Face emojiFace = nullptr;
  // Owns the surfaces. A null entry records that a code point has no usable bitmap.
  std::map<uint32_t, cairo_surface_t*> emojiCache;

  Fonts() { FT_Init_FreeType(&lib); }
  // Faces belong to the library and must be released before it.
  ~Fonts() {
    for (auto& [k, s] : emojiCache)
      if (s) cairo_surface_destroy(s);
    for (auto& [k, f] : faces)
      if (f) FT_Done_Face(f);
    if (emojiFace) FT_Done_Face(emojiFace);
    FT_Done_FreeType(lib);
  }
  // A failed opening is stored as null as well, so a missing file is tried once per key and
  // thread. Null means no lettering, and callers must check for it.
  FT_Face face(int lang) {
    const int key = faceIndexFor(lang);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    FT_Face f = nullptr;
    // Each file is opened at its first face; the key is not passed on as an index within the file.
    if (FT_New_Face(lib, (gFontDir + "/" + faceFileFor(lang)).c_str(), 0, &f) != 0) f = nullptr;
    faces[key] = f;
    return f;
  }
  FT_Face emoji() {
    if (!emojiFace) {
      if (FT_New_Face(lib, gEmoji.c_str(), 0, &emojiFace) != 0) emojiFace = nullptr;
      // A bitmap font cannot be scaled freely: one of its fixed sizes has to be selected before
      // glyphs load. placeBitmap() does the scaling afterwards.
      if (emojiFace && emojiFace->num_fixed_sizes > 0) FT_Select_Size(emojiFace, 0);
    }
    return emojiFace;
  }
};

// Built on a thread's first use and destroyed when the thread ends, together with the faces and
// cached surfaces; pointers taken from it must not outlive the thread.
Fonts& fonts() {
  thread_local Fonts f;
  return f;
}

struct PathCtx {
  cairo_t* cr;
  // Baseline origin of the glyph in user space, and the factor from font units to user units.
  double ox, oy, scale;
  double lx, ly;  // last point, in font units
};
// FreeType leaves contours implicitly closed, so the previous one is closed here and the last one
// by textPath(). Font y points up and cairo's down, hence the minus. Returning 0 lets the
// decomposition go on.
int moveTo(const FT_Vector* to, void* u) {
  auto* p = static_cast<PathCtx*>(u);
  cairo_close_path(p->cr);
  cairo_move_to(p->cr, p->ox + to->x * p->scale, p->oy - to->y * p->scale);
  p->lx = to->x;
  p->ly = to->y;
  return 0;
}
int lineTo(const FT_Vector* to, void* u) {
  auto* p = static_cast<PathCtx*>(u);
  cairo_line_to(p->cr, p->ox + to->x * p->scale, p->oy - to->y * p->scale);
  p->lx = to->x;
  p->ly = to->y;
  return 0;
}
int conicTo(const FT_Vector* c, const FT_Vector* to, void* u) {
  auto* p = static_cast<PathCtx*>(u);
  // Quadratic to cubic.
  double x0 = p->lx, y0 = p->ly;
  // Each cubic control point lies two thirds of the way from an end to the quadratic one: from 0
  // by way of 30 to 60 gives 20 and 40. FreeType does not pass the starting point, so every
  // callback has to keep lx and ly up to date.
  double c1x = x0 + 2.0 / 3.0 * (c->x - x0), c1y = y0 + 2.0 / 3.0 * (c->y - y0);
  double c2x = to->x + 2.0 / 3.0 * (c->x - to->x), c2y = to->y + 2.0 / 3.0 * (c->y - to->y);
  cairo_curve_to(p->cr, p->ox + c1x * p->scale, p->oy - c1y * p->scale, p->ox + c2x * p->scale, p->oy - c2y * p->scale,
                 p->ox + to->x * p->scale, p->oy - to->y * p->scale);
  p->lx = to->x;
  p->ly = to->y;
  return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* u) {
  auto* p = static_cast<PathCtx*>(u);
  cairo_curve_to(p->cr, p->ox + c1->x * p->scale, p->oy - c1->y * p->scale, p->ox + c2->x * p->scale,
                 p->oy - c2->y * p->scale, p->ox + to->x * p->scale, p->oy - to->y * p->scale);
  p->lx = to->x;
  p->ly = to->y;
  return 0;
}

// Adds the outline of s to the current path with its baseline starting at (x, y); returns the advance.
double textPath(cairo_t* cr, int lang, const std::string& s, double x, double y, double size, Face kind, bool addPath) {
  FT_Face f = fonts().face(lang);
  // Without a face the text has width 0 and adds nothing to the path.
  if (!f) return 0;
  double scale = size / f->units_per_EM;
  // Cut to whole font units: at 1000 units per em, 50 for Serif and 35 otherwise. At size 40 a
  // strength of 50 comes to 2 user units.
  const FT_Pos bold = FT_Pos(emboldenFor(kind) * f->units_per_EM);
  FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
  double pen = 0;
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = eng::utf8::next(s, i);
    FT_UInt g = FT_Get_Char_Index(f, cp);
    // Unscaled loading keeps outline and advance in font units, with scale applied here alone. A
    // character the face lacks becomes glyph 0, the face's own missing-glyph shape; one that fails
    // to load is skipped and takes no room.
    if (FT_Load_Glyph(f, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    const bool outline = f->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
    if (addPath && outline) {
      // Grown by half the strength on every side, then set back into its advance.
      FT_Outline_Embolden(&f->glyph->outline, bold);
      FT_Outline_Translate(&f->glyph->outline, bold / 2, bold / 2);
      PathCtx ctx{cr, x + pen, y, scale, 0, 0};
      FT_Outline_Decompose(&f->glyph->outline, &funcs, &ctx);
      cairo_close_path(cr);
    }
    // The added weight counts in the advance whether or not the path is built, so measured and
    // drawn widths agree.
    pen += (f->glyph->advance.x + (outline ? bold : 0)) * scale;
  }
  return pen;
}

}  // namespace

// An empty argument keeps the current path. Call it before any drawing: faces already opened stay
// cached, and the paths are shared by all threads without a lock.
void setFontPaths(const std::string& cjkDir, const std::string& emojiPath) {
  if (!cjkDir.empty()) gFontDir = cjkDir;
  if (!emojiPath.empty()) gEmoji = emojiPath;
}

// Tests only that each file can be opened, not that it is a usable font. Stops at the first
// failure and names it if missing is not null.
bool fontsAvailable(std::string* missing) {
  std::vector<std::string> paths = {gEmoji};
  for (size_t lang = 0; lang < lang::kCount; ++lang) paths.push_back(gFontDir + "/" + faceFileFor(int(lang)));
  for (const std::string& p : paths) {
    FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) {
      if (missing) *missing = p;
      return false;
    }
    std::fclose(f);
  }
  return true;
}

// Runs the same loop as drawing but leaves the path alone. The result is proportional to size,
// which text() relies on when it shrinks a line.
double textWidth(cairo_t* cr, int lang, const std::string& s, double size, Face face) {
  return textPath(cr, lang, s, 0, 0, size, face, false);
}

namespace {
// In user units, before any scaling of the drawing.
constexpr double kLeastLetterSize = 20;
thread_local std::vector<std::string> smallTexts;
}  // namespace

std::vector<std::string> takeSmallTexts() {
  return std::exchange(smallTexts, {});
}

void text(cairo_t* cr, int lang, const std::string& s, double cx, double cy, const TextStyle& st) {
  double size = st.size;
  double w = textWidth(cr, lang, s, size, st.face);
  // Text is only ever shrunk, never wrapped or enlarged. At size 40, a width of 300 and a limit of
  // 120 give size 16, which falls under the least size and is reported below.
  if (st.maxWidth > 0 && w > st.maxWidth) {
    size *= st.maxWidth / w;
    w = st.maxWidth;
  }
  if (size < kLeastLetterSize - 0.01) {
    char at[32];
    std::snprintf(at, sizeof at, "%.1f", size);
    smallTexts.push_back("\"" + s + "\" at " + at);
  }
  double x = cx - w / 2;
  // Puts the baseline below cy so that the letters look centred on it: 18 units at size 50.
  double y = cy + size * 0.36;
  cairo_save(cr);
  // Anything left in the path would be stroked and filled along with the lettering.
  cairo_new_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (st.shadow) {
    textPath(cr, lang, s, x + size * 0.04, y + size * 0.07, size, st.face, true);
    setCol(cr, hex(0x000000, 0.45));
    if (st.outlineWidth > 0) {
      // Half of a stroke falls inside the glyph, where the later fill covers it in the main
      // lettering; doubling the width leaves outlineWidth visible outside.
      cairo_set_line_width(cr, st.outlineWidth * 2);
      cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
  }
  textPath(cr, lang, s, x, y, size, st.face, true);
  if (st.outlineWidth > 0) {
    setCol(cr, st.outline);
    cairo_set_line_width(cr, st.outlineWidth * 2);
    cairo_stroke_preserve(cr);
  }
  // Lettering on a button keeps to its face, off the rim round it.
  double ix0, iy0, ix1, iy1;
  if (st.outlineWidth > 0)
    cairo_stroke_extents(cr, &ix0, &iy0, &ix1, &iy1);
  else
    cairo_fill_extents(cr, &ix0, &iy0, &ix1, &iy1);
  // Text without ink, such as spaces or a missing face, has empty extents and is not checked. The
  // measuring has to come before the final fill, which uses up the path.
  if (ix1 > ix0) {
    const Box ink = deviceBox(cr, ix0, iy0, ix1, iy1);
    // Newest first, so the button drawn last wins where several overlap. Only the first face
    // holding the centre of the ink is checked; lettering centred on no face is left alone.
    for (auto it = buttonFaces.rbegin(); it != buttonFaces.rend(); ++it)
      if (it->box.holdsPoint((ink.x0 + ink.x1) / 2, (ink.y0 + ink.y1) / 2)) {
        if (!it->box.holds(ink))
          strayParts.push_back("\"" + s + "\" " + ink.str() + " runs onto the rim of its " + it->what + " " +
                               it->box.str());
        break;
      }
  }
  if (st.goldFill) {
    // Placed relative to the baseline, so the colours fall at the same height of the letters at
    // any size.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - size * 0.8, 0, y + size * 0.1);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.97, 0.80);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.98, 0.80, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.80, 0.52, 0.10);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
  } else {
    setCol(cr, st.fill);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- emoji

namespace {

// The cache keeps ownership, so callers must not destroy the result. Null means there is no colour
// bitmap for this code point.
cairo_surface_t* emojiBitmap(uint32_t cp) {
  Fonts& fs = fonts();
  auto it = fs.emojiCache.find(cp);
  if (it != fs.emojiCache.end()) return it->second;
  cairo_surface_t* surf = nullptr;
  FT_Face f = fs.emoji();
  if (f) {
    FT_UInt g = FT_Get_Char_Index(f, cp);
    // Glyph 0 is refused here, so an unknown emoji fails instead of showing the missing-glyph
    // shape.
    if (g != 0 && FT_Load_Glyph(f, g, FT_LOAD_COLOR) == 0 && FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = f->glyph->bitmap;
      if (bm.pixel_mode == FT_PIXEL_MODE_BGRA && bm.width > 0) {
        surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bm.width, bm.rows);
        cairo_surface_flush(surf);
        unsigned char* dst = cairo_image_surface_get_data(surf);
        int stride = cairo_image_surface_get_stride(surf);
        for (unsigned y = 0; y < bm.rows; ++y) {
          const unsigned char* src = bm.buffer + y * bm.pitch;
          uint32_t* row = reinterpret_cast<uint32_t*>(dst + y * stride);
          for (unsigned x = 0; x < bm.width; ++x) {
            const unsigned char* p = src + 4 * x;  // B G R A, premultiplied
            // Cairo's ARGB32 is a 32-bit word in native byte order, so it is put together by
            // shifts rather than by copying bytes. Both sides are premultiplied and need no
            // conversion.
            row[x] = (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
          }
        }
        cairo_surface_mark_dirty(surf);
      }
    }
  }
  // Failures are stored too, so they are not looked up again.
  fs.emojiCache[cp] = surf;
  return surf;
}

// A copy of the emoji bitmap with its colours turned or greyed.
cairo_surface_t* recoloured(cairo_surface_t* src, const EmojiFx& fx) {
  int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
  // A new surface that the caller must destroy; the cached source stays unchanged.
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(src);
  cairo_surface_flush(out);
  const unsigned char* s = cairo_image_surface_get_data(src);
  unsigned char* d = cairo_image_surface_get_data(out);
  int ss = cairo_image_surface_get_stride(src), ds = cairo_image_surface_get_stride(out);
  // Hue rotation in YIQ space; it is linear, so it works on premultiplied values.
  double th = fx.hueDeg * M_PI / 180.0, c = std::cos(th), sn = std::sin(th);
  double m[3][3];
  {
    const double toY[3][3] = {{0.299, 0.587, 0.114}, {0.596, -0.274, -0.322}, {0.211, -0.523, 0.312}};
    const double toR[3][3] = {{1, 0.956, 0.621}, {1, -0.272, -0.647}, {1, -1.106, 1.703}};
    double rot[3][3] = {{1, 0, 0}, {0, c, -sn}, {0, sn, c}};
    // With both colour axes zeroed only the brightness is left, whatever the hue angle: opaque
    // pure red becomes 0.299 * 255, so 76 in all three channels.
    if (fx.gray) rot[1][1] = rot[2][2] = rot[1][2] = rot[2][1] = 0;
    double t[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        t[i][j] = 0;
        for (int k = 0; k < 3; ++k) t[i][j] += rot[i][k] * toY[k][j];
      }
    // The matrices apply from right to left: to YIQ, turn, back to RGB. Joining them once leaves a
    // single 3 x 3 product for each pixel.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        m[i][j] = 0;
        for (int k = 0; k < 3; ++k) m[i][j] += toR[i][k] * t[k][j];
      }
  }
  for (int y = 0; y < h; ++y) {
    const uint32_t* sr = reinterpret_cast<const uint32_t*>(s + y * ss);
    uint32_t* dr = reinterpret_cast<uint32_t*>(d + y * ds);
    for (int x = 0; x < w; ++x) {
      uint32_t p = sr[x];
      double a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      double v[3] = {r, g, b}, o[3];
      for (int i = 0; i < 3; ++i) {
        o[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
        // A turned hue can leave the valid range, and a premultiplied channel may not exceed its
        // alpha: 140 at alpha 128 becomes 128.
        o[i] = std::clamp(o[i], 0.0, a);
      }
      dr[x] = (uint32_t(a) << 24) | (uint32_t(std::lround(o[0])) << 16) | (uint32_t(std::lround(o[1])) << 8) |
              uint32_t(std::lround(o[2]));
    }
  }
  cairo_surface_mark_dirty(out);
  return out;
}

// Sets up the transform so that the bitmap (bw x bh) fills px around (cx, cy).
void placeBitmap(cairo_t* cr, int bw, int bh, double cx, double cy, double px, const EmojiFx& fx) {
  // The longer side fills px and the proportions stay: 136 x 128 at px = 68 becomes 68 x 64. The
  // calls below act on the bitmap in reverse order: centre, scale and flip, rotate, move. The flip
  // thus comes before the turn and does not reverse its direction. The caller saves and restores
  // the transform.
  double s = px / std::max(bw, bh);
  cairo_translate(cr, cx, cy);
  if (fx.rotDeg != 0) cairo_rotate(cr, fx.rotDeg * M_PI / 180.0);
  cairo_scale(cr, fx.flip ? -s : s, s);
  cairo_translate(cr, -bw / 2.0, -bh / 2.0);
}

}  // namespace

// Returns false and draws nothing if there is no bitmap, so the caller can fall back on something
// else.
bool emoji(cairo_t* cr, uint32_t cp, double cx, double cy, double px, const EmojiFx& fx) {
  cairo_surface_t* bm = emojiBitmap(cp);
  if (!bm) return false;
  cairo_surface_t* use = (fx.hueDeg != 0 || fx.gray) ? recoloured(bm, fx) : bm;
  int bw = cairo_image_surface_get_width(bm), bh = cairo_image_surface_get_height(bm);
  cairo_save(cr);
  placeBitmap(cr, bw, bh, cx, cy, px, fx);
  cairo_set_source_surface(cr, use, 0, 0);
  // The filter belongs to the source pattern, so it can only be set once the surface is the
  // source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint_with_alpha(cr, fx.alpha);
  cairo_restore(cr);
  // Only a recoloured copy is ours to release; bm belongs to the cache.
  if (use != bm) cairo_surface_destroy(use);
  return true;
}

bool emojiSticker(cairo_t* cr, uint32_t cp, double cx, double cy, double px, const EmojiFx& fx, double rim) {
  if (!emojiBitmap(cp)) return false;
  cairo_push_group(cr);
  emoji(cr, cp, cx, cy, px, fx);
  cairo_pattern_t* shape = cairo_pop_group(cr);
  auto maskAt = [&](double dx, double dy) {
    cairo_matrix_t m;
    // A pattern's matrix leads from user space to the pattern, so moving the shape by dx takes
    // -dx.
    cairo_matrix_init_translate(&m, -dx, -dy);
    cairo_pattern_set_matrix(shape, &m);
    cairo_mask(cr, shape);
  };
  // Soft shadow, then the white rim built from shifted copies, then the emoji.
  cairo_push_group(cr);
  // The copies are laid down opaque in a group and faded once as a whole; fading each one would
  // darken the places where they overlap.
  setCol(cr, hex(0x000000, 1));
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    maskAt(rim * std::cos(a) + 1.5, rim * std::sin(a) + 3.5);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.35);
  cairo_push_group(cr);
  setCol(cr, hex(0xffffff, 1));
  // Sixteen copies, 22.5 degrees apart at distance rim, merge into a border that follows the
  // shape.
  for (int i = 0; i < 16; ++i) {
    double a = i * M_PI / 8;
    maskAt(rim * std::cos(a), rim * std::sin(a));
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.92);
  cairo_matrix_t id;
  cairo_matrix_init_identity(&id);
  // The last mask left its shift in the shape's matrix, which would set the emoji itself off
  // centre.
  cairo_pattern_set_matrix(shape, &id);
  cairo_set_source(cr, shape);
  cairo_paint(cr);
  cairo_pattern_destroy(shape);
  return true;
}

}  // namespace paint
