// Full-screen pictures: backgrounds, the play field frame, dialog backdrops and zone pictures.
#include <array>
#include <cmath>
#include <vector>

#include "paint.h"

namespace paint {

// Paints the game's full-screen pictures, button faces and overlays with cairo. addScreens is the
// way in: it registers a file name, a pixel size and a painter function for each picture. A
// painter stacks its layers from back to front by calling the small helpers, so the order of the
// calls decides what covers what. The layers share only the cairo context, whose source colour,
// line width and clip carry over from one call to the next. Scattered details take their positions
// from noise01, fed with a seed and an index, so no random state is kept here. Coordinates are
// absolute units on a canvas of W by H unless a painter sets its own size.
constexpr int W = 720, H = 1136;

namespace {

// Each star takes four draws, from seed to seed + 3, for x, y, radius and brightness. Seeds less
// than four apart therefore share some of their draws. Brightness runs from 30% to 100% of maxA
// when noise01 stays within 0 to 1.
void stars(cairo_t* cr, double w, double h, int n, uint32_t seed, double maxA = 0.9) {
  for (int i = 0; i < n; ++i) {
    double x = noise01(seed, i) * w, y = noise01(seed + 1, i) * h;
    double r = 0.6 + noise01(seed + 2, i) * 1.6;
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setCol(cr, hex(0xffffff, maxA * (0.3 + 0.7 * noise01(seed + 3, i))));
    cairo_fill(cr);
    // Radii run from 0.6 to 2.2, so only a draw above 0.8125 passes 1.9 and earns the sparkle.
    if (r > 1.9) sparkle(cr, x, y, r * 3, hex(0xfff6d0, 0.8));
  }
}

void moon(cairo_t* cr, double x, double y, double r) {
  glow(cr, x, y, r * 3, hex(0xfff3c0, 0.25));
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  // The gradient's centre sits up and to the left of the disc's centre, which makes the flat
  // circle look like a lit ball.
  rgrad(cr, x - r * 0.3, y - r * 0.3, r * 1.2, hex(0xfffbe8), hex(0xf0d890));
  cairo_fill(cr);
  // The crater seeds are fixed, so every moon has the same face at any size. A crater's centre is
  // at most about 0.71 r from the middle and its radius at most 0.18 r, so none crosses the edge.
  for (int i = 0; i < 4; ++i) {
    cairo_arc(cr, x + (noise01(5, i) - 0.5) * r, y + (noise01(6, i) - 0.5) * r, r * (0.08 + 0.1 * noise01(7, i)), 0,
              2 * M_PI);
    setCol(cr, hex(0xd8c078, 0.5));
    cairo_fill(cr);
  }
}

// A row of roof tops from x0 to x1 with its base at y.
void skyline(cairo_t* cr, double x0, double x1, double base, double hmin, double hmax, uint32_t seed, Col c,
             bool windows = true) {
  double x = x0;
  int i = 0;
  // The outline starts and ends 400 below the base, so the houses stand on a solid body that is
  // filled down past the base. A caller that wants the ground free must paint over it afterwards.
  cairo_move_to(cr, x0, base + 400);
  std::vector<std::array<double, 4>> wins;
  // Houses are 40 to 110 wide and are added until x reaches x1, so the last one may run past x1.
  // Callers that need a clean right edge pass an x1 beyond the canvas.
  while (x < x1) {
    double w = 40 + noise01(seed, i) * 70;
    double h = hmin + noise01(seed + 1, i) * (hmax - hmin);
    // Four roof shapes: 0 stays flat, 1 is a gable, 2 has a chimney 30 high, and 3 is a half
    // circle as wide as the house.
    int roof = int(noise01(seed + 2, i) * 4);
    cairo_line_to(cr, x, base - h);
    if (roof == 1) {
      cairo_line_to(cr, x + w / 2, base - h - w * 0.45);
    } else if (roof == 2) {
      cairo_line_to(cr, x + w * 0.4, base - h);
      cairo_line_to(cr, x + w * 0.4, base - h - 30);
      cairo_line_to(cr, x + w * 0.55, base - h - 30);
      cairo_line_to(cr, x + w * 0.55, base - h);
    } else if (roof == 3) {
      cairo_arc(cr, x + w / 2, base - h, w / 2, M_PI, 2 * M_PI);
    }
    cairo_line_to(cr, x + w, base - h);
    // Windows are only collected here, because adding rectangles now would break the one outline
    // still being built. Six slots make two columns and three rows: for a house 100 wide they
    // start 8 and 54 from its left side, and 16, 46 and 76 below its top. Each slot is lit at odds
    // of about 0.35.
    if (windows)
      for (int k = 0; k < 6; ++k)
        if (noise01(seed + 9, i * 8 + k) < 0.35)
          wins.push_back({x + 8 + (k % 2) * (w / 2 - 4), base - h + 16 + (k / 2) * 30, 10, 14});
    x += w;
    ++i;
  }
  cairo_line_to(cr, x1, base + 400);
  cairo_close_path(cr);
  setCol(cr, c);
  cairo_fill(cr);
  // Drawn after the silhouette is filled, otherwise the houses would cover their own windows.
  for (auto& wv : wins) {
    cairo_rectangle(cr, wv[0], wv[1], wv[2], wv[3]);
    setCol(cr, hex(0xffd36a, 0.55));
    cairo_fill(cr);
  }
}

// Diamonds 24 wide and 36 high stand in rows 60 apart, with every second row shifted by 40. All go
// into one path and are filled once. The loops overrun w and h so the pattern has no bare margin,
// which means a caller that needs a hard edge has to clip.
void damask(cairo_t* cr, double w, double h, Col c) {
  for (double y = 0; y < h + 60; y += 60)
    for (double x = (int(y / 60) % 2) * 40; x < w + 80; x += 80) {
      cairo_move_to(cr, x, y - 18);
      cairo_line_to(cr, x + 12, y);
      cairo_line_to(cr, x, y + 18);
      cairo_line_to(cr, x - 12, y);
      cairo_close_path(cr);
    }
  setCol(cr, c);
  cairo_fill(cr);
}

// The beam is a triangle with its tip at x, y. Angles are in radians with y pointing down, so a
// negative a0 between 0 and -pi shines upwards. spread is half the opening angle: 0.1 gives a beam
// 0.2 wide.
void spotlightBeams(cairo_t* cr, double x, double y, double len, double a0, double spread, Col c) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + std::cos(a0 - spread) * len, y + std::sin(a0 - spread) * len);
  cairo_line_to(cr, x + std::cos(a0 + spread) * len, y + std::sin(a0 + spread) * len);
  cairo_close_path(cr);
  // The colour fades to nothing at distance len, so the straight far side of the triangle does not
  // show as an edge.
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, len);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  // cairo keeps its own reference to the current source, so the pattern can be released before the
  // fill uses it.
  cairo_pattern_destroy(p);
  cairo_fill(cr);
}

// The two ends of a zone's vertical gradient, and the code point of the picture on its button.
struct ZoneLook {
  Col top, bottom;
  uint32_t emblem;  // emoji
};
// Indexed by the zone number from 0 to 8. The same numbers select the cases in zoneMotif and
// wallpaper, so reordering this table means reordering both switches as well.
const ZoneLook kZones[9] = {
    {hex(0x0d2a4a), hex(0x061226), 0x2693},   // harbour: anchor
    {hex(0x1e1e5a), hex(0x0a0a26), 0x1F3D8},  // old town: houses
    {hex(0x2e1a5a), hex(0x120826), 0x1F3DB},  // museum: classical building
    {hex(0x4a1238), hex(0x1a0616), 0x1F3B0},  // casino: slot machine
    {hex(0x4a0f1e), hex(0x1a050c), 0x1F3BC},  // opera: musical score
    {hex(0x1e2e4a), hex(0x0a1020), 0x1F570},  // clock tower: mantelpiece clock
    {hex(0x0f3a3a), hex(0x051616), 0x1F682},  // night train: locomotive
    {hex(0x34185a), hex(0x100620), 0x1F3F0},  // castle
    {hex(0x3a2a0a), hex(0x140e02), 0x1F48E},  // royal vault: gem
};

// Draws a dark silhouette along the bottom of a w by h area, in black at opacity a. Zones without
// a case of their own get a skyline, whose seed includes z so that the rows of houses differ.
void zoneMotif(cairo_t* cr, int z, double w, double h, double a) {
  Col c = hex(0x000000, a);
  switch (z) {
    case 0:  // harbour: waves and masts
      // Each wave band is filled down to the bottom edge, so the bands overlap and the water
      // darkens downwards. With a at 0.4 each coat is 0.2, and four coats cover 1 - 0.8^4, about
      // 0.59.
      for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 0, h - 40 - i * 26);
        for (double x = 0; x <= w; x += 40)
          cairo_curve_to(cr, x + 10, h - 52 - i * 26, x + 30, h - 52 - i * 26, x + 40, h - 40 - i * 26);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        setCol(cr, hex(0x000000, a * 0.5));
        cairo_fill(cr);
      }
      for (int m = 0; m < 3; ++m) {
        double x = 120 + m * 220;
        cairo_rectangle(cr, x, h - 340, 8, 260);
        cairo_move_to(cr, x + 8, h - 330);
        cairo_line_to(cr, x + 90, h - 150);
        cairo_line_to(cr, x + 8, h - 150);
        cairo_close_path(cr);
        setCol(cr, c);
        cairo_fill(cr);
      }
      break;
    case 5:  // clock tower: gears
      for (int g = 0; g < 3; ++g) {
        // The middle gear is larger, at 90 against 70, and sits 60 lower than its neighbours.
        double gx = 140 + g * 230, gy = h - 160 + (g % 2) * 60, gr = 70 + 20 * (g % 2);
        star(cr, gx, gy, gr, gr * 0.82, 12);
        setCol(cr, c);
        cairo_fill(cr);
      }
      break;
    case 6:  // train: rails
      for (int k = 0; k < 2; ++k) {
        cairo_rectangle(cr, 0, h - 120 + k * 40, w, 8);
        setCol(cr, c);
        cairo_fill(cr);
      }
      for (double x = 0; x < w; x += 48) {
        cairo_rectangle(cr, x, h - 126, 18, 56);
        setCol(cr, c);
        cairo_fill(cr);
      }
      // The skyline's body reaches 400 below its base and so lies over the rails too. They still
      // show because the coats are translucent and add up; at full opacity they would vanish into
      // the black.
      skyline(cr, 0, w, h - 140, 30, 90, 71 + z, c, false);
      break;
    // The row starts and ends 20 outside the area, which keeps its upright sides out of view.
    default: skyline(cr, -20, w + 20, h - 20, 120, 300, 31 + z, c, false); break;
  }
}

// Covers the whole W by H canvas whatever the caller is painting. Odd rows start half a brick to
// the left, giving the usual bond.
void bricks(cairo_t* cr, double bw, double bh, Col mortar, Col face, uint32_t seed) {
  int row = 0;
  for (double y = 0; y < H; y += bh, ++row)
    for (double x = (row % 2) ? -bw / 2 : 0; x < W; x += bw) {
      // The inset of 2 on each side leaves a gap of 4 between bricks, where the background shows
      // through.
      rrect(cr, x + 2, y + 2, bw - 4, bh - 4, 3);
      // The index mixes row and x, so bricks vary between 60% and 100% of the face's opacity.
      setCol(cr, alpha(face, face.a * (0.6 + 0.4 * noise01(seed, row * 64 + int(x)))));
      cairo_fill_preserve(cr);
      setCol(cr, mortar);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
}

void column(cairo_t* cr, double x, double top, double bottom, double w, Col c) {
  // The shaft stops exactly where the blocks at top and bottom begin. The colours passed in are
  // translucent, so any overlap would show as a darker or lighter band.
  cairo_rectangle(cr, x - w / 2, top + 30, w, bottom - top - 60);
  setCol(cr, c);
  cairo_fill(cr);
  for (int k = 0; k < 4; ++k) {
    // Four grooves share the shaft's width less a margin of 6 on each side: for w = 60 they are 12
    // apart, starting 24 left of the centre.
    cairo_rectangle(cr, x - w / 2 + 6 + k * (w - 12) / 4, top + 34, 3, bottom - top - 68);
    setCol(cr, alpha(pal::black, c.a * 0.8));
    cairo_fill(cr);
  }
  for (double y : {top, bottom - 30}) {
    rrect(cr, x - w / 2 - 12, y, w + 24, 30, 4);
    setCol(cr, c);
    cairo_fill(cr);
  }
}

// A faint themed wall behind the objects of each zone.
void wallpaper(cairo_t* cr, int z) {
  switch (z) {
    case 0: {  // harbour: a lighthouse beam over waves
      // An angle of 2.7 points left and slightly down, so the beam crosses the canvas from the
      // lamp near the right edge.
      spotlightBeams(cr, 620, 260, 900, 2.7, 0.1, hex(0xfff2b0, 0.12));
      cairo_rectangle(cr, 600, 240, 40, 300);
      setCol(cr, hex(0xffffff, 0.07));
      cairo_fill(cr);
      glow(cr, 620, 250, 60, hex(0xfff2b0, 0.25));
      for (double y = 300; y < H; y += 48) {
        cairo_move_to(cr, 0, y);
        for (double x = 0; x < W; x += 60) cairo_curve_to(cr, x + 15, y - 10, x + 45, y - 10, x + 60, y);
        setCol(cr, hex(0x9ad8ff, 0.08));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      break;
    }
    case 1:  // old town: brick wall and lit windows
      bricks(cr, 90, 40, hex(0x000000, 0.25), hex(0x8a5a8a, 0.10), 3);
      for (int i = 0; i < 6; ++i) {
        double x = 80 + (i % 3) * 250, y = 240 + (i / 3) * 380;
        // The corner radius is half the width of 90, which rounds the top and bottom into full
        // arches.
        rrect(cr, x, y, 90, 130, 45);
        setCol(cr, hex(0xffd36a, 0.10));
        cairo_fill(cr);
      }
      break;
    case 2:  // museum: columns and empty frames
      for (int i = 0; i < 4; ++i) column(cr, 90 + i * 180, 150, 950, 60, hex(0xd8d0ff, 0.07));
      for (int i = 0; i < 3; ++i) {
        // The frames are centred in the gaps between the columns: the first spans 130 to 230,
        // while the shafts beside it end at 120 and begin again at 240.
        rrect(cr, 130 + i * 180, 420, 100, 130, 6);
        setCol(cr, hex(0xffd36a, 0.10));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
      }
      break;
    case 3: {  // casino: card suits
      const char* suits[4] = {"\u2660", "\u2665", "\u2666", "\u2663"};
      // k runs on from row to row instead of starting again. The first row begins at x 105 and
      // holds five signs, so the second begins with suit 5 % 4 = 1 and the columns do not repeat
      // one suit.
      int k = 0;
      for (double y = 140; y < H; y += 130)
        for (double x = (int(y / 130) % 2) * 65 + 40; x < W; x += 130, ++k) {
          TextStyle st;
          st.size = 70;
          st.fill = (k % 2) ? hex(0xff6a8a, 0.10) : hex(0xffffff, 0.07);
          text(cr, 2, suits[k % 4], x, y, st);
        }
      break;
    }
    case 4:  // opera: curtain folds
      // Each strip of 60 is dark at both sides and light in the middle, so neighbours meet dark to
      // dark and read as folds. Twelve strips fill the width exactly.
      for (double x = 0; x < W; x += 60) {
        cairo_rectangle(cr, x, 0, 60, H);
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 60, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.18);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.5, 0.6, 0.08);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.18);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
        cairo_fill(cr);
      }
      glow(cr, 360, 620, 360, hex(0xffe6a0, 0.12));
      break;
    case 5:  // clock tower: gears
      for (int i = 0; i < 9; ++i) {
        double x = noise01(61, i) * W, y = 150 + noise01(62, i) * 820, r = 50 + noise01(63, i) * 70;
        star(cr, x, y, r, r * 0.84, 10 + i % 4, noise01(64, i));
        // The hub is traced in the negative direction. Under cairo's default winding rule, a
        // circle running against the outline around it is left out of the fill and becomes a hole.
        cairo_arc_negative(cr, x, y, r * 0.4, 2 * M_PI, 0);
        setCol(cr, hex(0xc8d8ff, 0.07));
        cairo_fill(cr);
      }
      break;
    case 6:  // night train: panelled carriage with windows
      for (double y = 0; y < H; y += 34) {
        cairo_rectangle(cr, 0, y, W, 2);
        setCol(cr, hex(0x000000, 0.2));
        cairo_fill(cr);
      }
      for (int i = 0; i < 4; ++i) {
        rrect(cr, 40 + i * 170, 300, 130, 180, 20);
        setCol(cr, hex(0x9affe0, 0.08));
        cairo_fill(cr);
        rrect(cr, 40 + i * 170, 640, 130, 180, 20);
        // Uses the colour set for the upper window, since a fill clears the path but keeps the
        // source.
        cairo_fill(cr);
      }
      break;
    case 7:  // castle: big stones and banners
      bricks(cr, 140, 70, hex(0x000000, 0.3), hex(0xb8a8e8, 0.08), 7);
      for (int i = 0; i < 3; ++i) {
        double x = 120 + i * 240;
        cairo_move_to(cr, x - 40, 160);
        cairo_line_to(cr, x + 40, 160);
        cairo_line_to(cr, x + 40, 420);
        // The middle of the lower edge is 40 higher than the corners, which cuts the swallowtail.
        cairo_line_to(cr, x, 380);
        cairo_line_to(cr, x - 40, 420);
        cairo_close_path(cr);
        setCol(cr, hex(0xd83a5a, 0.12));
        cairo_fill(cr);
      }
      break;
    default:  // royal vault: a lattice and the round door
      // Starting at -H lets the slanted lines reach the lower left corner as well. All lines are
      // stroked as one path, so the translucent gold does not double where they cross.
      for (double x = -H; x < W; x += 70) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + H, H);
        cairo_move_to(cr, x + H, 0);
        cairo_line_to(cr, x, H);
      }
      setCol(cr, hex(0xffd36a, 0.06));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      cairo_arc(cr, 360, 560, 260, 0, 2 * M_PI);
      setCol(cr, hex(0xffd36a, 0.08));
      cairo_set_line_width(cr, 26);
      cairo_stroke(cr);
      // Eight spokes run from radius 60 to 200, clear of the ring, whose inner edge is at 247.
      // They keep the ring's colour and change only the line width.
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        cairo_move_to(cr, 360 + std::cos(a) * 60, 560 + std::sin(a) * 60);
        cairo_line_to(cr, 360 + std::cos(a) * 200, 560 + std::sin(a) * 200);
      }
      cairo_set_line_width(cr, 14);
      cairo_stroke(cr);
      break;
  }
}

// With dark set, the zone's colours and wallpaper are replaced by a red-brown look with brick, and
// the motif is always number 1. z then affects only the seed of the stars.
void zoneBackground(cairo_t* cr, int z, bool dark) {
  ZoneLook L = dark ? ZoneLook{hex(0x2a0e1e), hex(0x070208), 0} : kZones[z];
  cairo_rectangle(cr, 0, 0, W, H);
  vgrad(cr, 0, H, mix(L.top, hex(0x8a9aff), 0.18), L.bottom);
  cairo_fill(cr);
  glow(cr, 360, 520, 520, alpha(mix(L.top, hex(0xffffff), 0.35), 0.25));
  if (dark) {
    bricks(cr, 100, 46, hex(0x000000, 0.35), hex(0x8a2a3a, 0.10), 11);
    glow(cr, 360, 560, 440, hex(0xb01030, 0.16));
  } else {
    wallpaper(cr, z);
  }
  stars(cr, W, 140, 14, 100 + z, 0.6);
  zoneMotif(cr, dark ? 1 : z, W, H, 0.4);
  // Vignette.
  cairo_rectangle(cr, 0, 0, W, H);
  // The vignette goes last so that it shades all layers alike. It is clear up to radius 250 and
  // reaches half black at 760; a lower corner, about 679 from the centre, gets an opacity of about
  // 0.42.
  cairo_pattern_t* p = cairo_pattern_create_radial(360, 560, 250, 360, 560, 760);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.5);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
}

void blueBg(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, W, H);
  vgrad(cr, 0, H, hex(0x1a2a7a), hex(0x0a0e34));
  cairo_fill(cr);
  damask(cr, W, H, hex(0xffffff, 0.05));
  glow(cr, 360, 420, 420, hex(0x6a7aff, 0.18));
  stars(cr, W, H, 70, 7, 0.6);
}

// The bar is 6 high and centred on y, so it hides a seam lying at y. The studs start 30 in from x0
// and repeat every 120.
void goldRule(cairo_t* cr, double y, double x0, double x1) {
  cairo_rectangle(cr, x0, y - 3, x1 - x0, 6);
  vgrad(cr, y - 3, y + 3, pal::goldLight, pal::goldDark);
  cairo_fill(cr);
  for (double x = x0 + 30; x < x1; x += 120) {
    cairo_move_to(cr, x, y - 7);
    cairo_line_to(cr, x + 7, y);
    cairo_line_to(cr, x, y + 7);
    cairo_line_to(cr, x - 7, y);
    cairo_close_path(cr);
    setCol(cr, pal::gold);
    fillStroke(cr, pal::goldDark, 1.5);
  }
}

// The frame over the play field: lettering bands above and below, a clear window between.
void frameOverlay(cairo_t* cr) {
  // The area between these values and inside the side rails stays transparent except for a faint
  // shadow, so whatever lies under this picture shows through.
  const double top = 112, bottom = 914, side = 5;
  // Bands.
  cairo_rectangle(cr, 0, 0, W, top);
  vgrad(cr, 0, top, hex(0x2c2270), hex(0x15104a));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, bottom, W, H - bottom);
  vgrad(cr, bottom, H, hex(0x1d165a), hex(0x0b0826));
  cairo_fill(cr);
  damask(cr, W, top, hex(0xffffff, 0.04));
  // Diamonds in the first row reach 18 above their row line, so without the clip they would spill
  // out of the bottom band into the window. The restore drops both the clip and the shift.
  cairo_save(cr);
  cairo_rectangle(cr, 0, bottom, W, H - bottom);
  cairo_clip(cr);
  cairo_translate(cr, 0, bottom);
  damask(cr, W, H - bottom, hex(0xffffff, 0.04));
  cairo_restore(cr);
  // Side rails.
  for (double x : {0.0, W - side}) {
    cairo_rectangle(cr, x, top, side, bottom - top);
    vgrad(cr, top, bottom, pal::gold, pal::goldDark);
    cairo_fill(cr);
  }
  // Inner shadow of the window.
  for (int i = 0; i < 10; ++i) {
    rrect(cr, side + i, top + i, W - 2 * side - 2 * i, bottom - top - 2 * i, 14);
    setCol(cr, hex(0x000000, 0.05));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // Drawn after the bands, rails and shadow so that the rules cover the joints at both edges of
  // the window.
  goldRule(cr, top, 0, W);
  goldRule(cr, bottom, 0, W);
  // The done/total plate and the time bar track. The targets' name plates are
  // pictures of their own (TargetPlate.png): a round shows only those it uses.
  rrect(cr, 444, 64 - 17, 140, 34, 14);
  vgrad(cr, 64 - 17, 64 + 17, pal::cream, pal::paper);
  fillStroke(cr, pal::goldDark, 2.5);
  TextStyle slash;
  slash.size = 30;
  slash.fill = hex(0x8a2a1a);
  text(cr, 2, "/", 513, 64, slash);
  // The track spans y 87 to 105 and its outline ends at 106, just above the gold rule, which
  // begins at 109.
  rrect(cr, 30, 87, 568, 18, 9);
  setCol(cr, hex(0x0a0826));
  fillStroke(cr, pal::goldDark, 2);
  // A sleeping hourglass at the start of the bar.
  // Bottom band ornaments.
  star(cr, 540, 1010, 10, 4, 4);
  setCol(cr, alpha(pal::gold, 0.6));
  cairo_fill(cr);
  TextStyle cap;
  cap.size = 20;
  cap.fill = alpha(pal::goldLight, 0.7);
  text(cr, 2, "SILKHAND", 360, 1110, cap);
}

// A dimmed screen with a gold-rimmed panel; returns nothing, draws in place.
// One target's name plate with the badge socket behind its number picture, at the left.
void targetPlate(cairo_t* cr) {
  // Sized for a picture of 342 by 44: the plate's outline ends at about x 341 and the socket's
  // outline spans 1 to 43. Moving either outwards would cut it off.
  rrect(cr, 44, 5, 296, 34, 14);
  vgrad(cr, 5, 39, pal::cream, pal::paper);
  fillStroke(cr, pal::goldDark, 2.5);
  cairo_arc(cr, 22, 22, 20, 0, 2 * M_PI);
  setCol(cr, hex(0x0a0826));
  fillStroke(cr, pal::goldDark, 2);
}

// The veil must come first, or it would dim the panel too.
void dialogBackdrop(cairo_t* cr, double x, double y, double w, double h, double dim = 0.55) {
  veil(cr, W, H, dim);
  panel(cr, x, y, w, h, 30);
}

void bubble(cairo_t* cr, double x, double y, double w, double h, double tailX, double tailY) {
  rrect(cr, x, y, w, h, 26);
  // The tail starts 2 above the lower edge so that it joins the body without a gap. It is left
  // open at the top: the fill closes it by itself, while the stroke follows only its two slanting
  // sides.
  cairo_move_to(cr, tailX - 20, y + h - 2);
  cairo_line_to(cr, tailX, tailY);
  cairo_line_to(cr, tailX + 24, y + h - 2);
  setCol(cr, pal::cream);
  cairo_fill_preserve(cr);
  setCol(cr, hex(0x8a6a3a));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  rrect(cr, x + 3, y + 3, w - 6, h - 6, 24);
  setCol(cr, pal::cream);
  cairo_fill(cr);
}

void resultDlg(cairo_t* cr) {
  // Wide enough to hold the next-stage button at the right end of the button row.
  dialogBackdrop(cr, 8, 232, 704, 654);
  // Trophy with rays on the left.
  for (int i = 0; i < 12; ++i) spotlightBeams(cr, 200, 470, 200, i * M_PI / 6, 0.12, hex(0xffe27a, 0.25));
  glow(cr, 200, 470, 150, hex(0xffe27a, 0.35));
  emojiSticker(cr, 0x1F3C6, 200, 470, 170, {}, 4);
  sparkle(cr, 110, 380, 16, pal::white);
  sparkle(cr, 300, 560, 12, pal::white);
  // Praise bubble.
  bubble(cr, 400, 318, 268, 160, 420, 520);
  // Reward row.
  rrect(cr, 446, 560, 246, 72, 20);
  setCol(cr, hex(0x0a0826, 0.75));
  fillStroke(cr, pal::goldDark, 2);
  coin(cr, 500, 596, 24);
  for (int i = 0; i < 3; ++i) {
    // Three wells centred at x 584, 626 and 668 leave gaps of 4. The last ends at 687, inside the
    // row's right side at 692.
    rrect(cr, 584 + 42 * i - 19, 596 - 29, 38, 58, 8);
    setCol(cr, hex(0x1a1450));
    cairo_fill(cr);
  }
  goldRule(cr, 712, 44, 676);
}

void failDlg(cairo_t* cr) {
  dialogBackdrop(cr, 14, 232, 692, 654);
  glow(cr, 360, 480, 190, hex(0xff5a4a, 0.3));
  cairo_save(cr);
  // Shifts the origin by half of the scaled size, 108 * 1.7 / 2 = 91.8, so a drawing 108 wide and
  // high is centred on 360, 470. The shift comes before the scale and is therefore not enlarged
  // itself.
  cairo_translate(cr, 360 - 108 * 1.7 / 2, 470 - 108 * 1.7 / 2);
  cairo_scale(cr, 1.7, 1.7);
  // The hourglass without its tag: empty top, full bottom.
  drawEmptyHourglass(cr);
  cairo_restore(cr);
  // Alarm marks.
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 3; ++k) {
      // The three marks fan out at -0.5, 0 and 0.5 radians, and side mirrors them to the left and
      // right of the glass.
      double a = -0.5 + k * 0.5;
      double x0 = 360 + side * (130 + 0 * k), y0 = 430 + k * 40;
      cairo_move_to(cr, x0 + side * 10 * std::cos(a), y0 + 10 * std::sin(a));
      cairo_line_to(cr, x0 + side * 50 * std::cos(a), y0 + 50 * std::sin(a));
      cairo_set_line_width(cr, 8);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      setCol(cr, pal::red);
      cairo_stroke(cr);
    }
  goldRule(cr, 712, 44, 676);
}

void pauseDlg(cairo_t* cr) {
  dialogBackdrop(cr, 14, 232, 692, 654);
  glow(cr, 200, 460, 140, hex(0xffd9a0, 0.3));
  emojiSticker(cr, 0x2615, 200, 460, 160, {}, 4);
  // Steam.
  for (int k = 0; k < 3; ++k) {
    double x = 170 + k * 30;
    cairo_move_to(cr, x, 370);
    // The control points swing 14 to one side and then to the other, giving each wisp an S shape
    // as it rises from 370 to 310.
    cairo_curve_to(cr, x - 14, 350, x + 14, 330, x, 310);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setCol(cr, hex(0xffffff, 0.5));
    cairo_stroke(cr);
  }
  paperBox(cr, 385, 350, 268, 200, 24);
  goldRule(cr, 712, 44, 676);
}

void finishDlg(cairo_t* cr) {
  dialogBackdrop(cr, 40, 214, 640, 560);
  // The paper holds the message label's 540 x 140 box (centred at y 409) inside
  // the panel's gold line, under the title ribbon's tails (y 317) and above the
  // bonus coins (y 503).
  paperBox(cr, 66, 328, 588, 162, 22);
  // Ten sparkles at steps of 36 degrees lie on a flattened ellipse, 150 by 46 in its half axes.
  for (int i = 0; i < 10; ++i) {
    double a = i * M_PI / 5;
    sparkle(cr, 373 + std::cos(a) * 150, 562 + std::sin(a) * 46, 10, hex(0xffe27a, 0.9));
  }
}

void shopPage(cairo_t* cr) {
  dialogBackdrop(cr, 18, 44, 684, 896);
  for (int i = 0; i < 6; ++i) {
    double y = 195 + 113 * i;
    // Gets the same rectangle as the backing drawn next, so the two lines have to change together.
    // Rows are 96 high and 113 apart, which leaves 17 between them.
    insidePanel(cr, 60, y - 48, 604, 96, "row backing");
    rrect(cr, 60, y - 48, 604, 96, 22);
    setCol(cr, hex(0x000000, 0.25));
    cairo_fill(cr);
  }
}

void freeCoinDlg(cairo_t* cr) {
  // Tall enough for the last row's backing to end above the bottom rim.
  dialogBackdrop(cr, 18, 34, 684, 932);
  for (int i = 0; i < 7; ++i) {
    // Seven rows 114 apart put the last centre at 883 and its lower edge at 933, while the panel
    // ends at 966.
    double y = 199 + 114 * i;
    insidePanel(cr, 42, y - 50, 636, 100, "row backing");
    rrect(cr, 42, y - 50, 636, 100, 22);
    setCol(cr, hex(0x000000, 0.22));
    cairo_fill(cr);
  }
}

void settingDlg(cairo_t* cr) {
  // Only the panel is drawn, without dialogBackdrop, so this picture puts no dimming veil around
  // it.
  panel(cr, 70, 262, 580, 566, 30);
  // Music and sound sockets, then the language row.
  for (double x : {253.0, 465.0}) {
    cairo_arc(cr, x, 505, 80, 0, 2 * M_PI);
    setCol(cr, hex(0x000000, 0.25));
    cairo_fill(cr);
  }
  rrect(cr, 190, 664, 340, 70, 35);
  setCol(cr, hex(0x0a0826, 0.85));
  fillStroke(cr, pal::goldDark, 2.5);
  emoji(cr, 0x1F310, 360, 625, 34);
  goldRule(cr, 598, 110, 610);
}

// panelHeight counts from y 24, not from the top of the picture: 340 ends the panel at 364, and
// 412 ends it at 436. The paper follows w with a margin of 40 on each side.
void msgPanel(cairo_t* cr, double w, double panelHeight) {
  // The text is centred at y 163, the buttons at y 290; the paper leaves the
  // text's 500 wide box a margin on either side.
  panel(cr, 4, 24, w - 8, panelHeight, 28);
  paperBox(cr, 40, 86, w - 80, 154, 20);
}

void startPageBg(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, W, H);
  vgrad(cr, 0, H, hex(0x1b1560), hex(0x07051a));
  cairo_fill(cr);
  stars(cr, W, 700, 120, 17);
  moon(cr, 610, 585, 52);
  // Both beams rise from the bottom edge. The skylines painted next hide their feet, so the light
  // seems to come from behind the houses.
  spotlightBeams(cr, 120, 1136, 1000, -1.2, 0.09, hex(0xbfd4ff, 0.18));
  spotlightBeams(cr, 620, 1136, 1000, -1.9, 0.08, hex(0xffe6a0, 0.15));
  // The farther row is taller and a little lighter; the nearer one, lower and darker, is painted
  // over it to give depth.
  skyline(cr, -20, W + 20, 1000, 160, 360, 5, hex(0x120e36));
  skyline(cr, -20, W + 20, 1080, 80, 220, 9, hex(0x0a081e));
  // A thief silhouette with a cape on a roof.
  cairo_save(cr);
  cairo_translate(cr, 150, 840);
  // The cape hangs from the local origin, so the translate above moves the whole figure. Head and
  // hat reuse the cape's colour, which stays set through the later fills.
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, -50, 40, -80, 120, -70, 170);
  cairo_line_to(cr, 60, 170);
  cairo_curve_to(cr, 50, 110, 30, 40, 0, 0);
  setCol(cr, hex(0x05040e));
  cairo_fill(cr);
  cairo_arc(cr, 0, -12, 18, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_rectangle(cr, -24, -34, 48, 8);
  cairo_rectangle(cr, -14, -66, 28, 34);
  cairo_fill(cr);
  cairo_restore(cr);
  // Ground band for the bottom buttons.
  cairo_rectangle(cr, 0, 990, W, 146);
  vgrad(cr, 990, H, hex(0x0a081e, 0.0), hex(0x0a081e, 0.9));
  cairo_fill(cr);
}

void chooseZoneBg(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, W, H);
  vgrad(cr, 0, H, hex(0x2a1a6a), hex(0x0a0824));
  cairo_fill(cr);
  damask(cr, W, H, hex(0xffffff, 0.045));
  stars(cr, W, H, 60, 29, 0.5);
  // Velvet curtains at the sides.
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < 4; ++k) {
      // Strips 16 wide lie side by side from each edge inwards, and their opacity falls from 0.55
      // to 0.25 so the curtain fades towards the middle.
      double x = side ? W - 18 - k * 16 : 18 + k * 16;
      cairo_rectangle(cr, x - 8, 0, 16, H);
      setCol(cr, hex(0x5a0a2a, 0.55 - k * 0.1));
      cairo_fill(cr);
    }
  }
  // Top and bottom bands.
  cairo_rectangle(cr, 0, 0, W, 110);
  vgrad(cr, 0, 110, hex(0x140e40), hex(0x140e40, 0.0));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 900, W, H - 900);
  vgrad(cr, 900, H, hex(0x140e40, 0.0), hex(0x0a0824));
  cairo_fill(cr);
  goldRule(cr, 908, 0, W);
}

void charAndSkillDlg(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, W, H);
  vgrad(cr, 0, H, hex(0x24186a), hex(0x0a0824));
  cairo_fill(cr);
  damask(cr, W, H, hex(0xffffff, 0.04));
  panel(cr, 10, 150, 700, 740, 30);
  // Tab rail.
  rrect(cr, 16, 166, 688, 84, 20);
  setCol(cr, hex(0x000000, 0.3));
  cairo_fill(cr);
  goldRule(cr, 898, 0, W);
  cairo_rectangle(cr, 0, 0, W, 130);
  vgrad(cr, 0, 130, hex(0x0a0824), hex(0x0a0824, 0));
  cairo_fill(cr);
}

// The same picture with the panel's inside cut out: laid over the sliding cards
// so that they end at the panel's inner rim instead of sliding over it.
void charAndSkillRim(cairo_t* cr) {
  // Repainting the whole dialog keeps both pictures in step. The opening below has its own
  // numbers, though, and must be adjusted by hand if the panel is moved or resized.
  charAndSkillDlg(cr);
  cairo_save(cr);
  // CLEAR erases to full transparency whatever the source colour is. The save and restore around
  // it keep later drawing from erasing as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  rrect(cr, 25, 252, W - 50, 624, 18);
  cairo_fill(cr);
  cairo_restore(cr);
}

void zoneButton(cairo_t* cr, int z) {
  const double w = 520, h = 420;
  const ZoneLook& L = kZones[z];
  rrect(cr, 6, 10, w - 12, h - 14, 36);
  setCol(cr, hex(0x000000, 0.5));
  cairo_fill(cr);
  // The gold face is 6 narrower and 10 lower in height than the picture, which leaves room for the
  // shadow at the right and below. Its centre is therefore at w / 2 - 3, the x used for the
  // emblem.
  rrect(cr, 0, 0, w - 6, h - 10, 36);
  vgrad(cr, 0, h, pal::goldLight, pal::goldDark);
  cairo_fill(cr);
  cairo_save(cr);
  // Clips to a window 12 inside the gold face on all sides, so the scene cannot paint over the
  // rim. zoneLocked darkens this same rectangle, and the two must stay equal.
  rrect(cr, 12, 12, w - 30, h - 34, 28);
  cairo_clip(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  vgrad(cr, 0, h, mix(L.top, hex(0x6a7aff), 0.25), L.bottom);
  cairo_fill(cr);
  stars(cr, w, h * 0.6, 40, 300 + z);
  moon(cr, 420, 64, 28);
  cairo_save(cr);
  // Squeezes the motif, drawn W wide, into the button's width: 520 / 720 is about 0.72. Heights
  // are not scaled. The inner restore ends the squeeze but keeps the clip.
  cairo_scale(cr, w / W, 1);
  zoneMotif(cr, z, W, h - 20, 0.55);
  cairo_restore(cr);
  skyline(cr, 0, w, h - 30, 40, 110, 400 + z, mix(L.bottom, hex(0x000000), 0.4));
  glow(cr, w / 2 - 3, 205, 170, hex(0xffe9a0, 0.4));
  emojiSticker(cr, L.emblem, w / 2 - 3, 200, 190, {}, 5);
  cairo_restore(cr);
  // Zone number medal.
  cairo_arc(cr, 62, 62, 38, 0, 2 * M_PI);
  vgrad(cr, 24, 100, pal::goldLight, pal::goldDark);
  fillStroke(cr, hex(0x5a3a00), 3);
  TextStyle st;
  st.size = 44;
  st.fill = hex(0x3a1e00);
  st.face = Face::Serif;
  // Zones count from 0 in the code and from 1 on the medal, as in the picture names.
  text(cr, 2, std::to_string(z + 1), 62, 60, st);
}

// Laid over the picture of a zone not yet reached: the window darkened, a padlock in the middle.
void zoneLocked(cairo_t* cr) {
  const double w = 520, h = 420;
  rrect(cr, 12, 12, w - 30, h - 34, 28);
  setCol(cr, hex(0x0a0826, 0.62));
  cairo_fill(cr);
  const double cx = w / 2 - 3, cy = 215;
  glow(cr, cx, cy, 120, hex(0x000000, 0.35));
  // The shackle, then the body over its ends.
  cairo_arc_negative(cr, cx, cy - 22, 38, 0, M_PI);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr, 22);
  setCol(cr, hex(0x3a2a00));
  // Keeps the path for a second, narrower stroke: 14 on top of 22 leaves a dark outline 4 wide on
  // each side.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 14);
  setCol(cr, hex(0xd0d6de));
  cairo_stroke(cr);
  rrect(cr, cx - 62, cy - 26, 124, 98, 16);
  vgrad(cr, cy - 26, cy + 72, pal::goldLight, pal::goldDark);
  fillStroke(cr, hex(0x3a2a00), 4);
  // The keyhole.
  cairo_arc(cr, cx, cy + 12, 12, 0, 2 * M_PI);
  // The slot overlaps the circle, and both run clockwise, so the overlap stays filled under the
  // default winding rule.
  cairo_move_to(cr, cx - 7, cy + 16);
  cairo_line_to(cr, cx + 7, cy + 16);
  cairo_line_to(cr, cx + 4, cy + 46);
  cairo_line_to(cr, cx - 4, cy + 46);
  cairo_close_path(cr);
  setCol(cr, hex(0x3a2a00));
  cairo_fill(cr);
}

void redAlarm(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, W, H);
  // The centre stays clear up to radius 300 and the red grows outwards. A corner is about 672
  // away, which falls between the last two stops and gives an opacity of about 0.5.
  cairo_pattern_t* p = cairo_pattern_create_radial(360, 568, 300, 360, 568, 720);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.05, 0.05, 0.25);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.1, 0.1, 0.6);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
  cairo_fill(cr);
}

void logoPic(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, W, H);
  vgrad(cr, 0, H, hex(0x0a0824), hex(0x1a1250));
  cairo_fill(cr);
  glow(cr, 360, 520, 300, hex(0x8a6aff, 0.3));
  // A silk glove emblem: a gold ring with a star.
  cairo_arc(cr, 360, 500, 120, 0, 2 * M_PI);
  setCol(cr, pal::gold);
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  star(cr, 360, 500, 80, 32, 5);
  // The gradient spans 80 above and below the star's centre at y 500, the same as its outer
  // radius.
  vgrad(cr, 420, 580, pal::goldLight, pal::goldDark);
  cairo_fill(cr);
  TextStyle st;
  st.size = 58;
  st.goldFill = true;
  st.face = Face::Serif;
  st.outline = hex(0x1a0e00);
  st.outlineWidth = 2;
  text(cr, 2, "SILKHAND", 360, 700, st);
  TextStyle st2;
  st2.size = 26;
  st2.fill = hex(0xc8c0ff);
  text(cr, 2, "GAMES", 360, 760, st2);
}

}  // namespace

// The names ending in .jpg belong to painters that first fill the whole canvas, as that format
// holds no transparency. Pictures meant to lie over others are registered as .png.
void addScreens(Registry& r) {
  r.add("images/BlueBg.jpg", W, H, blueBg);
  // Each lambda captures z by value, so its painter keeps its own zone number even if it runs
  // after the loop has ended. File numbers start at 1, which leaves 0 free for the frame overlay.
  for (int z = 0; z < 9; ++z)
    r.add("images/GamePageBG3-" + std::to_string(z + 1) + ".png", W, H,
          [z](cairo_t* cr) { zoneBackground(cr, z, false); });
  // The 0 passed here selects no zone colours or wallpaper, because the dark branch ignores both.
  r.add("images/GamePageBG3-dark.png", W, H, [](cairo_t* cr) { zoneBackground(cr, 0, true); });
  r.add("images/GamePageBG3-0.png", W, H, frameOverlay);
  r.add("images/TargetPlate.png", 342, 44, targetPlate);
  r.add("images/RedAlarm.png", W, H, redAlarm);
  r.add("images/ResultDlg.png", W, H, resultDlg);
  r.add("images/FailDlg.png", W, H, failDlg);
  r.add("images/PauseDlg.png", W, H, pauseDlg);
  r.add("images/FinishLayer/FinishLayer.png", W, H, finishDlg);
  r.add("images/ShopPage/ShopPage.png", W, H, shopPage);
  r.add("images/FreeCoinLayer/FreeCoinDlg.png", W, H, freeCoinDlg);
  r.add("images/SettingDlg/SettingDlg.png", W, H, settingDlg);
  r.add("images/MsgLayer/MsgLayer.png", 640, 440, [](cairo_t* cr) {
    // The panel ends a rim's width under the 84 high buttons.
    msgPanel(cr, 640, 340);
  });
  r.add("images/RateLayer/RateDlg.png", 620, 440, [](cairo_t* cr) {
    msgPanel(cr, 620, 412);
    for (int i = 0; i < 5; ++i) {
      // Five stars from x 150 to 470 are centred on the 620 wide picture. Their tops at y 358
      // clear the buttons, which end at 332, and their lower points stay above the panel's end at
      // 436.
      star(cr, 150 + i * 80, 380, 22, 9, 5);
      vgrad(cr, 358, 402, pal::goldLight, pal::goldDark);
      fillStroke(cr, hex(0x5a3a00), 2);
    }
  });
  r.add("images/BlackPage.png", W, H, [](cairo_t* cr) { veil(cr, W, H, 0.6); });
  r.add("images/EnemyDes/mask_75.png", W, H, [](cairo_t* cr) { veil(cr, W, H, 0.75); });
  r.add("images/TrainingLayer/TrainingBG.png", W, H, [](cairo_t* cr) { veil(cr, W, H, 0.62); });
  r.add("images/StartPageBG.jpg", W, H, startPageBg);
  r.add("images/ChooseZonePageBG.jpg", W, H, chooseZoneBg);
  r.add("images/CharAndSkillDlg.jpg", W, H, charAndSkillDlg);
  r.add("images/CharAndSkillDlgRim.png", W, H, charAndSkillRim);
  r.add("images/LogoPic.png", W, H, logoPic);
  for (int z = 0; z < 9; ++z)
    r.add("images/ZoneBtn" + std::to_string(z + 1) + ".png", 520, 420, [z](cairo_t* cr) { zoneButton(cr, z); });
  r.add("images/ZoneLocked.png", 520, 420, zoneLocked);
}

}  // namespace paint
