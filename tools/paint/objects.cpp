// Object pictures: emoji stickers from content/pictures/object-art.tsv, and the
// drawn coin stacks (27400..27403) and hourglasses (27501..27503).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "paint.h"

namespace paint {

namespace {

constexpr int kSize = 108;  // slots are 112 apart
constexpr double kEmoji = 90;

// One row of the table. The obstacle painter has an Art of its own, a drawing function; both live
// in unnamed namespaces, so the two don't clash.
struct Art {
  int id;
  std::vector<uint32_t> cps;
  EmojiFx fx;
};

// Splits on commas without trimming, so "flip,hue=40" sets fx.flip and fx.hueDeg = 40, while an
// unknown word is passed over. A value that is no number becomes 0 through atof.
EmojiFx parseFx(const std::string& s) {
  EmojiFx fx;
  std::stringstream ss(s);
  std::string tok;
  while (std::getline(ss, tok, ',')) {
    if (tok == "flip")
      fx.flip = true;
    else if (tok.rfind("hue=", 0) == 0)
      fx.hueDeg = std::atof(tok.c_str() + 4);
    else if (tok.rfind("rot=", 0) == 0)
      fx.rotDeg = std::atof(tok.c_str() + 4);
  }
  return fx;
}

// A file that can't be opened gives a message and an empty list, so addObjects still registers the
// drawn coins and hourglasses.
std::vector<Art> readArt(const std::string& path) {
  std::vector<Art> out;
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "silkhand-paint: cannot read %s\n", path.c_str());
    return out;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::stringstream ls(line);
    std::string id, cps, fx;
    std::getline(ls, id, '\t');
    std::getline(ls, cps, '\t');
    // With no third column this read fails and leaves fx empty, which parseFx turns into the
    // default effects.
    std::getline(ls, fx, '\t');
    Art a;
    a.id = std::atoi(id.c_str());
    std::stringstream cs(cps);
    std::string c;
    while (cs >> c) a.cps.push_back(std::strtoul(c.c_str(), nullptr, 16));
    a.fx = parseFx(fx);
    // Drops rows whose id isn't a positive number (atoi gives 0 for text) or that hold no code
    // point. addObjects relies on this when it reads cps[0].
    if (a.id > 0 && !a.cps.empty()) out.push_back(a);
  }
  return out;
}

// A dark tag with a gold number, the way prizes show their size.
void amountTag(cairo_t* cr, const std::string& label, double cx, double cy, Col base) {
  TextStyle st;
  st.size = 26;
  st.fill = pal::white;
  st.outline = hex(0x1a0f00);
  st.outlineWidth = 3;
  // The tag grows with its label but keeps a width of at least 44, so a short "+3" still gets a
  // proper plate.
  double w = std::max(44.0, textWidth(cr, 2, label, st.size, Face::Sans) + 18);
  rrect(cr, cx - w / 2, cy - 16, w, 32, 14);
  setCol(cr, base);
  fillStroke(cr, pal::goldLight, 2.5);
  text(cr, 2, label, cx, cy, st);
}

// Stacks from the bottom up, so that higher coins cover lower ones. With bottom 76, n 3 and r 24
// the faces lie at y 76, 65.92 and 55.84.
void coinColumn(cairo_t* cr, double cx, double bottom, int n, double r) {
  for (int i = 0; i < n; ++i) {
    double y = bottom - i * r * 0.42;
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, 1, 0.42);
    // Rim of the coin below the face.
    cairo_rectangle(cr, -r, 0, 2 * r, r * 0.6);
    setCol(cr, hex(0xb07810));
    cairo_fill(cr);
    cairo_arc(cr, 0, r * 0.6, r, 0, M_PI);
    setCol(cr, hex(0x8a5a08));
    cairo_fill(cr);
    // The flattening must end here, because coin gets the 0.42 as an argument of its own.
    cairo_restore(cr);
    coin(cr, cx, y, r, 0.42);
  }
}

// The level indexes labels, so with a tag it must be 0 to 3, although the switch sends larger
// levels to its default. Outer columns come first and the inner ones, standing lower, overlap
// them.
void coinStack(cairo_t* cr, int level, bool tag = true) {
  static const char* labels[] = {"+3", "+10", "+20", "+30"};
  glow(cr, 54, 56, 52, hex(0xffd54a, 0.35 + 0.12 * level));
  switch (level) {
    case 0: coinColumn(cr, 54, 76, 3, 24); break;
    case 1:
      coinColumn(cr, 42, 80, 4, 21);
      coinColumn(cr, 68, 84, 6, 21);
      break;
    case 2:
      coinColumn(cr, 30, 82, 5, 19);
      coinColumn(cr, 78, 82, 7, 19);
      coinColumn(cr, 54, 88, 9, 19);
      break;
    default:
      coinColumn(cr, 24, 80, 6, 17);
      coinColumn(cr, 84, 80, 7, 17);
      coinColumn(cr, 42, 86, 10, 17);
      coinColumn(cr, 66, 88, 12, 17);
      sparkle(cr, 86, 20, 12, pal::white);
      break;
  }
  if (level >= 1) sparkle(cr, 22, 26, 9, pal::white);
  if (tag) amountTag(cr, labels[level], 54, 92, hex(0x7a3e00));
}

// Takes levels 0 to 2, the range of labels. The glass is drawn around its neck at (0, 0) and
// scaled by 0.72, 0.86 or 1; the tag comes after the restore and keeps its size.
void hourglass(cairo_t* cr, int level, bool tag = true) {
  static const char* labels[] = {"+3s", "+6s", "+10s"};
  double s = 0.72 + 0.14 * level;
  glow(cr, 54, 50, 50, hex(0x7fd4ff, 0.30 + 0.12 * level));
  cairo_save(cr);
  cairo_translate(cr, 54, 46);
  cairo_scale(cr, s, s);
  // Wooden caps.
  for (double y : {-44.0, 36.0}) {
    rrect(cr, -34, y, 68, 10, 4);
    vgrad(cr, y, y + 10, hex(0xc98a4a), hex(0x6a3a16));
    fillStroke(cr, hex(0x3a1e08), 2);
  }
  // Glass.
  cairo_move_to(cr, -26, -34);
  cairo_curve_to(cr, -26, -8, -4, -6, -4, 0);
  cairo_curve_to(cr, -4, 6, -26, 8, -26, 36);
  cairo_line_to(cr, 26, 36);
  cairo_curve_to(cr, 26, 8, 4, 6, 4, 0);
  cairo_curve_to(cr, 4, -6, 26, -8, 26, -34);
  cairo_close_path(cr);
  setCol(cr, hex(0xdff6ff, 0.55));
  fillStroke(cr, hex(0x2a6a9a), 2.5);
  // Sand: more for bigger glasses.
  double top = -20 + 6 * level;
  cairo_move_to(cr, -20 + level * 3, top);
  cairo_line_to(cr, 20 - level * 3, top);
  cairo_line_to(cr, 0, -2);
  cairo_close_path(cr);
  setCol(cr, hex(0xf5b942));
  cairo_fill(cr);
  cairo_move_to(cr, -24, 35);
  cairo_curve_to(cr, -18, 16, 18, 16, 24, 35);
  cairo_close_path(cr);
  // cairo_fill clears the path but keeps the colour, so this heap and the falling stream below
  // reuse the sand colour.
  cairo_fill(cr);
  cairo_rectangle(cr, -1.2, -2, 2.4, 30);
  cairo_fill(cr);
  // Posts.
  for (double x : {-31.0, 27.0}) {
    rrect(cr, x, -36, 4, 74, 2);
    setCol(cr, hex(0x7a4a1e));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  if (tag) amountTag(cr, labels[level], 54, 92, hex(0x0e4a7a));
}

}  // namespace

void addObjects(Registry& r, const std::string& contentDir) {
  for (const Art& a : readArt(contentDir + "/pictures/object-art.tsv")) {
    // The row is captured by value, since the loop's list is gone once this function returns. Of
    // the row's code points just the first is drawn.
    r.add("images/ObjectPic/" + std::to_string(a.id) + ".png", kSize, kSize, [a](cairo_t* cr) {
      if (!emojiSticker(cr, a.cps[0], kSize / 2.0, kSize / 2.0, kEmoji, a.fx, 3.5))
        std::fprintf(stderr, "silkhand-paint: no emoji U+%X for picture %d\n", a.cps[0], a.id);
    });
  }
  for (int level = 0; level < 4; ++level)
    r.add("images/ObjectPic/2740" + std::to_string(level) + ".png", kSize, kSize,
          [level](cairo_t* cr) { coinStack(cr, level); });
  for (int level = 0; level < 3; ++level)
    r.add("images/ObjectPic/2750" + std::to_string(level + 1) + ".png", kSize, kSize,
          [level](cairo_t* cr) { hourglass(cr, level); });
}

// Shared with the tutorial pictures.
void drawCoinStack(cairo_t* cr, int level) {
  coinStack(cr, level);
}
void drawHourglass(cairo_t* cr, int level) {
  hourglass(cr, level);
}
void drawCoinHeap(cairo_t* cr, int level) {
  coinStack(cr, level, false);
}
void drawEmptyHourglass(cairo_t* cr) {
  hourglass(cr, 0, false);
}

}  // namespace paint
