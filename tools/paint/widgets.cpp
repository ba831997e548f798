// Buttons, icons, number pictures, bars and the small effect pictures (no lettering).
#include <cmath>

#include "paint.h"

namespace paint {

namespace {

// The dark outline shared by the icons, the labels and the check mark; changing it recolours all
// of these together.
const Col kInk = hex(0x1a0e2a);

void iconPath(cairo_t* cr, double cx, double cy, double s, Col c, const std::function<void()>& path, double line = 0) {
  path();
  if (line > 0) {
    cairo_set_line_width(cr, line + s * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setCol(cr, kInk);
    // Preserve keeps the path for the second, narrower stroke; a plain cairo_stroke would clear it
    // and the coloured line would not appear.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, line);
    setCol(cr, c);
    cairo_stroke(cr);
  } else {
    setCol(cr, c);
    // Filling comes before the edge, so the ink centred on the outline covers the inner 0.04 s of
    // the fill and is not painted over.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.08);
    setCol(cr, kInk);
    cairo_stroke(cr);
  }
  (void)cx;
  (void)cy;
}

void playIcon(cairo_t* cr, double cx, double cy, double s) {
  iconPath(cr, cx, cy, s, pal::white, [&] {
    // The tip reaches 0.42 s to the right but the flat side just 0.3 s to the left, because a
    // triangle's weight lies near its flat side: this puts its centroid 0.06 s left of cx, while
    // an even span would put it further left.
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.42, cy);
    cairo_line_to(cr, cx - s * 0.3, cy + s * 0.4);
    cairo_close_path(cr);
  });
}
void pauseIcon(cairo_t* cr, double cx, double cy, double s) {
  iconPath(cr, cx, cy, s, pal::white, [&] {
    // The two bars mirror each other about cx, from -0.32 s to -0.1 s and from 0.1 s to 0.32 s,
    // which leaves a gap of 0.2 s.
    rrect(cr, cx - s * 0.32, cy - s * 0.38, s * 0.22, s * 0.76, s * 0.06);
    rrect(cr, cx + s * 0.1, cy - s * 0.38, s * 0.22, s * 0.76, s * 0.06);
  });
}
// An open ring with an arrow head on its end. Cairo's angles grow clockwise on screen, so the arc
// runs from just above the right side, down and around to the top, and leaves the upper right
// quarter mostly open. The head is a second iconPath call because it is filled while the ring is
// stroked, and it must come later to lie over the ring's end.
void restartIcon(cairo_t* cr, double cx, double cy, double s) {
  iconPath(
      cr, cx, cy, s, pal::white, [&] { cairo_arc(cr, cx, cy, s * 0.32, -0.2, 1.5 * M_PI); }, s * 0.14);
  iconPath(cr, cx, cy, s, pal::white, [&] {
    // The radius and angle repeat those of the arc's start, so the head stays on the ring; change
    // them in both places. With s 50 the point is 15.7 right of the centre and 3.2 above it.
    double ax = cx + s * 0.32 * std::cos(-0.2), ay = cy + s * 0.32 * std::sin(-0.2);
    cairo_move_to(cr, ax - s * 0.2, ay - s * 0.02);
    cairo_line_to(cr, ax + s * 0.16, ay - s * 0.06);
    cairo_line_to(cr, ax + s * 0.02, ay + s * 0.26);
    cairo_close_path(cr);
  });
}
void gridIcon(cairo_t* cr, double cx, double cy, double s) {
  iconPath(cr, cx, cy, s, pal::white, [&] {
    // Cells are 0.2 s wide at a pitch of 0.28 s, so the grid spans -0.38 s to 0.38 s about the
    // centre. The gaps are 0.08 s, and the outlines of two neighbours each take 0.04 s of that, so
    // the ink fills them exactly.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        rrect(cr, cx - s * 0.38 + i * s * 0.28, cy - s * 0.38 + j * s * 0.28, s * 0.2, s * 0.2, s * 0.04);
  });
}
void exitIcon(cairo_t* cr, double cx, double cy, double s) {
  iconPath(
      cr, cx, cy, s, pal::white,
      [&] {
        // The door frame is left open on the right, where the arrow of the second call passes
        // through; drawn later, the arrow's ink separates it from the frame.
        cairo_move_to(cr, cx + s * 0.1, cy - s * 0.38);
        cairo_line_to(cr, cx - s * 0.36, cy - s * 0.38);
        cairo_line_to(cr, cx - s * 0.36, cy + s * 0.38);
        cairo_line_to(cr, cx + s * 0.1, cy + s * 0.38);
      },
      s * 0.12);
  iconPath(
      cr, cx, cy, s, pal::white,
      [&] {
        cairo_move_to(cr, cx - s * 0.1, cy);
        cairo_line_to(cr, cx + s * 0.4, cy);
        // A new move_to starts a second piece within the same path. Shaft and head are thus inked
        // together before either turns white, so no dark line cuts across where they meet.
        cairo_move_to(cr, cx + s * 0.22, cy - s * 0.18);
        cairo_line_to(cr, cx + s * 0.4, cy);
        cairo_line_to(cr, cx + s * 0.22, cy + s * 0.18);
      },
      s * 0.12);
}
void crossIcon(cairo_t* cr, double cx, double cy, double s, Col c = pal::white) {
  iconPath(
      cr, cx, cy, s, c,
      [&] {
        // Both diagonals share one path, so all ink is laid before the colour and the crossing
        // stays free of a dark edge.
        cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
        cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
      },
      s * 0.16);
}
void arrowIcon(cairo_t* cr, double cx, double cy, double s, bool left) {
  // Mirrors the x offsets: the tip lies at cx + 0.3 s for right and at cx - 0.3 s for left, with
  // one list of points serving both.
  double d = left ? -1 : 1;
  iconPath(cr, cx, cy, s, pal::white, [&] {
    cairo_move_to(cr, cx - d * s * 0.18, cy - s * 0.4);
    cairo_line_to(cr, cx + d * s * 0.3, cy);
    cairo_line_to(cr, cx - d * s * 0.18, cy + s * 0.4);
    // These three points cut a shallow notch into the back edge, 0.08 s deep at the middle.
    cairo_line_to(cr, cx - d * s * 0.18, cy + s * 0.16);
    cairo_line_to(cr, cx - d * s * 0.1, cy);
    cairo_line_to(cr, cx - d * s * 0.18, cy - s * 0.16);
    cairo_close_path(cr);
  });
}
void clockIcon(cairo_t* cr, double cx, double cy, double s) {
  cairo_arc(cr, cx, cy, s * 0.42, 0, 2 * M_PI);
  setCol(cr, pal::white);
  fillStroke(cr, kInk, s * 0.08);
  cairo_arc(cr, cx, cy, s * 0.32, 0, 2 * M_PI);
  setCol(cr, hex(0x2f7de1));
  cairo_set_line_width(cr, s * 0.05);
  cairo_stroke(cr);
  // Both hands are one path bent at the centre, so they share a joint there. The upright one is
  // 0.26 s long, the other about 0.2 s, pointing right and a little down.
  cairo_move_to(cr, cx, cy - s * 0.26);
  cairo_line_to(cr, cx, cy);
  cairo_line_to(cr, cx + s * 0.18, cy + s * 0.08);
  cairo_set_line_width(cr, s * 0.08);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setCol(cr, kInk);
  cairo_stroke(cr);
}
// The handle is painted first so that the lens lies over its inner end, which starts about 0.25 s
// from the lens centre and so inside the lens radius of 0.28 s.
void magnifierIcon(cairo_t* cr, double cx, double cy, double s) {
  iconPath(
      cr, cx, cy, s, hex(0x8a5a2a),
      [&] {
        cairo_move_to(cr, cx + s * 0.1, cy + s * 0.1);
        cairo_line_to(cr, cx + s * 0.38, cy + s * 0.38);
      },
      s * 0.16);
  cairo_arc(cr, cx - s * 0.08, cy - s * 0.08, s * 0.28, 0, 2 * M_PI);
  setCol(cr, hex(0xcfefff, 0.9));
  fillStroke(cr, kInk, s * 0.1);
  // The gold ring covers radii 0.19 s to 0.25 s and the dark rim 0.23 s to 0.33 s. The small
  // overlap keeps glass from showing between them.
  cairo_arc(cr, cx - s * 0.08, cy - s * 0.08, s * 0.22, 0, 2 * M_PI);
  setCol(cr, pal::gold);
  cairo_set_line_width(cr, s * 0.06);
  cairo_stroke(cr);
}
void noteIcon(cairo_t* cr, double cx, double cy, double s) {
  iconPath(
      cr, cx, cy, s, pal::white,
      [&] {
        // Stem, beam and second stem are one open line; the heads are painted afterwards and hide
        // the feet of both stems.
        cairo_move_to(cr, cx - s * 0.14, cy + s * 0.26);
        cairo_line_to(cr, cx - s * 0.14, cy - s * 0.34);
        cairo_line_to(cr, cx + s * 0.32, cy - s * 0.44);
        cairo_line_to(cr, cx + s * 0.32, cy + s * 0.16);
      },
      s * 0.1);
  for (auto [x, y] : {std::pair{cx - s * 0.24, cy + s * 0.28}, {cx + s * 0.22, cy + s * 0.18}}) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.3, 1);
    cairo_arc(cr, 0, 0, s * 0.11, 0, 2 * M_PI);
    // Restoring before the stroke matters: cairo keeps the ellipse already built, but the pen
    // would be stretched too if the scale were still in force, making the outline 1.3 times
    // thicker at the sides.
    cairo_restore(cr);
    setCol(cr, pal::white);
    fillStroke(cr, kInk, s * 0.06);
  }
}
void speakerIcon(cairo_t* cr, double cx, double cy, double s) {
  iconPath(cr, cx, cy, s, pal::white, [&] {
    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.2, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.04, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.04, cy + s * 0.38);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.4, cy + s * 0.14);
    cairo_close_path(cr);
  });
  // The sound waves have radii 0.2 s and 0.36 s around the middle of the cone's front edge, each
  // opening 0.8 rad up and down. Capturing k by reference is fine because iconPath calls the
  // lambda before the loop moves on.
  for (int k = 1; k <= 2; ++k)
    iconPath(
        cr, cx, cy, s, pal::white, [&] { cairo_arc(cr, cx + s * 0.04, cy, s * 0.16 * k + s * 0.04, -0.8, 0.8); },
        s * 0.07);
}
void gearIcon(cairo_t* cr, double cx, double cy, double s) {
  star(cr, cx, cy, s * 0.42, s * 0.34, 8, 0);
  setCol(cr, pal::white);
  fillStroke(cr, kInk, s * 0.07);
  cairo_arc(cr, cx, cy, s * 0.14, 0, 2 * M_PI);
  // The hub has the base colour that addWidgets gives to the settings button, so it looks like a
  // hole through the gear. Change the two together.
  setCol(cr, hex(0x3b2a7a));
  fillStroke(cr, kInk, s * 0.05);
}
void filmIcon(cairo_t* cr, double cx, double cy, double s) {
  rrect(cr, cx - s * 0.42, cy - s * 0.28, s * 0.62, s * 0.56, s * 0.08);
  setCol(cr, pal::white);
  fillStroke(cr, kInk, s * 0.07);
  // The lens part begins at x + 0.2 s, exactly where the camera body ends (-0.42 s + 0.62 s).
  cairo_move_to(cr, cx + s * 0.2, cy - s * 0.08);
  cairo_line_to(cr, cx + s * 0.44, cy - s * 0.24);
  cairo_line_to(cr, cx + s * 0.44, cy + s * 0.24);
  cairo_line_to(cr, cx + s * 0.2, cy + s * 0.08);
  cairo_close_path(cr);
  setCol(cr, pal::white);
  fillStroke(cr, kInk, s * 0.07);
  // The body runs from -0.42 s to 0.2 s, so its middle is at -0.11 s; the play mark is centred
  // there and not on the whole icon.
  playIcon(cr, cx - s * 0.11, cy, s * 0.36);
}

// The outline grows with the lettering at 11 percent of its size, for example 5.5 for size 50, so
// small and large labels keep the same look.
void label(cairo_t* cr, const std::string& s, double cx, double cy, double size, Col fill = pal::white) {
  TextStyle st;
  st.size = size;
  st.fill = fill;
  st.outline = kInk;
  st.outlineWidth = size * 0.11;
  text(cr, 2, s, cx, cy, st);
}

// A square-ish game button (w x h picture) with an icon drawn by f in its middle.
void squareButton(cairo_t* cr, double w, double h, Col base, const std::function<void(double, double, double)>& f) {
  buttonBody(cr, 4, 4, w - 8, h - 8, 22, base);
  // The icon's scale follows the shorter side, so it fits a button of either shape: 124 x 108
  // gives a size of 59.4 centred at (62, 51). The callback gets just these numbers and must bring
  // its own cairo context.
  f(w / 2, h / 2 - 3, std::min(w, h) * 0.55);
}

void numberBadge(cairo_t* cr, int n) {
  cairo_arc(cr, 20, 19, 18, 0, 2 * M_PI);
  // The gradient runs over the disc's own height, 19 - 18 to 19 + 18. Other discs here follow the
  // same rule, so moving one means moving its gradient too.
  vgrad(cr, 1, 37, hex(0xff6a5a), hex(0xb01818));
  fillStroke(cr, pal::goldLight, 2.5);
  TextStyle st;
  // Two digits are set smaller so that they fit in the same disc.
  st.size = n >= 10 ? 21 : 25;
  st.fill = pal::white;
  st.outline = hex(0x4a0000);
  st.outlineWidth = 2.2;
  text(cr, 2, std::to_string(n), 20, 19, st);
}

// Gold numbers with a dark outline, in the titles' face.
TextStyle goldNumber(double size, Col outline, double outlineWidth) {
  TextStyle st;
  st.size = size;
  st.goldFill = true;
  st.outline = outline;
  st.outlineWidth = outlineWidth;
  st.face = Face::Serif;
  return st;
}

void resultDigit(cairo_t* cr, int d) {
  text(cr, 2, std::to_string(d), 20, 27, goldNumber(54, hex(0x3a1e00), 3));
}

// Rewards of 1000 coins or more ask for a hundreds picture of two digits.
void resultDigits(cairo_t* cr, int n) {
  TextStyle st = goldNumber(54, hex(0x3a1e00), 3);
  // Around the middle at x 40, a limit of 72 leaves 4 px at either side of the 80 px picture.
  st.maxWidth = 72;
  text(cr, 2, std::to_string(n), 40, 27, st);
}

void countdown(cairo_t* cr, int n) {
  glow(cr, 100, 100, 98, hex(0xffe27a, 0.45));
  cairo_arc(cr, 100, 100, 70, 0, 2 * M_PI);
  vgrad(cr, 30, 170, hex(0x5a3ac8), hex(0x231a6a));
  fillStroke(cr, pal::gold, 7);
  text(cr, 2, std::to_string(n), 100, 98, goldNumber(110, hex(0x2a1400), 5));
}

// Paints one frame of a burst. t goes from 0 at frame 0 to 1 at frame 6, and position, size and
// opacity all follow from it. At frame 3 the glow has radius 40 and opacity 0.4, and the sparkles
// stand 31 px out at size 8.4. The division is by 6.0 because whole-number division would hold t
// at 0 until the last frame.
void goldEffect(cairo_t* cr, int f) {
  double t = f / 6.0;
  double c = 60;
  glow(cr, c, c, 20 + 40 * t, hex(0xffe27a, 0.8 * (1 - t)));
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4 + t * 0.6;
    // The sparkles fly from 8 to 54 px out while shrinking from 12 to 4.8, which keeps their
    // centres inside the 120 px picture, whose middle is at 60.
    double d = 8 + 46 * t;
    sparkle(cr, c + std::cos(a) * d, c + std::sin(a) * d, 12 * (1 - 0.6 * t), hex(0xfff6c0, 1 - t * 0.85));
  }
  star(cr, c, c, 22 * (1 - t) + 4, 6, 4, t);
  setCol(cr, hex(0xffffff, 1 - t));
  cairo_fill(cr);
}

void lightRays(cairo_t* cr) {
  double c = 90;
  // The twelve wedges stand 30 degrees apart and are about 15 degrees wide, so rays and gaps look
  // equally broad. They gather in one path, which a single fill then colours with one gradient.
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c + std::cos(a - 0.13) * 90, c + std::sin(a - 0.13) * 90);
    cairo_line_to(cr, c + std::cos(a + 0.13) * 90, c + std::sin(a + 0.13) * 90);
    cairo_close_path(cr);
  }
  cairo_pattern_t* p = cairo_pattern_create_radial(c, c, 10, c, c, 90);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.8, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0);
  cairo_set_source(cr, p);
  // The context holds its own reference after cairo_set_source, so the pattern can be released
  // before the fill without losing it.
  cairo_pattern_destroy(p);
  cairo_fill(cr);
  glow(cr, c, c, 60, hex(0xfff6b0, 0.8));
}

void questPanel(cairo_t* cr) {
  // The panel starts at y 58, below the top of the picture, so that the ribbon can rise 18 px
  // above its edge. The ribbon must be drawn after it to lie on top.
  panel(cr, 6, 58, 588, 300, 30);
  // Title ribbon behind the stage label.
  // The stage label sits at (320, 77), the rows at y 160, 226, 292, counts at x 518.
  rrect(cr, 200, 40, 240, 74, 30);
  vgrad(cr, 40, 114, hex(0xc83a5a), hex(0x7a1030));
  fillStroke(cr, pal::gold, 4);
  // The rows are pictures of their own (startRow.png): the board shows only the rows a round asks for.
}

// One target row of the quest board: the name's strip and the count's box with its "×".
void questRow(cairo_t* cr) {
  // The row's middle line in a 60 px high picture. The strip reaches 28 px either way, which
  // leaves 2 px at the top and bottom for the outer half of its outline.
  const double y = 30;
  rrect(cr, 2, y - 28, 530, 56, 20);
  vgrad(cr, y - 28, y + 28, pal::cream, pal::paper);
  fillStroke(cr, hex(0x8a6a3a), 2.5);
  rrect(cr, 420, y - 22, 104, 44, 16);
  setCol(cr, hex(0xffe6d0));
  fillStroke(cr, hex(0xc07050), 2);
  TextStyle st;
  st.size = 26;
  st.fill = hex(0xaa1919);
  text(cr, 2, "\u00d7", 436, y, st);
}

// Shows level as gold stars out of seven: 0 leaves all of them dim and 7 lights all. The star path
// is built before the branch, which then picks just the paint and the edge.
void levelBar(cairo_t* cr, int level) {
  rrect(cr, 2, 2, 236, 32, 14);
  setCol(cr, hex(0x1a1450));
  fillStroke(cr, pal::goldDark, 2.5);
  for (int i = 0; i < 7; ++i) {
    // The stars' centres are at x + 12, so they run from 24 to 219 in steps of 32.5, inside a bar
    // that spans 2 to 238.
    double x = 12 + i * 32.5;
    star(cr, x + 12, 18, 12, 5, 5);
    if (i < level) {
      vgrad(cr, 6, 30, pal::goldLight, hex(0xe08a10));
      fillStroke(cr, hex(0x5a3a00), 1.5);
    } else {
      setCol(cr, hex(0x3a3470));
      fillStroke(cr, hex(0x5a5498), 1.5);
    }
  }
}

// Both states use the same body rectangle and picture size, so swapping one picture for the other
// does not shift the button.
void stageButton(cairo_t* cr, bool locked) {
  const double w = 112, h = 118;
  if (locked) {
    buttonBody(cr, 4, 4, w - 8, h - 10, 24, hex(0x4a4a6a));
    // Padlock at the bottom right.
    double cx = 86, cy = 90;
    // The negative direction takes the arc from right to left over the top, which gives the
    // shackle; cairo_arc with the same angles would draw the lower half. The lock's body starts at
    // the arc's centre line, right under the shackle's ends.
    cairo_arc_negative(cr, cx, cy - 6, 9, 0, M_PI);
    cairo_set_line_width(cr, 5);
    setCol(cr, hex(0xd0d6de));
    cairo_stroke(cr);
    rrect(cr, cx - 13, cy - 6, 26, 22, 5);
    vgrad(cr, cy - 6, cy + 16, pal::goldLight, pal::goldDark);
    fillStroke(cr, hex(0x3a2a00), 2);
  } else {
    buttonBody(cr, 4, 4, w - 8, h - 10, 24, hex(0xf5b52a));
    star(cr, 26, 24, 8, 3, 4);
    setCol(cr, hex(0xffffff, 0.8));
    cairo_fill(cr);
  }
}

// page counts from 0 and the numbers from 1. On page 2, button 7 gets 2 * 20 + 7 + 1 = 48, in
// column 2 and row 1, so its grid point is (335, 216). The lettering sits 4 px higher.
void pagePoints(cairo_t* cr, int page) {
  // Stage numbers over the 20 buttons of one page; buttons are at the grid of the stage map.
  // Button i sits at (75 + 130 (i mod 5), 80 + 136 (i div 5)) of this picture.
  for (int i = 0; i < 20; ++i) {
    double x = 75 + 130 * (i % 5), y = 80 + 136 * (i / 5);
    TextStyle st;
    st.size = 44;
    st.fill = pal::white;
    st.outline = hex(0x3a1a00);
    st.outlineWidth = 4;
    st.face = Face::Serif;
    text(cr, 2, std::to_string(page * 20 + i + 1), x, y - 4, st);
  }
}

void moneyBg(cairo_t* cr) {
  rrect(cr, 10, 8, 250, 50, 25);
  setCol(cr, hex(0x0a0826, 0.85));
  fillStroke(cr, pal::gold, 3);
  // The coin is centred on the bar's middle line, y 33, and sticks out past the bar's left end.
  coin(cr, 30, 33, 24);
  cairo_arc(cr, 236, 33, 18, 0, 2 * M_PI);
  vgrad(cr, 15, 51, hex(0x7ae06a), hex(0x1f8a2a));
  fillStroke(cr, hex(0x0a3a10), 2);
  label(cr, "+", 236, 31, 28);
}

// One body with two faces: the time button has a clock shifted up and left to make room for "+20",
// the other a magnifier near the middle. The prices are painted into the picture, so a new price
// needs a change here as well.
void helpButton(cairo_t* cr, bool timeBtn) {
  buttonBody(cr, 4, 4, 92, 92, 24, timeBtn ? hex(0x2f7de1) : hex(0x8a3ad8));
  if (timeBtn) {
    clockIcon(cr, 44, 44, 58);
    label(cr, "+20", 66, 70, 22, pal::goldLight);
  } else {
    magnifierIcon(cr, 50, 46, 62);
  }
  // The price plate starts at y 85 while the button ends at 96, so it overlaps the button's lower
  // edge and has to be painted after it. Coin and price share its middle line at y 99.5.
  rrect(cr, 10, 85, 80, 29, 14);
  setCol(cr, hex(0x0a0826, 0.9));
  fillStroke(cr, pal::gold, 2);
  coin(cr, 23, 99.5, 9);
  label(cr, timeBtn ? "900" : "500", 58, 99.5, 22, pal::goldLight);
}

void timeBg(cairo_t* cr) {
  rrect(cr, 4, 4, 92, 48, 18);
  setCol(cr, hex(0x0a0826, 0.9));
  fillStroke(cr, pal::gold, 3);
}

void emptyBtn(cairo_t* cr) {
  buttonBody(cr, 4, 4, 222, 72, 30, hex(0x3fae49));
  coin(cr, 40, 38, 20);
}

// The button of an owned character that is not in use: picking it costs nothing, so it shows no coin.
void charSelectBtn(cairo_t* cr) {
  buttonBody(cr, 4, 4, 222, 72, 30, hex(0x3fae49));
}

// Built from back to front: a shadow moved 4 px right and 6 px down, a gold plate, the coloured
// face inset by 6 px so that the gold remains as a frame, and a faint darker field near the top.
// The order of these fills makes the layers.
void skillCard(cairo_t* cr, Col top, Col bottom) {
  rrect(cr, 6, 8, 258, 508, 26);
  setCol(cr, hex(0x000000, 0.4));
  cairo_fill(cr);
  rrect(cr, 2, 2, 258, 508, 26);
  vgrad(cr, 2, 510, pal::goldLight, pal::goldDark);
  cairo_fill(cr);
  rrect(cr, 8, 8, 246, 496, 22);
  vgrad(cr, 8, 504, top, bottom);
  cairo_fill(cr);
  rrect(cr, 22, 36, 218, 190, 18);
  setCol(cr, hex(0x000000, 0.08));
  cairo_fill(cr);
}

// which indexes both tables without a check, so it must be 0 to 5. The lettering-free tile scales
// with size, apart from the fixed 4 px margin and the 2 px lift of the emoji.
void siblingIcon(cairo_t* cr, int which, double size) {
  static const uint32_t em[] = {0x1F332, 0x1F333, 0x1F334, 0x1F342, 0x1F341, 0x1F341};
  static const Col cols[] = {hex(0x2f9a5a), hex(0x3a7ad8), hex(0xd85a3a), hex(0x9a5ad8), hex(0xd8a03a), hex(0x5a5a9a)};
  double c = size / 2;
  buttonBody(cr, 4, 4, size - 8, size - 8, size * 0.22, cols[which]);
  emoji(cr, em[which], c, c - 2, size * 0.6);
}

void shopPack(cairo_t* cr, int i, const std::string& amount) {
  buttonBody(cr, 4, 4, 552, 96, 30, hex(0x5a3ad8));
  // Growing heaps of coins.
  cairo_save(cr);
  cairo_translate(cr, 30, 2);
  cairo_scale(cr, 0.9, 0.9);
  // The heap stops growing at index 3. Packs 3, 4 and 5 share the largest one, and the later two
  // are told apart by the extra emoji: one for pack 4, two for pack 5.
  drawCoinHeap(cr, std::min(i, 3));
  cairo_restore(cr);
  if (i >= 4) emoji(cr, 0x1F4B0, 160, 52, 60);
  if (i >= 5) emoji(cr, 0x1F48E, 204, 60, 44);
  TextStyle st;
  st.size = 46;
  st.goldFill = true;
  st.outline = hex(0x2a1400);
  st.outlineWidth = 3.5;
  text(cr, 2, amount, 330, 50, st);
  sparkle(cr, 500, 30, 12, pal::white);
}

// which 0 and 1 have their own colour and emoji; from 2 on the button shows sibling picture which
// - 2 on a shared base colour. When enabled is false the base and the reward turn grey, and a
// check mark takes the place of the empty label plate.
void freeButton(cairo_t* cr, int which, bool enabled, const std::string& reward) {
  static const Col cols[] = {hex(0x3a6ad8), hex(0x2fae6a)};
  Col base = which < 2 ? cols[which] : hex(0x8a4ad8);
  if (!enabled) base = hex(0x5a5a70);
  buttonBody(cr, 4, 4, 592, 92, 28, base);
  double iy = 48;
  if (which == 0)
    emoji(cr, 0x1F44D, 60, iy, 60, EmojiFx{false, 0, 0, 1, !enabled});
  else if (which == 1)
    emoji(cr, 0x1F4E2, 60, iy, 60, EmojiFx{false, 0, 0, 1, !enabled});
  else {
    cairo_save(cr);
    // A 72 px tile placed at (24, 12) has its middle at (60, 48), the same spot the emoji of the
    // other two buttons use.
    cairo_translate(cr, 24, 12);
    siblingIcon(cr, which - 2, 72);
    cairo_restore(cr);
  }
  coin(cr, 146, iy, 20);
  label(cr, reward, 226, iy, 34, enabled ? pal::goldLight : hex(0xd0d0d8));
  if (enabled) {
    // Under the label the dialog centres at x 465 of this picture.
    rrect(cr, 358, 20, 214, 58, 26);
    setCol(cr, pal::cream);
    fillStroke(cr, hex(0x8a6a3a), 2.5);
  } else {
    // Done: a check mark, no text.
    cairo_move_to(cr, 462, 48);
    cairo_line_to(cr, 484, 70);
    cairo_line_to(cr, 528, 24);
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setCol(cr, kInk);
    // Same two-pass outline as the stroked icons, with fixed widths: 14 of ink under 8 of green
    // leaves a 3 px rim.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 8);
    setCol(cr, hex(0x7ae06a));
    cairo_stroke(cr);
  }
}

}  // namespace

// Gives code outside this file a way to paint the help button, since helpButton itself is local to
// the unnamed namespace.
void drawHelpButton(cairo_t* cr, bool timeButton) {
  helpButton(cr, timeButton);
}

// Registers the pictures, each with a name, a width and height in px, and the function that paints
// it. The painters use fixed coordinates meant for exactly that size, so size and painter must
// change together. Loop values are captured by copy, so a painter does not depend on the loop
// variable still existing when it runs.
void addWidgets(Registry& r) {
  const std::string I = "images/";
  // Play scene.
  r.add(I + "PauseBtn.png", 96, 96, [](cairo_t* cr) {
    roundButton(cr, 48, 46, 42, hex(0x6a35b0));
    pauseIcon(cr, 48, 46, 44);
  });
  r.add(I + "HelpBtnTime.png", 100, 116, [](cairo_t* cr) { helpButton(cr, true); });
  r.add(I + "HelpBtnHint.png", 100, 116, [](cairo_t* cr) { helpButton(cr, false); });
  r.add(I + "MoneyBG.png", 270, 66, moneyBg);
  // The bar fills its picture from edge to edge with no margin; the half-clear white strip near
  // the top gives it a shine.
  r.add(I + "OrangeBar.png", 560, 12, [](cairo_t* cr) {
    rrect(cr, 0, 0, 560, 12, 6);
    vgrad(cr, 0, 12, hex(0xffc060), hex(0xe0501a));
    cairo_fill(cr);
    rrect(cr, 4, 1.5, 552, 3.5, 2);
    setCol(cr, hex(0xffffff, 0.5));
    cairo_fill(cr);
  });
  r.add(I + "TimeBg.png", 100, 56, timeBg);
  for (int n = 0; n <= 99; ++n)
    r.add(I + "Number/w" + std::to_string(n) + ".png", 40, 38, [n](cairo_t* cr) { numberBadge(cr, n); });
  // Frames count from 0 but the names from 1, so f 0 to 6 become gold_effect0001 to
  // gold_effect0007.
  for (int f = 0; f < 7; ++f)
    r.add(I + "animation/gold_effect000" + std::to_string(f + 1) + ".png", 120, 120,
          [f](cairo_t* cr) { goldEffect(cr, f); });
  r.add(I + "animation/XX.png", 96, 96, [](cairo_t* cr) {
    glow(cr, 48, 48, 46, hex(0xff3030, 0.4));
    crossIcon(cr, 48, 48, 80, hex(0xff3a3a));
  });
  r.add(I + "animation/light.png", 180, 180, [](cairo_t* cr) { lightRays(cr); });
  r.add(I + "animation/startt.png", 600, 370, questPanel);
  r.add(I + "animation/startRow.png", 534, 60, questRow);
  for (int n = 1; n <= 3; ++n)
    r.add(I + "animation/_" + std::to_string(n) + "go.png", 200, 200, [n](cairo_t* cr) { countdown(cr, n); });
  r.add(I + "HitNum/CoinPic.png", 48, 48, [](cairo_t* cr) { coin(cr, 24, 24, 21); });
  r.add(I + "HitNum/rs.png", 44, 44, [](cairo_t* cr) { clockIcon(cr, 22, 22, 44); });
  // The same clock as rs.png, with a small red cross painted over its lower right.
  r.add(I + "HitNum/ps.png", 44, 44, [](cairo_t* cr) {
    clockIcon(cr, 22, 22, 44);
    crossIcon(cr, 32, 32, 18, hex(0xff5a5a));
  });
  // Dialog buttons, narrow enough that the outer ones keep inside their panels.
  auto btn = [&](const std::string& name, Col base, std::function<void(cairo_t*, double, double, double)> icon) {
    r.add(I + name, 124, 108, [base, icon](cairo_t* cr) {
      squareButton(cr, 124, 108, base, [&](double x, double y, double s) { icon(cr, x, y, s); });
    });
  };
  btn("VideoAdBtn.png", hex(0xd83a8a), filmIcon);
  btn("NextBtn.png", hex(0x3fae49), playIcon);
  btn("BackToChooseStageBtn.png", hex(0x2f7de1), gridIcon);
  btn("RestartGameBtn.png", hex(0xf08a24), restartIcon);
  btn("ExitGameBtn.png", hex(0xc0392b), exitIcon);
  btn("ClosePauseDlgBtn.png", hex(0x3fae49), playIcon);
  // Larger than the other dialog buttons to hold two lines. squareButton passes x 75 and y 62, so
  // the clock and "+30" lie around y 50 and 52, with the coin and its price both at y 92.
  r.add(I + "Reset30sGameBtn.png", 150, 130, [](cairo_t* cr) {
    squareButton(cr, 150, 130, hex(0x2f7de1), [&](double x, double y, double s) {
      clockIcon(cr, x - 22, y - 10, s * 0.8);
      label(cr, "+30", x + 26, y - 12, 30, pal::goldLight);
      coin(cr, x - 30, y + 30, 12);
      label(cr, "1500", x + 14, y + 30, 24, pal::goldLight);
    });
  });
  for (int d = 0; d <= 9; ++d)
    r.add(I + "ResultCoin/" + std::to_string(d) + ".png", 40, 56, [d](cairo_t* cr) { resultDigit(cr, d); });
  // Continues where the single digits stop, so the names run from 0 to 99 without a gap; these
  // pictures are twice as wide.
  for (int n = 10; n <= 99; ++n)
    r.add(I + "ResultCoin/" + std::to_string(n) + ".png", 80, 56, [n](cairo_t* cr) { resultDigits(cr, n); });
  r.add(I + "FinishLayer/gold500.png", 260, 150, [](cairo_t* cr) {
    glow(cr, 130, 75, 110, hex(0xffe27a, 0.5));
    // Seven overlapping coins 26 px apart, from x 50 to 206, with every second one raised by 8 px
    // to make the row look like a loose pile.
    for (int k = 0; k < 7; ++k) coin(cr, 50 + k * 26, 100 - (k % 2) * 8, 26, 0.5);
    coin(cr, 76, 60, 30);
    label(cr, "+500", 170, 54, 50, pal::goldLight);
  });
  r.add(I + "FinishLayer/gold0.png", 260, 150, [](cairo_t* cr) {
    for (int k = 0; k < 3; ++k) coin(cr, 90 + k * 26, 100, 26, 0.5);
    label(cr, "+0", 170, 54, 50, hex(0xc8c8d8));
  });
  // Title scene.
  r.add(I + "SettingDlg/SettingBtn.png", 96, 96, [](cairo_t* cr) {
    roundButton(cr, 48, 46, 42, hex(0x3b2a7a));
    gearIcon(cr, 48, 46, 52);
  });
  r.add(I + "TrainingLayer/TrainingBtn.png", 96, 96, [](cairo_t* cr) {
    roundButton(cr, 48, 46, 42, hex(0x2f7de1));
    label(cr, "?", 48, 44, 52);
  });
  r.add(I + "baha_icon.png", 96, 96, [](cairo_t* cr) {
    roundButton(cr, 48, 46, 42, hex(0x1a9ac8));
    emoji(cr, 0x1F4AC, 48, 46, 48);
  });
  // Settings.
  r.add(I + "SettingDlg/CloseDlgBtn.png", 76, 76, [](cairo_t* cr) {
    roundButton(cr, 38, 36, 32, hex(0xc0392b));
    crossIcon(cr, 38, 36, 34);
  });
  r.add(I + "SettingDlg/MusicBtn.png", 144, 144, [](cairo_t* cr) {
    roundButton(cr, 72, 70, 64, hex(0x6a35b0));
    noteIcon(cr, 72, 70, 70);
  });
  r.add(I + "SettingDlg/SoundBtn.png", 144, 144, [](cairo_t* cr) {
    roundButton(cr, 72, 70, 64, hex(0x2f7de1));
    speakerIcon(cr, 72, 70, 70);
  });
  // A ring with a slash and nothing painted in between. The slash ends lie about 49.5 px from the
  // centre, so they meet the ring's middle line at radius 50.
  r.add(I + "SettingDlg/CloseBtn.png", 120, 120, [](cairo_t* cr) {
    cairo_arc(cr, 60, 60, 50, 0, 2 * M_PI);
    cairo_set_line_width(cr, 12);
    setCol(cr, hex(0xe02020, 0.9));
    cairo_stroke(cr);
    cairo_move_to(cr, 25, 95);
    cairo_line_to(cr, 95, 25);
    // Line width and colour are still set from the ring; cairo_stroke clears the path but not
    // these.
    cairo_stroke(cr);
  });
  r.add(I + "SettingDlg/SettingLeftBtn.png", 84, 84, [](cairo_t* cr) {
    roundButton(cr, 42, 40, 36, hex(0xd8a020));
    arrowIcon(cr, 42, 40, 40, true);
  });
  r.add(I + "SettingDlg/SettingRightBtn.png", 84, 84, [](cairo_t* cr) {
    roundButton(cr, 42, 40, 36, hex(0xd8a020));
    arrowIcon(cr, 42, 40, 40, false);
  });
  // Maps.
  r.add(I + "BackBtn.png", 88, 88, [](cairo_t* cr) {
    roundButton(cr, 44, 42, 38, hex(0xc0392b));
    arrowIcon(cr, 44, 42, 42, true);
  });
  // Two sides times two states, giving four zone and four page buttons. The pressed ones differ
  // from the others in base colour alone, so the shape does not jump when pressed.
  for (int side = 0; side < 2; ++side)
    for (int pressed = 0; pressed < 2; ++pressed) {
      std::string dir = side == 0 ? "Left" : "Right";
      std::string suffix = pressed ? "Pressed.png" : ".png";
      r.add(I + "Zone" + dir + "Btn" + suffix, 96, 130, [side, pressed](cairo_t* cr) {
        buttonBody(cr, 6, 6, 84, 118, 30, pressed ? hex(0xb08010) : hex(0xf2b52a));
        arrowIcon(cr, 48, 62, 56, side == 0);
      });
      r.add(I + "Page" + dir + "Btn" + suffix, 84, 84, [side, pressed](cairo_t* cr) {
        roundButton(cr, 42, 40, 36, pressed ? hex(0xb08010) : hex(0xf2b52a));
        arrowIcon(cr, 42, 40, 40, side == 0);
      });
    }
  r.add(I + "ZoneSpotlight.png", 620, 240, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 310, 120);
    // Flattens the round glow into an ellipse: radius 300 stays 300 across but becomes 114 high,
    // which fits the 240 px picture. Restoring before the sparkles keeps them from being squashed
    // as well.
    cairo_scale(cr, 1, 0.38);
    glow(cr, 0, 0, 300, hex(0xfff2b0, 0.55));
    cairo_restore(cr);
    for (int i = 0; i < 6; ++i) sparkle(cr, 80 + i * 92, 40 + (i % 2) * 150, 10, hex(0xffffff, 0.9));
  });
  // 20 px of clear picture below the plate: the picture is placed 10 px below the
  // zone's progress number, so the plate's middle comes to lie under the number's.
  r.add(I + "ZoneAmount.png", 320, 120, [](cairo_t* cr) {
    // The plate runs from y 8 to 92, so its middle is at 50, which is 10 px above the picture's
    // middle at 60. That offset cancels the 10 px by which the picture is placed lower.
    rrect(cr, 6, 8, 308, 84, 34);
    vgrad(cr, 8, 92, pal::goldLight, pal::goldDark);
    cairo_fill(cr);
    rrect(cr, 14, 16, 292, 68, 28);
    vgrad(cr, 16, 84, pal::cream, pal::paper);
    cairo_fill(cr);
  });
  r.add(I + "YellowBtn.png", 112, 118, [](cairo_t* cr) { stageButton(cr, false); });
  r.add(I + "LockStage.png", 112, 118, [](cairo_t* cr) { stageButton(cr, true); });
  // The page dots under a field of several pages: the page in view lit gold, the others dim.
  r.add(I + "PageDot.png", 22, 22, [](cairo_t* cr) {
    cairo_arc(cr, 11, 11, 7, 0, 2 * M_PI);
    setCol(cr, hex(0x3a3470));
    fillStroke(cr, alpha(pal::goldLight, 0.7), 2);
  });
  // Larger than the dim dot, radius 9 against 7, but with the same picture size and centre, so the
  // row of dots keeps its spacing.
  r.add(I + "PageDotOn.png", 22, 22, [](cairo_t* cr) {
    cairo_arc(cr, 11, 11, 9, 0, 2 * M_PI);
    vgrad(cr, 2, 20, pal::goldLight, pal::goldDark);
    fillStroke(cr, hex(0x5a3a00), 2);
  });
  // p 0 to 4 become Point1 to Point5, which together number the stages from 1 to 100.
  for (int p = 0; p < 5; ++p)
    r.add(I + "Point" + std::to_string(p + 1) + ".png", 660, 560, [p](cairo_t* cr) { pagePoints(cr, p); });
  // Character and skill screen.
  r.add(I + "CloseCharAndSkillDlgBtn.png", 84, 84, [](cairo_t* cr) {
    roundButton(cr, 42, 40, 36, hex(0xc0392b));
    crossIcon(cr, 42, 40, 38);
  });
  r.add(I + "CharPic.png", 680, 560, [](cairo_t* cr) {
    paperBox(cr, 6, 6, 668, 548, 30);
    // Behind the portrait, which is centred at (194, 163) of this picture.
    rrect(cr, 64, 14, 260, 298, 24);
    setCol(cr, hex(0x3b2a7a));
    fillStroke(cr, pal::goldDark, 4);
    // Three rules beside the portrait at y 212, 272 and 332, all above the pale box that starts at
    // 360.
    for (int k = 0; k < 3; ++k) {
      cairo_move_to(cr, 352, 212 + k * 60);
      cairo_line_to(cr, 652, 212 + k * 60);
      setCol(cr, hex(0xc8a878));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
    rrect(cr, 22, 360, 636, 170, 20);
    setCol(cr, hex(0xffffff, 0.5));
    fillStroke(cr, hex(0xc8a878), 2);
  });
  r.add(I + "SkillBgPic.png", 640, 600, [](cairo_t* cr) {
    rrect(cr, 4, 4, 632, 592, 30);
    setCol(cr, hex(0x000000, 0.25));
    cairo_fill(cr);
  });
  r.add(I + "SkillWhiteBg.png", 270, 520, [](cairo_t* cr) { skillCard(cr, hex(0xfffaf0), hex(0xf0e0c0)); });
  r.add(I + "CharGreenBg.png", 270, 520, [](cairo_t* cr) { skillCard(cr, hex(0xe6f8d8), hex(0xb8e0a0)); });
  r.add(I + "CharPinkBg.png", 270, 520, [](cairo_t* cr) { skillCard(cr, hex(0xffe6f0), hex(0xf4b0cc)); });
  for (int l = 0; l <= 7; ++l)
    r.add(I + "SkillLvBar" + std::to_string(l) + ".png", 240, 36, [l](cairo_t* cr) { levelBar(cr, l); });
  r.add(I + "EmptyBtn.png", 230, 80, emptyBtn);
  r.add(I + "CharSelectBtn.png", 230, 80, charSelectBtn);
  // Shop.
  const char* packs[] = {"3000", "9450", "17250", "37500", "121500", "405000"};
  // Same order as packs: the plain digits go into the file name and these into the picture, so an
  // amount has to be changed in both lists at the same index.
  const char* shown[] = {"3,000", "9,450", "17,250", "37,500", "121,500", "405,000"};
  for (int i = 0; i < 6; ++i) {
    std::string s = shown[i];
    r.add(I + "ShopPage/Coin" + packs[i] + "Btn.png", 560, 104, [i, s](cairo_t* cr) { shopPack(cr, i, s); });
  }
  // Free coins and the more-games strip.
  r.add(I + "FreeCoinLayer/MsgCloceBtn.png", 76, 76, [](cairo_t* cr) {
    roundButton(cr, 38, 36, 32, hex(0xc0392b));
    crossIcon(cr, 38, 36, 34);
  });
  r.add(I + "RateLayer/CloseBtn.png", 76, 76, [](cairo_t* cr) {
    roundButton(cr, 38, 36, 32, hex(0xc0392b));
    crossIcon(cr, 38, 36, 34);
  });
  struct Free {
    const char* name;
    int which;
    const char* reward;
  };
  // which selects the look in freeButton: 0 and 1 are the two emoji buttons, 2 to 6 lead to
  // sibling pictures 0 to 4.
  for (const Free& f : {Free{"LikeBtn", 0, "+1000"}, Free{"ShareBtn", 1, "+200"}, Free{"ProjectHazelBtn", 2, "+1000"},
                        Free{"ProjectAlderBtn", 3, "+1000"}, Free{"ProjectBirchBtn", 4, "+1000"},
                        Free{"ProjectLarchBtn", 5, "+1000"}, Free{"ProjectCedarBtn", 6, "+1000"}}) {
    // The values are copied out because f refers to an element of a temporary list that ends with
    // the loop, while the painters may keep their captures longer.
    std::string reward = f.reward;
    int which = f.which;
    r.add(I + "FreeCoinLayer/Share/" + f.name + ".png", 600, 100,
          [which, reward](cairo_t* cr) { freeButton(cr, which, true, reward); });
    // The name with a 2 at its end is the same button in its done state.
    r.add(I + "FreeCoinLayer/Share/" + f.name + "2.png", 600, 100,
          [which, reward](cairo_t* cr) { freeButton(cr, which, false, reward); });
  }
  const char* sib[] = {"ProjectAlder", "ProjectBirch", "ProjectCedar"};
  for (int i = 0; i < 3; ++i)
    r.add(I + "MoreGameLayer/" + sib[i] + ".png", 124, 124, [i](cairo_t* cr) { siblingIcon(cr, i + 1, 124); });
}

}  // namespace paint
