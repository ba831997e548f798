// Obstacles: plates, smoke kings and littles, doors and walking figures, with
// every frame their animations use, for every kind of game/data/ObstacleKinds.h
// by its row's art. One cartoon style: flat shading, dark outlines.
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/data/ObstacleKinds.h"
#include "paint.h"

namespace paint {

namespace {

using Art = std::function<void(cairo_t*)>;

// Cuts the art into jittered tiles that fly outwards, turn and fade (t from 0 to 1).
void shatter(cairo_t* cr, double w, double h, const Art& art, double t, uint32_t seed, int nx = 3, int ny = 3) {
  // Grid corner (i, j) moves by up to 0.3 of a tile, given noise from 0 to 1, and border corners
  // stay put. The offset depends on the corner alone, so neighbouring tiles share it and the uncut
  // art shows no gaps. For w 112 and nx 3 a tile is 37.3 wide and the shift at most 11.2, so
  // corners can't swap places.
  auto jx = [&](int i, int j) {
    double base = w * i / nx;
    if (i == 0 || i == nx) return base;
    return base + (noise01(seed + i * 31, j) - 0.5) * w / nx * 0.6;
  };
  auto jy = [&](int i, int j) {
    double base = h * j / ny;
    if (j == 0 || j == ny) return base;
    return base + (noise01(seed + j * 17, i + 99) - 0.5) * h / ny * 0.6;
  };
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      double px[4] = {jx(i, j), jx(i + 1, j), jx(i + 1, j + 1), jx(i, j + 1)};
      double py[4] = {jy(i, j), jy(i + 1, j), jy(i + 1, j + 1), jy(i, j + 1)};
      double cx = (px[0] + px[1] + px[2] + px[3]) / 4, cy = (py[0] + py[1] + py[2] + py[3]) / 4;
      double dx = cx - w / 2, dy = cy - h / 2;
      // The middle tile of a 3 x 3 cut sits almost on the centre. The floor of 1 avoids a division
      // by zero there and lets that tile drift less than the outer ones.
      double len = std::max(1.0, std::hypot(dx, dy));
      double dist = t * (26 + 20 * noise01(seed, i * 7 + j));
      double spin = (noise01(seed + 5, i * 13 + j) - 0.5) * 1.6 * t;
      cairo_save(cr);
      // Moves the tile out along its line from the centre, and the t * t term adds a fall that
      // gathers speed: 4.5 down at t 0.5 and 18 at t 1.
      cairo_translate(cr, cx + dx / len * dist, cy + dy / len * dist + t * t * 18);
      cairo_rotate(cr, spin);
      double sc = 1 - 0.35 * t;
      cairo_scale(cr, sc, sc);
      // Shifts back by the tile's centre, so turn and scale pivot on it while the corners and the
      // art keep their own coordinates.
      cairo_translate(cr, -cx, -cy);
      cairo_move_to(cr, px[0], py[0]);
      for (int k = 1; k < 4; ++k) cairo_line_to(cr, px[k], py[k]);
      cairo_close_path(cr);
      // The clip has to come after the transform, since the tile's outline must travel with it.
      // The whole art is then drawn once per tile and cut down to this outline, nine times for 3 x
      // 3, so costly art makes a break slow to paint.
      cairo_clip(cr);
      cairo_push_group(cr);
      art(cr);
      cairo_pop_group_to_source(cr);
      // The group lets the art fade as one flat picture, without its overlapping shapes showing
      // through one another. The floor of 0 matters because look can pass a t above 1: at t 1.2
      // the sum would be -0.44.
      cairo_paint_with_alpha(cr, std::max(0.0, 1 - t * t));
      cairo_restore(cr);
    }
}

// ---------------------------------------------------------------- plates (112 x 112)

void wood(cairo_t* cr) {
  const double x0 = 6, y0 = 8, w = 100, h = 96;
  for (int i = 0; i < 3; ++i) {
    double x = x0 + i * w / 3;
    rrect(cr, x + 1, y0 + (i == 1 ? -3 : 0), w / 3 - 2, h + (i == 1 ? 4 : 0), 5);
    Col a = i == 1 ? hex(0xd7a05c) : hex(0xc88c48);
    vgrad(cr, y0, y0 + h, a, hex(0x8a5526));
    fillStroke(cr, hex(0x4a2a10), 3);
    // Grain.
    cairo_set_line_width(cr, 1.5);
    setCol(cr, hex(0x7a4618, 0.6));
    for (int g = 0; g < 3; ++g) {
      double gx = x + 8 + g * 9;
      cairo_move_to(cr, gx, y0 + 8);
      cairo_curve_to(cr, gx + 4, y0 + 30, gx - 4, y0 + 60, gx + 2, y0 + h - 8);
      cairo_stroke(cr);
    }
  }
  for (double by : {y0 + 18, y0 + h - 30}) {
    rrect(cr, x0 - 2, by, w + 4, 14, 4);
    vgrad(cr, by, by + 14, hex(0xb57a3a), hex(0x74421a));
    fillStroke(cr, hex(0x4a2a10), 2.5);
    for (int n = 0; n < 3; ++n) {
      cairo_arc(cr, x0 + 16 + n * 34, by + 7, 3, 0, 2 * M_PI);
      setCol(cr, hex(0x3a3a44));
      cairo_fill(cr);
    }
  }
}

// Leaves just the closed outline as the current path; the caller has to set a colour and fill it.
void stoneShape(cairo_t* cr) {
  cairo_move_to(cr, 14, 30);
  cairo_curve_to(cr, 20, 8, 70, 2, 92, 16);
  cairo_curve_to(cr, 108, 28, 110, 70, 100, 90);
  cairo_curve_to(cr, 88, 110, 30, 110, 14, 94);
  cairo_curve_to(cr, 2, 80, 4, 44, 14, 30);
  cairo_close_path(cr);
}

// The value of cracks matters only as zero or more than zero, as one fixed crack pattern serves
// for both 1 and 2.
void stone(cairo_t* cr, int cracks) {
  stoneShape(cr);
  rgrad(cr, 44, 36, 90, hex(0xb8b8c8), hex(0x5a5a70));
  fillStroke(cr, hex(0x25253a), 3.5);
  // Facets and speckles.
  cairo_move_to(cr, 22, 40);
  cairo_curve_to(cr, 40, 30, 60, 28, 86, 30);
  setCol(cr, hex(0xffffff, 0.35));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Fixed seeds put the speckles in the same places on each call, so they don't jump when the
  // whole stone gives way to the cracked one.
  for (int i = 0; i < 14; ++i) {
    double x = 22 + noise01(7, i) * 72, y = 26 + noise01(9, i) * 70;
    cairo_arc(cr, x, y, 1.5 + noise01(3, i) * 2, 0, 2 * M_PI);
    setCol(cr, hex(0x3a3a50, 0.5));
    cairo_fill(cr);
  }
  if (cracks > 0) {
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setCol(cr, hex(0x15152a));
    cairo_move_to(cr, 58, 8);
    cairo_line_to(cr, 52, 34);
    cairo_line_to(cr, 64, 50);
    cairo_line_to(cr, 50, 72);
    cairo_line_to(cr, 60, 104);
    cairo_move_to(cr, 64, 50);
    cairo_line_to(cr, 92, 58);
    cairo_move_to(cr, 52, 34);
    cairo_line_to(cr, 26, 44);
    cairo_stroke(cr);
  }
}

// Damage adds up: 0 is whole, 1 adds the lower right dent, and 2 keeps that dent and adds the
// upper left one with wider cracks.
void iron(cairo_t* cr, int damage) {
  rrect(cr, 6, 6, 100, 100, 10);
  vgrad(cr, 6, 106, hex(0xd9e2ec), hex(0x6c7a8c));
  fillStroke(cr, hex(0x1e2633), 3.5);
  rrect(cr, 14, 14, 84, 84, 6);
  vgrad(cr, 14, 98, hex(0xa9b6c6), hex(0x8090a4));
  cairo_fill(cr);
  // Shine.
  cairo_move_to(cr, 20, 60);
  cairo_line_to(cr, 60, 20);
  cairo_line_to(cr, 74, 20);
  cairo_line_to(cr, 20, 74);
  cairo_close_path(cr);
  setCol(cr, hex(0xffffff, 0.35));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    // Walks the four corners: i 0 gives (18, 18), 1 gives (94, 18), 2 gives (18, 94) and 3 gives
    // (94, 94).
    double x = i % 2 ? 94 : 18, y = i < 2 ? 18 : 94;
    cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
    rgrad(cr, x - 1.5, y - 1.5, 6, hex(0xf0f4f8), hex(0x4a5666));
    fillStroke(cr, hex(0x1e2633), 1.5);
  }
  if (damage >= 1) {
    // A dent.
    cairo_arc(cr, 70, 66, 14, 0, 2 * M_PI);
    // The outer colour has alpha 0, so the dent melts into the plate instead of ending in a hard
    // ring.
    rgrad(cr, 74, 70, 16, hex(0x5a6678), hex(0x9aa8b8, 0.0));
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.5);
    setCol(cr, hex(0x1a202a));
    cairo_move_to(cr, 70, 66);
    cairo_line_to(cr, 84, 52);
    cairo_line_to(cr, 96, 54);
    cairo_move_to(cr, 70, 66);
    cairo_line_to(cr, 62, 84);
    cairo_stroke(cr);
  }
  if (damage >= 2) {
    cairo_arc(cr, 38, 40, 12, 0, 2 * M_PI);
    rgrad(cr, 42, 44, 14, hex(0x4a5666), hex(0x9aa8b8, 0.0));
    cairo_fill(cr);
    cairo_set_line_width(cr, 3);
    setCol(cr, hex(0x10141c));
    cairo_move_to(cr, 38, 40);
    cairo_line_to(cr, 22, 30);
    cairo_move_to(cr, 38, 40);
    cairo_line_to(cr, 50, 22);
    cairo_line_to(cr, 58, 12);
    cairo_move_to(cr, 38, 40);
    cairo_line_to(cr, 56, 58);
    // This crack runs on to (70, 66), the centre of the first dent, and so ties the two dents
    // together.
    cairo_line_to(cr, 70, 66);
    cairo_stroke(cr);
  }
}

// ---------------------------------------------------------------- creatures

struct Scheme {
  Col light, dark, line, eye, pupil;
};
// These live as long as the program, which look needs: its drawings keep a pointer to a scheme and
// run after look has returned.
const Scheme kBlack{hex(0x5a5470), hex(0x17141f), hex(0x07060c), hex(0xffd23a), hex(0x3a0a00)};
const Scheme kGreen{hex(0x9cf07a), hex(0x2b8a3a), hex(0x0c3a14), hex(0xfff27a), hex(0xb0100a)};
const Scheme kWhite{hex(0xffffff), hex(0xb9c6dc), hex(0x56648a), hex(0x2a3a8a), hex(0xffffff)};
const Scheme kPurple{hex(0xd08cff), hex(0x6a1fa8), hex(0x2a0a4a), hex(0xfff6a0), hex(0x2a0a4a)};
const Scheme kStorm{hex(0x8a8fb0), hex(0x2e3150), hex(0x0e0f20), hex(0xfff27a), hex(0x3a2a00)};

// Declared ahead because kingCrown, just below, calls it.
void crown(cairo_t* cr, double cx, double top, double w);

// Kings wear their crown tilted on the right, clear of the hit point bar over their middle.
void kingCrown(cairo_t* cr, double x, double bottom, double w) {
  cairo_save(cr);
  cairo_translate(cr, x, bottom);
  cairo_rotate(cr, 0.42);
  crown(cr, 0, -w * 0.55, w);
  cairo_restore(cr);
}

// The height follows from the width, at 0.55 of it. The middle point reaches top, the outer two
// stop a fifth of the height lower, and the dips between them lie at 0.55 of the height.
void crown(cairo_t* cr, double cx, double top, double w) {
  double h = w * 0.55;
  cairo_move_to(cr, cx - w / 2, top + h);
  cairo_line_to(cr, cx - w / 2, top + h * 0.2);
  cairo_line_to(cr, cx - w / 4, top + h * 0.55);
  cairo_line_to(cr, cx, top);
  cairo_line_to(cr, cx + w / 4, top + h * 0.55);
  cairo_line_to(cr, cx + w / 2, top + h * 0.2);
  cairo_line_to(cr, cx + w / 2, top + h);
  cairo_close_path(cr);
  vgrad(cr, top, top + h, pal::goldLight, pal::goldDark);
  fillStroke(cr, hex(0x5a3a00), 2.5);
  cairo_arc(cr, cx, top + h * 0.68, w * 0.08, 0, 2 * M_PI);
  setCol(cr, pal::red);
  cairo_fill(cr);
}

// Angry eyes; mood 0 normal, 1 squeezed shut (hit), 2 dizzy spirals.
void eyes(cairo_t* cr, double cx, double cy, double s, const Scheme& sc, int mood, double look = 0) {
  for (int side = -1; side <= 1; side += 2) {
    double ex = cx + side * s * 0.36;
    if (mood == 1) {
      cairo_set_line_width(cr, s * 0.09);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      setCol(cr, sc.line);
      cairo_move_to(cr, ex - s * 0.14, cy - s * 0.1);
      cairo_line_to(cr, ex + s * 0.12 * -side * -1, cy);
      cairo_line_to(cr, ex - s * 0.14, cy + s * 0.1);
      if (side > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, ex + s * 0.14, cy - s * 0.1);
        cairo_line_to(cr, ex - s * 0.12, cy);
        cairo_line_to(cr, ex + s * 0.14, cy + s * 0.1);
      }
      cairo_stroke(cr);
      // A squeezed eye has no eyeball and no brow, so the rest of the loop body is skipped.
      continue;
    }
    cairo_save(cr);
    cairo_translate(cr, ex, cy);
    cairo_scale(cr, 1, 1.15);
    cairo_arc(cr, 0, 0, s * 0.17, 0, 2 * M_PI);
    // Restoring before painting leaves the oval path as it is but brings the pen back to an even
    // width. Stroked under the scale, the outline would be thicker at top and bottom than at the
    // sides.
    cairo_restore(cr);
    setCol(cr, sc.eye);
    fillStroke(cr, sc.line, s * 0.04);
    if (mood == 2) {
      cairo_set_line_width(cr, s * 0.03);
      setCol(cr, sc.pupil);
      // Two turns of a spiral whose radius grows with the angle. At the end a is near 12.3 and the
      // radius near 0.148 * s, which stays inside the eye's 0.17 * s.
      for (double a = 0; a < 4 * M_PI; a += 0.3) {
        double rr = s * 0.012 * a;
        if (a == 0)
          cairo_move_to(cr, ex, cy);
        else
          cairo_line_to(cr, ex + rr * std::cos(a), cy + rr * std::sin(a));
      }
      cairo_stroke(cr);
    } else {
      cairo_arc(cr, ex + look * s * 0.05, cy + s * 0.03, s * 0.075, 0, 2 * M_PI);
      setCol(cr, sc.pupil);
      cairo_fill(cr);
    }
    // Angry brow.
    cairo_set_line_width(cr, s * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setCol(cr, sc.line);
    // The inner end of the brow is higher up in the code's sense of side: side flips the offsets,
    // so one pair of lines serves as mirrored brows for both eyes.
    cairo_move_to(cr, ex - side * s * 0.2, cy - s * 0.26);
    cairo_line_to(cr, ex + side * s * 0.14, cy - s * 0.15);
    cairo_stroke(cr);
  }
}

// Open is a flattened dark oval. Closed is a zigzag of six steps of 0.073 * s, from -0.22 * s to
// about 0.218 * s, so it stays centred on cx.
void mouth(cairo_t* cr, double cx, double cy, double s, const Scheme& sc, bool open) {
  if (open) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, 0.7);
    cairo_arc(cr, 0, 0, s * 0.16, 0, 2 * M_PI);
    cairo_restore(cr);
    setCol(cr, hex(0x3a0008));
    fillStroke(cr, sc.line, s * 0.035);
    return;
  }
  cairo_move_to(cr, cx - s * 0.22, cy);
  for (int i = 1; i <= 6; ++i) cairo_line_to(cr, cx - s * 0.22 + i * s * 0.073, cy + ((i % 2) ? s * 0.07 : 0));
  cairo_set_line_width(cr, s * 0.045);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setCol(cr, sc.line);
  cairo_stroke(cr);
}

// A cloud of puffs around (cx, cy) with radius R; phase wobbles it.
void puffs(cairo_t* cr, double cx, double cy, double R, const Scheme& sc, double phase, double spread = 0,
           double fade = 1) {
  const int n = 8;
  // The cloud is built in a group and faded once at the end. Fading the puffs one by one would
  // show their overlaps and the dark layer beneath.
  cairo_push_group(cr);
  // The first pass lays down the full-size shapes in the line colour and the second covers them
  // with shaded ones at 0.86 of the size. What stays visible is one outline around the whole
  // cloud, with no lines where puffs overlap.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < n; ++i) {
      double a = i * 2 * M_PI / n + 0.3;
      // The 1.7 per puff puts neighbours out of step, so the cloud churns instead of pulsing as
      // one. The phase goes through a sine, so 2 * pi later the shape is the same again.
      double rr = R * (0.42 + 0.06 * std::sin(phase + i * 1.7));
      double d = R * 0.55 * (1 + spread * 1.4);
      double x = cx + d * std::cos(a), y = cy + d * std::sin(a) * 0.85;
      cairo_arc(cr, x, y, rr * (pass == 0 ? 1.0 : 0.86) * (1 + spread * 0.3), 0, 2 * M_PI);
      if (pass == 0) {
        setCol(cr, sc.line);
        cairo_fill(cr);
      } else {
        rgrad(cr, x - rr * 0.3, y - rr * 0.4, rr * 1.3, sc.light, sc.dark);
        cairo_fill(cr);
      }
    }
    // The filled core goes once the puffs have moved apart, otherwise a solid disc would stay
    // behind in the middle of the bursting cloud.
    if (spread < 0.3) {
      cairo_arc(cr, cx, cy, R * (pass == 0 ? 0.66 : 0.6), 0, 2 * M_PI);
      if (pass == 0)
        setCol(cr, sc.line);
      else
        rgrad(cr, cx - R * 0.2, cy - R * 0.3, R * 0.9, sc.light, sc.dark);
      cairo_fill(cr);
    }
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, fade);
}

// ATOP paints just where something has been drawn, so the white takes the shape of the figure.
// Call it inside a pushed group holding that figure alone; straight on the picture it would also
// whiten whatever lies behind. It leaves the operator at OVER.
void flash(cairo_t* cr, double w, double h, double a) {
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_rectangle(cr, 0, 0, w, h);
  setCol(cr, hex(0xffffff, a));
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// mode: 0 normal (frame f of 4), 1 hit (frame f of 2), 2 break (t)
void smoke(cairo_t* cr, double size, const Scheme& sc, bool king, int mode, int f, double t = 0) {
  double c = size / 2, R = size * (king ? 0.4 : 0.42);
  double phase = f * M_PI / 2;
  if (mode == 2) {
    puffs(cr, c, c + 4, R, sc, phase, t, 1 - t * 0.9);
    for (int i = 0; i < 6; ++i) {
      double a = i * M_PI / 3 + t;
      sparkle(cr, c + std::cos(a) * R * (0.6 + t), c + std::sin(a) * R * (0.6 + t), 6 + 6 * t,
              alpha(pal::white, 1 - t));
    }
    return;
  }
  // The width gets the inverse of the height, which keeps the area. The first hit frame is 0.82
  // high and about 1.22 wide, the second springs back to 1.08 high, and normal frames breathe by 3
  // percent.
  double squash = mode == 1 ? (f == 0 ? 0.82 : 1.08) : 1 + 0.03 * std::sin(phase);
  cairo_save(cr);
  // Scales around (c, c + 6), the middle of the cloud, so squashing does not shift it.
  cairo_translate(cr, c, c + 6);
  cairo_scale(cr, 1 / squash, squash);
  cairo_translate(cr, -c, -c - 6);
  cairo_push_group(cr);
  puffs(cr, c, c + 6, R, sc, phase);
  eyes(cr, c, c + 2 + (mode == 0 ? std::sin(phase) * 1.5 : 0), R, sc, mode == 1 ? (f == 0 ? 1 : 2) : 0,
       std::sin(phase));
  mouth(cr, c, c + R * 0.38, R, sc, mode == 1);
  if (mode == 1) flash(cr, size, size, f == 0 ? 0.55 : 0.25);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
  // Drawn after the group is painted, so the crown is neither squashed nor whitened. The first hit
  // frame lowers it by 6 to follow the flattened cloud.
  if (king) kingCrown(cr, c + R * 0.8, c - R * 0.42 + (mode == 1 && f == 0 ? 6 : 0), R * 0.62);
}

// Modes as in smoke. A hit has no bounce, and in mode 2 the body gives way to nine blobs that fly
// from 0.3 * R out to 1.6 * R, shrinking and fading with t.
void monster(cairo_t* cr, double size, bool king, int mode, int f, double t = 0) {
  const Scheme& sc = kPurple;
  double c = size / 2, R = size * 0.36;
  // The absolute sine gives one hop in four frames: 0, 0.71, 1 and 0.71 of the height, which for
  // size 150 is 7.5 at the top.
  double bounce = mode == 0 ? std::fabs(std::sin(f * M_PI / 4)) * size * 0.05 : 0;
  if (mode == 2) {
    for (int i = 0; i < 9; ++i) {
      double a = i * 2 * M_PI / 9;
      double d = R * (0.3 + 1.3 * t);
      cairo_arc(cr, c + std::cos(a) * d, c + 8 + std::sin(a) * d, R * 0.28 * (1 - t * 0.6), 0, 2 * M_PI);
      setCol(cr, alpha(mix(sc.light, sc.dark, 0.4), 1 - t * 0.8));
      cairo_fill(cr);
    }
    return;
  }
  double sq = mode == 1 ? (f == 0 ? 0.8 : 1.1) : 1.0 + 0.04 * std::sin(f * M_PI / 2);
  cairo_save(cr);
  // The pivot is a point near the feet at 0.9 of the size, so a squash presses the body towards
  // the ground, and the bounce lifts body and pivot together.
  cairo_translate(cr, c, size * 0.9 - bounce);
  cairo_scale(cr, 1 / sq, sq);
  cairo_translate(cr, -c, -size * 0.9);
  cairo_push_group(cr);
  // Horns.
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, c + side * R * 0.5, c - R * 0.6);
    cairo_curve_to(cr, c + side * R * 0.7, c - R * 1.1, c + side * R * 1.0, c - R * 1.2, c + side * R * 1.05,
                   c - R * 1.25);
    cairo_curve_to(cr, c + side * R * 0.9, c - R * 0.9, c + side * R * 0.95, c - R * 0.6, c + side * R * 0.85,
                   c - R * 0.35);
    cairo_close_path(cr);
    setCol(cr, hex(0xffe9c0));
    fillStroke(cr, sc.line, 2.5);
  }
  // Blob body.
  cairo_move_to(cr, c - R, c + R * 0.9);
  cairo_curve_to(cr, c - R * 1.25, c - R * 0.2, c - R * 0.7, c - R * 0.95, c, c - R * 0.95);
  cairo_curve_to(cr, c + R * 0.7, c - R * 0.95, c + R * 1.25, c - R * 0.2, c + R, c + R * 0.9);
  // Four scallops close the bottom edge from right to left, each 0.5 * R wide. The last ends at c
  // - R, where the outline began.
  for (int i = 0; i < 4; ++i) {
    double x0 = c + R - i * R * 0.5;
    cairo_curve_to(cr, x0 - R * 0.1, c + R * 1.1, x0 - R * 0.4, c + R * 1.1, x0 - R * 0.5, c + R * 0.9);
  }
  cairo_close_path(cr);
  rgrad(cr, c - R * 0.3, c - R * 0.4, R * 1.8, sc.light, sc.dark);
  fillStroke(cr, sc.line, 3);
  eyes(cr, c, c - R * 0.1, R * 1.1, sc, mode == 1 ? (f == 0 ? 1 : 2) : 0, std::sin(f * M_PI / 2));
  // Fanged mouth.
  cairo_move_to(cr, c - R * 0.4, c + R * 0.35);
  cairo_curve_to(cr, c - R * 0.2, c + R * 0.6, c + R * 0.2, c + R * 0.6, c + R * 0.4, c + R * 0.35);
  cairo_close_path(cr);
  setCol(cr, hex(0x3a0020));
  fillStroke(cr, sc.line, 2);
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, c + side * R * 0.28, c + R * 0.4);
    cairo_line_to(cr, c + side * R * 0.2, c + R * 0.55);
    cairo_line_to(cr, c + side * R * 0.12, c + R * 0.42);
    cairo_close_path(cr);
    setCol(cr, pal::white);
    cairo_fill(cr);
  }
  if (mode == 1) flash(cr, size, size, f == 0 ? 0.55 : 0.25);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
  // The crown stands outside the moved group, so the bounce has to be taken off here again to keep
  // it on the head.
  if (king) kingCrown(cr, c + R * 0.95, c - R * 0.45 - bounce, R * 0.62);
}

void bolt(cairo_t* cr, double x, double y, double s, double rot, Col c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, rot);
  cairo_scale(cr, s, s);
  cairo_move_to(cr, 2, -20);
  cairo_line_to(cr, -9, 2);
  cairo_line_to(cr, -1, 2);
  cairo_line_to(cr, -5, 20);
  cairo_line_to(cr, 9, -4);
  cairo_line_to(cr, 1, -4);
  cairo_line_to(cr, 6, -20);
  cairo_close_path(cr);
  // The path survives the restore, so the bolt keeps its turn and size while its outline stays 2
  // thick at whatever scale s gives.
  cairo_restore(cr);
  setCol(cr, c);
  fillStroke(cr, hex(0x6a3a00), 2);
}

// A storm cloud from smoke with bolts behind it. Mode 2 uses t and ignores f: seven bolts fly out
// from 0.1 to 0.45 of the size while they and the glow fade.
void thunderKing(cairo_t* cr, double size, int mode, int f, double t = 0) {
  double c = size / 2;
  if (mode == 2) {
    for (int i = 0; i < 7; ++i) {
      double a = i * 2 * M_PI / 7 + 0.4;
      double d = size * (0.1 + 0.35 * t);
      bolt(cr, c + std::cos(a) * d, c + std::sin(a) * d, 0.8 * (1 - t * 0.5), a, alpha(hex(0xffe84a), 1 - t));
    }
    glow(cr, c, c, size * 0.4 * (1 - t), hex(0xfff6a0, 0.6 * (1 - t)));
    return;
  }
  // Bolts below the cloud flicker from frame to frame.
  for (int i = 0; i < 3; ++i) {
    // Drops one bolt per normal frame: frame 0 hides the left one, frame 1 the right one, frame 2
    // the middle one and frame 3 the left one again. In a hit the three of them show.
    if ((f + i) % 3 == 0 && mode == 0) continue;
    bolt(cr, c - 30 + i * 30, c + 44, 1.1, (i - 1) * 0.25, hex(0xffe84a));
  }
  // The bolts are already on the picture here, but smoke flashes inside its own group, so a hit
  // whitens the cloud and not the bolts.
  smoke(cr, size, kStorm, true, mode, f);
  if (mode == 0 && f % 2 == 0) glow(cr, c, c + 40, size * 0.3, hex(0xfff6a0, 0.35));
}

// Mode 1 draws the same as mode 0, and a break is handed to thunderKing at this size.
void thunderLittle(cairo_t* cr, double size, int mode, int f, double t = 0) {
  double c = size / 2;
  if (mode == 2) {
    thunderKing(cr, size, 2, 0, t);
    return;
  }
  glow(cr, c, c, size * 0.48, hex(0xfff27a, 0.55));
  cairo_arc(cr, c, c, size * 0.28, 0, 2 * M_PI);
  rgrad(cr, c - 8, c - 8, size * 0.35, hex(0xfffbe0), hex(0xf2b000));
  fillStroke(cr, hex(0x7a4a00), 3);
  for (int i = 0; i < 4; ++i) {
    // Four bolts look alike after a quarter turn, about 1.57 radians. Four frames of 0.4 make 1.6,
    // so a loop of four closes almost without a jump.
    double a = i * M_PI / 2 + f * 0.4;
    bolt(cr, c + std::cos(a) * size * 0.36, c + std::sin(a) * size * 0.36, 0.7, a + M_PI / 2, hex(0xffe84a));
  }
  eyes(cr, c, c - 2, size * 0.3, kStorm, 0, std::sin(f * 1.5));
}

// Strokes one outline twice, wide and dark and then narrower in metal, which leaves a dark edge on
// both sides of the metal ring. The gradient is set while the axes are still turned, so the shine
// follows the link.
void link(cairo_t* cr, double x, double y, double a, double len, double th) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, a);
  rrect(cr, -len / 2, -th, len, 2 * th, th);
  cairo_set_line_width(cr, th * 0.75);
  setCol(cr, hex(0x22262e));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, th * 0.45);
  vgrad(cr, -th, th, hex(0xe8eef4), hex(0x7a8698));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The number of links comes from the length at a pitch of 2.6 * th, and the remainder is spread
// over them. A line of 181 with th 5 gives n 13 and so 14 links about 13.9 apart; at 16 long they
// overlap. The line must be at least 2.6 * th long, since n divides below.
void chainLine(cairo_t* cr, double x0, double y0, double x1, double y1, double th, double phase) {
  double len = std::hypot(x1 - x0, y1 - y0), a = std::atan2(y1 - y0, x1 - x0);
  int n = int(len / (th * 2.6));
  for (int i = 0; i <= n; ++i) {
    double u = double(i) / n;
    double wob = std::sin(phase + u * 6) * 2;
    // (-sin a, cos a) is at right angles to the line, so the wobble of up to 2 sways the chain
    // sideways without moving links along it.
    double x = x0 + (x1 - x0) * u - std::sin(a) * wob, y = y0 + (y1 - y0) * u + std::cos(a) * wob;
    // Even links show their broad side and odd ones are thinner, as if seen edge on.
    if (i % 2 == 0)
      link(cr, x, y, a, th * 3.2, th);
    else
      link(cr, x, y, a, th * 3.2, th * 0.6);
  }
}

void padlock(cairo_t* cr, double cx, double cy, double s, int mode, int f) {
  // Shackle.
  cairo_arc_negative(cr, cx, cy - s * 0.25, s * 0.32, 0, M_PI);
  cairo_set_line_width(cr, s * 0.16);
  setCol(cr, hex(0x22262e));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, s * 0.09);
  setCol(cr, hex(0xc8d0da));
  cairo_stroke(cr);
  rrect(cr, cx - s * 0.5, cy - s * 0.28, s, s * 0.8, s * 0.14);
  vgrad(cr, cy - s * 0.28, cy + s * 0.52, hex(0xffd970), hex(0xb07a10));
  fillStroke(cr, hex(0x4a2a00), s * 0.05);
  // The mode changes nothing but the eyes here; light and dark are unused by eyes, so their white
  // is never seen.
  Scheme sc{hex(0xffffff), hex(0xffffff), hex(0x3a2000), hex(0xffffff), hex(0x1a0a00)};
  eyes(cr, cx, cy - s * 0.02, s * 0.75, sc, mode == 1 ? (f == 0 ? 1 : 2) : 0, std::sin(f * M_PI / 2));
  // Keyhole mouth.
  cairo_arc(cr, cx, cy + s * 0.26, s * 0.07, 0, 2 * M_PI);
  // A new subpath, so the round hole and the slot below it are filled together as one keyhole.
  cairo_move_to(cr, cx - s * 0.04, cy + s * 0.28);
  cairo_line_to(cr, cx + s * 0.04, cy + s * 0.28);
  cairo_line_to(cr, cx + s * 0.06, cy + s * 0.44);
  cairo_line_to(cr, cx - s * 0.06, cy + s * 0.44);
  cairo_close_path(cr);
  setCol(cr, hex(0x2a1600));
  cairo_fill(cr);
}

// Takes no break mode: look breaks the chain king by shattering its normal frame 0. The chains are
// drawn before the group, so a hit whitens the padlock but not them.
void chainKing(cairo_t* cr, double size, int mode, int f) {
  double c = size / 2, ph = f * M_PI / 2;
  chainLine(cr, 8, 14, size - 8, size - 14, 5, ph);
  chainLine(cr, size - 8, 14, 8, size - 14, 5, ph + 1);
  cairo_push_group(cr);
  padlock(cr, c, c + 10 + (mode == 0 ? std::sin(ph) * 2 : 0), size * 0.5, mode, f);
  if (mode == 1) flash(cr, size, size, f == 0 ? 0.5 : 0.2);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  kingCrown(cr, c + size * 0.3, c - size * 0.1, size * 0.22);
}

// There is no hit look either. The padlock swings by 0.12 radians (about 7 degrees) around the
// picture's centre and returns to its start after four frames.
void chainLittle(cairo_t* cr, double size, int f) {
  double ph = f * M_PI / 2;
  chainLine(cr, 10, 12, size - 10, size - 12, 4, ph);
  chainLine(cr, size - 10, 12, 10, size - 12, 4, ph + 1.3);
  double c = size / 2;
  cairo_save(cr);
  cairo_translate(cr, c, c);
  cairo_rotate(cr, std::sin(ph) * 0.12);
  padlock(cr, 0, 4, size * 0.34, 0, f);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- doors (720 x 440)

void door(cairo_t* cr, bool ironDoor, bool upper) {
  const double W = 720, H = 440;
  cairo_save(cr);
  if (!upper) {
    cairo_translate(cr, 0, H);
    cairo_scale(cr, 1, -1);
  }
  // The edge that meets the other half is at the bottom (y = H) of the upper half.
  if (!ironDoor) {
    for (int i = 0; i < 9; ++i) {
      double x = i * 80;
      cairo_rectangle(cr, x, 0, 80, H);
      Col a = (i % 2) ? hex(0xb9783c) : hex(0xa86a32);
      vgrad(cr, 0, H, mix(a, hex(0x5a3214), 0.4), a);
      fillStroke(cr, hex(0x3a200c), 4);
      cairo_set_line_width(cr, 2);
      setCol(cr, hex(0x6a3e18, 0.6));
      for (int g = 0; g < 3; ++g) {
        cairo_move_to(cr, x + 18 + g * 22, 10);
        cairo_curve_to(cr, x + 26 + g * 22, H * 0.3, x + 10 + g * 22, H * 0.7, x + 20 + g * 22, H - 10);
        cairo_stroke(cr);
      }
    }
    for (double by : {80.0, H - 70}) {
      cairo_rectangle(cr, 0, by, W, 34);
      vgrad(cr, by, by + 34, hex(0x5a5f6a), hex(0x2a2e36));
      fillStroke(cr, hex(0x111318), 3);
      for (int n = 0; n < 12; ++n) {
        cairo_arc(cr, 30 + n * 60, by + 17, 6, 0, 2 * M_PI);
        rgrad(cr, 28 + n * 60, by + 15, 7, hex(0xd0d4da), hex(0x3a3e46));
        cairo_fill(cr);
      }
    }
    // Ring handle near the meeting edge.
    cairo_arc(cr, 360, H - 120, 30, 0, 2 * M_PI);
    cairo_set_line_width(cr, 10);
    setCol(cr, hex(0x1e1a14));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 5);
    setCol(cr, pal::gold);
    cairo_stroke(cr);
  } else {
    cairo_rectangle(cr, 0, 0, W, H);
    vgrad(cr, 0, H, hex(0x4a5566), hex(0x8a98aa));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
      // Three panels of 210 at a step of 225 begin at 30 and end at 690, leaving the same margin
      // of 30 on both sides.
      rrect(cr, 30 + i * 225, 30, 210, H - 120, 14);
      vgrad(cr, 30, H - 90, hex(0x9aa8ba), hex(0x5e6a7c));
      fillStroke(cr, hex(0x1a202a), 4);
      cairo_move_to(cr, 50 + i * 225, H - 110);
      cairo_line_to(cr, 220 + i * 225, 50);
      setCol(cr, hex(0xffffff, 0.18));
      cairo_set_line_width(cr, 18);
      cairo_stroke(cr);
    }
    for (int n = 0; n < 24; ++n) {
      double x = 15 + n * 30;
      // The lower row at H - 76 = 364 runs between the panels, which end at 350, and the stripes,
      // which begin at 380.
      for (double y : {14.0, H - 76}) {
        cairo_arc(cr, x, y, 5, 0, 2 * M_PI);
        rgrad(cr, x - 1, y - 1, 6, hex(0xe8eef4), hex(0x3a4250));
        cairo_fill(cr);
      }
    }
    // Hazard stripes along the meeting edge.
    cairo_save(cr);
    cairo_rectangle(cr, 0, H - 60, W, 60);
    cairo_clip(cr);
    setCol(cr, hex(0xf2c12e));
    cairo_paint(cr);
    setCol(cr, hex(0x1a1a1a));
    // Stripes are 25 wide, 50 apart and lean 60 to the right towards the top, so they must start
    // left of the door to fill its upper left corner. The clip cuts off what sticks out on either
    // side.
    for (int k = -2; k < 20; ++k) {
      cairo_move_to(cr, k * 50, H);
      cairo_line_to(cr, k * 50 + 25, H);
      cairo_line_to(cr, k * 50 + 85, H - 60);
      cairo_line_to(cr, k * 50 + 60, H - 60);
      cairo_close_path(cr);
    }
    // The stripes are separate closed shapes in one path, so a single fill paints them all.
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_rectangle(cr, 0, H - 8, W, 8);
  setCol(cr, hex(0x111111));
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- figures (180 x 260)

enum class Who { Police, Ninja, Panda, Guard, Joker };

struct Pose {
  // walk is also read when the figure stands: the ninja's headband tails take their wave from it.
  double walk = 0;  // phase of the stride, radians; NaN-free
  bool walking = false;
  // Lifts hips, shoulders and head; the legs grow by the same amount.
  double bob = 0;
  // Has an effect just when walking is false.
  double arm = 0;  // extra arm swing
  // A value of 0 or more also crosses the eyes, raises the front arm and puts stars over the head.
  int hit = -1;    // -1 none, 0/1 hit frames
  // The joker's balls use it as their angle. For the police a value of 0 or more just means that
  // the whistle shows.
  double juggle = -1;
};

// The angle counts from straight down, and positive ones lean to the right. The dark stroke is 5
// wider than the coloured one on the same path, which leaves an outline of 2.5 on each side.
void limb(cairo_t* cr, double x0, double y0, double len, double ang, double w, Col c, Col line) {
  double x1 = x0 + std::sin(ang) * len, y1 = y0 + std::cos(ang) * len;
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, w + 5);
  setCol(cr, line);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, w);
  setCol(cr, c);
  cairo_stroke(cr);
}

// Paints from back to front: shadow, legs, back arm, torso, front arm, head, then the face and
// what hovers over it. Moving a block changes what covers what. Coordinates are fixed for a
// picture of 180 x 260 with the figure's middle at x 90.
void figure(cairo_t* cr, Who who, const Pose& p) {
  const Col line = hex(0x14101c);
  Col body, legs, skin = hex(0xffd6b0), hand = hex(0xffffff), shoe = hex(0x1a1a22);
  switch (who) {
    case Who::Police:
      body = hex(0x23408e);
      legs = hex(0x1a2a5a);
      break;
    case Who::Ninja:
      body = hex(0x24222e);
      legs = hex(0x1a1822);
      hand = hex(0x24222e);
      break;
    case Who::Panda:
      body = hex(0xf7f7f7);
      legs = hex(0x1e1e24);
      hand = hex(0x1e1e24);
      skin = hex(0xffffff);
      break;
    case Who::Guard:
      body = hex(0x5d6670);
      legs = hex(0x2f353c);
      break;
    case Who::Joker:
      body = hex(0x7b2fbf);
      legs = hex(0x2fa84a);
      hand = hex(0xffffff);
      skin = hex(0xffffff);
      break;
  }
  double cx = 90, hipY = 170 - p.bob, shoulderY = 112 - p.bob;
  double sw = p.walking ? std::sin(p.walk) : 0;
  // Shadow.
  cairo_save(cr);
  cairo_translate(cr, 90, 250);
  cairo_scale(cr, 1, 0.25);
  cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI);
  cairo_restore(cr);
  setCol(cr, hex(0x000000, 0.3));
  cairo_fill(cr);
  // Legs.
  double legLen = 66 + p.bob;
  for (int side = -1; side <= 1; side += 2) {
    // side gives the legs opposite angles, at most 0.5 radians from straight down.
    double ang = side * 0.5 * sw;
    double lx = cx + side * 14;
    limb(cr, lx, hipY, legLen, ang, 20, legs, line);
    double fx = lx + std::sin(ang) * legLen, fy = hipY + std::cos(ang) * legLen;
    cairo_save(cr);
    cairo_translate(cr, fx + 6, fy + 4);
    cairo_scale(cr, 1, 0.6);
    cairo_arc(cr, 0, 0, 13, 0, 2 * M_PI);
    cairo_restore(cr);
    setCol(cr, shoe);
    fillStroke(cr, line, 2.5);
  }
  // Back arm.
  double armSwing = p.walking ? -0.6 * sw : 0.15 + p.arm;
  // The panda's arms take the dark colour of its legs, the others' the colour of their body.
  Col arms = who == Who::Panda ? legs : body;
  limb(cr, cx + 26, shoulderY + 8, 52, -0.25 - armSwing, 16, arms, line);
  // Torso.
  rrect(cr, cx - 34, shoulderY - 6, 68, hipY - shoulderY + 18, 20);
  vgrad(cr, shoulderY, hipY, mix(body, pal::white, 0.15), mix(body, pal::black, 0.2));
  fillStroke(cr, line, 3.5);
  switch (who) {
    case Who::Police:
    case Who::Guard:
      cairo_rectangle(cr, cx - 34, hipY - 10, 68, 12);
      setCol(cr, hex(0x1a1a1a));
      cairo_fill(cr);
      cairo_rectangle(cr, cx - 6, hipY - 10, 12, 12);
      setCol(cr, pal::gold);
      cairo_fill(cr);
      star(cr, cx - 16, shoulderY + 20, 9, 4, 5);
      setCol(cr, who == Who::Police ? pal::gold : hex(0xd0d6de));
      fillStroke(cr, line, 1.5);
      for (int b = 0; b < 3; ++b) {
        cairo_arc(cr, cx + 6, shoulderY + 14 + b * 16, 3, 0, 2 * M_PI);
        setCol(cr, pal::gold);
        cairo_fill(cr);
      }
      break;
    case Who::Ninja:
      cairo_move_to(cr, cx - 34, shoulderY + 4);
      cairo_line_to(cr, cx + 34, hipY - 20);
      cairo_set_line_width(cr, 10);
      setCol(cr, hex(0xc0392b));
      cairo_stroke(cr);
      break;
    case Who::Panda:
      rrect(cr, cx - 36, shoulderY - 6, 72, 24, 12);
      setCol(cr, hex(0x1e1e24));
      cairo_fill(cr);
      break;
    case Who::Joker:
      for (int d = 0; d < 3; ++d) {
        double dy = shoulderY + 14 + d * 18;
        cairo_move_to(cr, cx, dy - 8);
        cairo_line_to(cr, cx + 7, dy);
        cairo_line_to(cr, cx, dy + 8);
        cairo_line_to(cr, cx - 7, dy);
        cairo_close_path(cr);
        setCol(cr, d % 2 ? hex(0x2fa84a) : pal::gold);
        cairo_fill(cr);
      }
      break;
  }
  // Front arm.
  double frontAng = p.walking ? 0.6 * sw : -0.2 - p.arm;
  // Replaces both the walking and the standing angle. The arm then points 0.25 + 2.4 = 2.65
  // radians from straight down, which is up towards the head.
  if (p.hit >= 0) frontAng = -2.4;
  limb(cr, cx - 26, shoulderY + 8, 52, 0.25 - frontAng, 16, arms, line);
  // Works out the end of the limb just drawn, for the hand and the flashlight. Start, length 52
  // and angle must match that call, or the hand comes off the arm.
  double hx = cx - 26 + std::sin(0.25 - frontAng) * 52, hy = shoulderY + 8 + std::cos(0.25 - frontAng) * 52;
  cairo_arc(cr, hx, hy, 10, 0, 2 * M_PI);
  setCol(cr, hand);
  fillStroke(cr, line, 2.5);
  if (who == Who::Guard && p.hit < 0) {
    // Flashlight beam.
    cairo_move_to(cr, hx, hy);
    cairo_line_to(cr, hx - 60, hy + 30);
    cairo_line_to(cr, hx - 40, hy + 60);
    cairo_close_path(cr);
    setCol(cr, hex(0xfff6b0, 0.35));
    cairo_fill(cr);
  }
  // Head.
  double hcx = cx, hcy = 72 - p.bob;
  double hr = who == Who::Panda ? 40 : 36;
  if (who == Who::Panda) {
    for (int side = -1; side <= 1; side += 2) {
      cairo_arc(cr, hcx + side * 30, hcy - 30, 14, 0, 2 * M_PI);
      setCol(cr, hex(0x1e1e24));
      fillStroke(cr, line, 2.5);
    }
  }
  cairo_arc(cr, hcx, hcy, hr, 0, 2 * M_PI);
  setCol(cr, who == Who::Ninja ? hex(0x24222e) : skin);
  fillStroke(cr, line, 3.5);
  // Faces: stylised, masked or hooded.
  auto dotEyes = [&](Col c, double y, double gap) {
    for (int side = -1; side <= 1; side += 2) {
      if (p.hit >= 0) {
        cairo_set_line_width(cr, 4);
        setCol(cr, c);
        double ex = hcx + side * gap;
        cairo_move_to(cr, ex - 6, y - 6);
        cairo_line_to(cr, ex + 6, y + 6);
        cairo_move_to(cr, ex + 6, y - 6);
        cairo_line_to(cr, ex - 6, y + 6);
        cairo_stroke(cr);
      } else {
        cairo_save(cr);
        cairo_translate(cr, hcx + side * gap, y);
        cairo_scale(cr, 0.8, 1);
        cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
        cairo_restore(cr);
        setCol(cr, c);
        cairo_fill(cr);
      }
    }
  };
  switch (who) {
    case Who::Police:
    case Who::Guard: {
      dotEyes(line, hcy + 2, 13);
      // Moustache.
      cairo_move_to(cr, hcx - 16, hcy + 18);
      cairo_curve_to(cr, hcx - 8, hcy + 10, hcx, hcy + 14, hcx, hcy + 16);
      cairo_curve_to(cr, hcx, hcy + 14, hcx + 8, hcy + 10, hcx + 16, hcy + 18);
      cairo_curve_to(cr, hcx + 8, hcy + 22, hcx, hcy + 20, hcx - 16, hcy + 18);
      setCol(cr, hex(0x4a2a14));
      cairo_fill(cr);
      // Cap or helmet.
      Col capC = who == Who::Police ? hex(0x1a2a6a) : hex(0x3a4048);
      cairo_move_to(cr, hcx - hr - 4, hcy - 14);
      cairo_curve_to(cr, hcx - hr, hcy - 58, hcx + hr, hcy - 58, hcx + hr + 4, hcy - 14);
      cairo_close_path(cr);
      setCol(cr, capC);
      fillStroke(cr, line, 3);
      rrect(cr, hcx - hr - 10, hcy - 20, 2 * hr + 20, 12, 5);
      setCol(cr, who == Who::Police ? hex(0x111a44) : hex(0x2a2e34));
      fillStroke(cr, line, 2.5);
      star(cr, hcx, hcy - 34, 9, 4, who == Who::Police ? 5 : 6);
      setCol(cr, pal::gold);
      fillStroke(cr, line, 1.5);
      // look sets juggle to 0 for figures that stand, so a standing policeman has the whistle and
      // a walking one has not. The briefing's icon uses a default Pose and shows none.
      if (who == Who::Police && p.hit < 0 && p.juggle >= 0) {
        // Whistle.
        rrect(cr, hcx + 2, hcy + 20, 18, 8, 3);
        setCol(cr, hex(0xd0d6de));
        fillStroke(cr, line, 2);
      }
      break;
    }
    case Who::Ninja:
      // The ninja's head was filled dark; this strip of skin is the slit for the eyes.
      rrect(cr, hcx - 28, hcy - 10, 56, 22, 10);
      setCol(cr, skin);
      fillStroke(cr, line, 2);
      dotEyes(line, hcy + 1, 12);
      cairo_rectangle(cr, hcx - hr, hcy - 26, 2 * hr, 8);
      setCol(cr, hex(0xc0392b));
      cairo_fill(cr);
      // Headband tails.
      cairo_move_to(cr, hcx + hr - 4, hcy - 22);
      cairo_curve_to(cr, hcx + hr + 20, hcy - 30 + 6 * std::sin(p.walk), hcx + hr + 30, hcy - 14, hcx + hr + 40,
                     hcy - 20 + 8 * std::sin(p.walk + 1));
      cairo_set_line_width(cr, 6);
      // Still uses the red set for the headband, as a fill does not change the colour.
      cairo_stroke(cr);
      break;
    case Who::Panda:
      for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, hcx + side * 15, hcy + 2);
        cairo_rotate(cr, side * -0.5);
        cairo_scale(cr, 0.75, 1);
        cairo_arc(cr, 0, 0, 12, 0, 2 * M_PI);
        cairo_restore(cr);
        setCol(cr, hex(0x1e1e24));
        cairo_fill(cr);
      }
      dotEyes(pal::white, hcy + 1, 15);
      cairo_save(cr);
      cairo_translate(cr, hcx, hcy + 18);
      cairo_scale(cr, 1.3, 0.9);
      cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
      cairo_restore(cr);
      setCol(cr, hex(0x1e1e24));
      cairo_fill(cr);
      break;
    case Who::Joker: {
      // White mask with painted diamonds.
      for (int side = -1; side <= 1; side += 2) {
        double ex = hcx + side * 14;
        cairo_move_to(cr, ex, hcy - 14);
        cairo_line_to(cr, ex + 7, hcy + 2);
        cairo_line_to(cr, ex, hcy + 18);
        cairo_line_to(cr, ex - 7, hcy + 2);
        cairo_close_path(cr);
        setCol(cr, side < 0 ? hex(0x7b2fbf) : hex(0x2fa84a));
        cairo_fill(cr);
      }
      dotEyes(line, hcy + 2, 14);
      cairo_move_to(cr, hcx - 14, hcy + 20);
      // In a hit the control points are level with the corners, at 20, so the smile becomes a
      // straight line.
      cairo_curve_to(cr, hcx - 6, hcy + (p.hit >= 0 ? 20 : 30), hcx + 6, hcy + (p.hit >= 0 ? 20 : 30), hcx + 14,
                     hcy + 20);
      cairo_set_line_width(cr, 4);
      setCol(cr, pal::red);
      cairo_stroke(cr);
      // Jester hat.
      for (int k = -1; k <= 1; ++k) {
        double tipX = hcx + k * 44, tipY = hcy - 54 + (k == 0 ? -8 : 0);
        // The three horns stand side by side on a base of 60, each 20 wide, and their tips are 44
        // apart, with the middle one 8 higher.
        cairo_move_to(cr, hcx - 30 + (k + 1) * 20, hcy - 22);
        cairo_curve_to(cr, hcx + k * 20, hcy - 60, tipX, tipY + 10, tipX, tipY);
        cairo_line_to(cr, hcx - 10 + (k + 1) * 20, hcy - 22);
        cairo_close_path(cr);
        setCol(cr, k == 0 ? hex(0x2fa84a) : hex(0x7b2fbf));
        fillStroke(cr, line, 2.5);
        cairo_arc(cr, tipX, tipY, 7, 0, 2 * M_PI);
        setCol(cr, pal::gold);
        fillStroke(cr, line, 2);
      }
      if (p.juggle >= 0) {
        for (int b = 0; b < 3; ++b) {
          // The balls are a third of a turn apart on a flat ellipse around (90, 34). It does not
          // follow the bob, so the body moves beneath them.
          double a = p.juggle + b * 2 * M_PI / 3;
          double bx = cx + std::cos(a) * 50, by = 34 + std::sin(a) * 12;
          cairo_arc(cr, bx, by, 8, 0, 2 * M_PI);
          setCol(cr, b == 0 ? pal::red : (b == 1 ? pal::gold : hex(0x2fa84a)));
          fillStroke(cr, line, 2);
        }
      }
      break;
    }
  }
  if (p.hit >= 0) {
    for (int s = 0; s < 3; ++s) {
      double a = (p.hit * 0.8) + s * 2 * M_PI / 3;
      star(cr, hcx + std::cos(a) * 40, hcy - 44 + std::sin(a) * 8, 9, 4, 5);
      setCol(cr, pal::gold);
      fillStroke(cr, line, 1.5);
    }
  }
}

// Hit frames tip the figure around (90, 250), the middle of its shadow: back by 0.08 radians in
// frame 0, the other way by 0.06 after that.
void figureFrame(cairo_t* cr, Who who, const Pose& p) {
  if (p.hit < 0) {
    figure(cr, who, p);
    return;
  }
  // Pushing a group also saves the state, so popping it undoes the turn before the result is
  // painted. The group further keeps the flash to the figure's own shape.
  cairo_push_group(cr);
  cairo_translate(cr, 90, 250);
  cairo_rotate(cr, p.hit == 0 ? -0.08 : 0.06);
  cairo_translate(cr, -90, -250);
  figure(cr, who, p);
  flash(cr, 180, 260, p.hit == 0 ? 0.45 : 0.2);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void hitFlash(cairo_t* cr, int f) {
  // For frames 0, 1 and 2 the burst has a radius of 24, 38 and 52 in a picture of 120, and it
  // grows fainter as it spreads.
  double c = 60, r = 24 + f * 14;
  glow(cr, c, c, r * 1.5, hex(0xffffff, 0.7 - 0.15 * f));
  star(cr, c, c, r, r * 0.45, 8, f * 0.3);
  setCol(cr, hex(0xfff27a, 1 - 0.25 * f));
  fillStroke(cr, hex(0xff8a1a, 1 - 0.25 * f), 3);
  star(cr, c, c, r * 0.55, r * 0.25, 8, f * 0.3 + 0.4);
  setCol(cr, hex(0xffffff, 1 - 0.2 * f));
  cairo_fill(cr);
}

// The drawing of one picture of a kind: which part of its row it is, and its
// frame among the part's n.
enum class Part { first, lower, cracked, normal, hit, broken };

// The size of a picture and its drawing. An empty draw means that no drawing is known, and callers
// must test it before they use the rest.
struct Look {
  int w = 0, h = 0;
  Art draw;
};

// Null tells both callers that the art is not a smoke, and they go on to their next case.
const Scheme* smokeScheme(const std::string& art) {
  if (art == "black smoke") return &kBlack;
  if (art == "green smoke") return &kGreen;
  if (art == "white smoke") return &kWhite;
  return nullptr;
}

// The kind's art (its row's `art`) for the part and frame; no drawing for an
// art the painter does not know.
Look look(const rules::ObstacleKind& k, Part part, int f, int n) {
  using G = rules::ObstacleGroup;
  const std::string art = k.art;
  const bool king = k.group == G::king;
  // Stays strictly between 0 and 1 for f below n: four frames give 0.22, 0.44, 0.67 and 0.89. The
  // first break frame thus already shows movement and the last is not yet empty.
  const double t = (f + 1.0) / (n + 0.5);  // how far a break has gone
  // Plates (112 x 112): whole, cracked (f + 1 cracks), then shattered from the last crack.
  if (art == "wood")
    return {
        112, 112,
        part == Part::broken ? Art([f](cairo_t* cr) { shatter(cr, 112, 112, wood, 0.2 + 0.25 * f, 11); }) : Art(wood)};
  // Counts distinct pictures, since a row may name one several times. addObstacles drops repeats
  // as well, so its last cracked frame has f + 1 equal to this count and the shattering starts
  // from that same look.
  std::set<std::string> crackedNames;
  for (const char* p : k.cracked)
    if (p) crackedNames.insert(p);
  const int cracks = int(crackedNames.size());
  if (art == "stone") {
    if (part == Part::broken)
      return {112, 112, [f, cracks](cairo_t* cr) {
                shatter(
                    cr, 112, 112, [cracks](cairo_t* c) { stone(c, cracks); }, 0.2 + 0.25 * f, 23);
              }};
    const int c = part == Part::cracked ? f + 1 : 0;
    return {112, 112, [c](cairo_t* cr) { stone(cr, c); }};
  }
  if (art == "iron") {
    if (part == Part::broken)
      return {112, 112, [f, cracks](cairo_t* cr) {
                shatter(
                    cr, 112, 112, [cracks](cairo_t* c) { iron(c, cracks); }, 0.2 + 0.25 * f, 37);
              }};
    const int d = part == Part::cracked ? f + 1 : 0;
    return {112, 112, [d](cairo_t* cr) { iron(cr, d); }};
  }
  // Kings (150 x 150) and littles (112 x 112); break frames at the king's size.
  const int size = king ? 150 : 112;
  const int mode = part == Part::hit ? 1 : 0;
  if (const Scheme* sc = smokeScheme(art)) {
    // A little's break is also 150 wide, because it may share its frames with a king and whichever
    // comes first is painted for both.
    if (part == Part::broken) return {150, 150, [sc, t](cairo_t* cr) { smoke(cr, 150, *sc, false, 2, 0, t); }};
    return {size, size, [sc, size, king, mode, f](cairo_t* cr) { smoke(cr, size, *sc, king, mode, f); }};
  }
  if (art == "purple monster") {
    if (part == Part::broken) return {150, 150, [t](cairo_t* cr) { monster(cr, 150, false, 2, 0, t); }};
    return {size, size, [size, king, mode, f](cairo_t* cr) { monster(cr, size, king, mode, f); }};
  }
  if (art == "thunder") {
    if (part == Part::broken) return {150, 150, [t](cairo_t* cr) { thunderKing(cr, 150, 2, 0, t); }};
    // The mode is left out, so a little's hit frames look like its normal ones.
    if (!king) return {112, 112, [f](cairo_t* cr) { thunderLittle(cr, 112, 0, f); }};
    return {150, 150, [mode, f](cairo_t* cr) { thunderKing(cr, 150, mode, f); }};
  }
  if (art == "chain") {
    if (part == Part::broken && king)
      return {150, 150, [t](cairo_t* cr) {
                // Chains come apart by t, which depends on the number of frames, while the plates
                // go by a fixed 0.25 per frame. The king is cut into 4 x 4 pieces.
                shatter(
                    cr, 150, 150, [](cairo_t* c) { chainKing(c, 150, 0, 0); }, t, 51, 4, 4);
              }};
    if (part == Part::broken)
      return {112, 112, [t](cairo_t* cr) {
                shatter(
                    cr, 112, 112, [](cairo_t* c) { chainLittle(c, 112, 0); }, t, 53, 3, 3);
              }};
    if (!king) return {112, 112, [f](cairo_t* cr) { chainLittle(cr, 112, f); }};
    return {150, 150, [mode, f](cairo_t* cr) { chainKing(cr, 150, mode, f); }};
  }
  // Doors (720 x 440): the upper half is the first picture.
  if (art == "wooden door" || art == "iron door") {
    // Any part other than lower gives the upper half.
    const bool ironDoor = art == "iron door", upper = part != Part::lower;
    return {720, 440, [ironDoor, upper](cairo_t* cr) { door(cr, ironDoor, upper); }};
  }
  // Figures (180 x 260): a walk, a stand, the joker's juggling, or a hit.
  const std::pair<const char*, Who> figures[] = {{"police", Who::Police},
                                                 {"ninja", Who::Ninja},
                                                 {"panda", Who::Panda},
                                                 {"guard", Who::Guard},
                                                 {"joker", Who::Joker}};
  for (const auto& [name, who] : figures) {
    if (art != name) continue;
    Pose p;
    // One full turn is spread over the n frames, so the loop closes however many there are. With 8
    // frames, frame 2 is at a quarter turn, where the stride is widest.
    const double phase = f * 2 * M_PI / std::max(1, n);
    if (part == Part::hit) {
      p.hit = f;
    } else if (who == Who::Joker) {
      p.juggle = phase;
      p.bob = 2 * std::sin(phase);
      p.arm = 0.3 * std::sin(phase);
    } else if (k.walk == rules::Walk::stands) {
      p.bob = 3 * std::sin(phase);
      p.arm = 0.25 * std::sin(phase);
      p.juggle = 0;
    } else {
      p.walking = true;
      p.walk = phase;
      // The absolute value gives two rises per full stride, one for each step.
      p.bob = 3 * std::fabs(std::sin(p.walk));
    }
    // A plain copy, because C++17 does not let a lambda capture a name from a structured binding.
    const Who w = who;
    return {180, 260, [w, p](cairo_t* cr) { figureFrame(cr, w, p); }};
  }
  return {};
}

}  // namespace

void drawObstacleIcon(cairo_t* cr, const rules::ObstacleKind& k, double size);

void addObstacles(Registry& r) {
  // Every picture of every kind of the table, each once: kinds that share
  // frames (the three black smoke kings, a king and its little's break) draw
  // them alike.
  std::set<std::string> painted;
  for (const rules::ObstacleKind& k : rules::obstacleKinds()) {
    auto add = [&](const std::string& name, Part part, int f, int n) {
      // The first use of a name decides its picture, by table order and then by the order of the
      // calls below. The name is marked before the drawing is looked up, so an unknown art is
      // reported once for each name.
      if (!painted.insert(name).second) return;
      Look l = look(k, part, f, n);
      if (!l.draw) {
        std::fprintf(stderr, "silkhand-paint: kind %d: no drawing \"%s\" for %s\n", k.kind, k.art, name.c_str());
        return;
      }
      r.add(name, l.w, l.h, l.draw);
    };
    auto addFrames = [&](const rules::Frames& frames, Part part) {
      const auto names = rules::frameNames(frames);
      for (size_t i = 0; i < names.size(); ++i) add(names[i], part, int(i), int(names.size()));
    };
    addFrames(k.normal, Part::normal);
    addFrames(k.hit, Part::hit);
    if (k.picture) add(k.picture, Part::first, 0, 1);
    std::vector<std::string> cracked;
    // Goes from index 2 down, so the highest index gets the first crack. If index 1 holds A, index
    // 0 holds B and index 2 is null, A is painted as frame 0 and B as frame 1.
    for (int left = 2; left >= 0; --left)
      if (k.cracked[left] && std::find(cracked.begin(), cracked.end(), k.cracked[left]) == cracked.end())
        cracked.push_back(k.cracked[left]);
    for (size_t i = 0; i < cracked.size(); ++i) add(cracked[i], Part::cracked, int(i), int(cracked.size()));
    if (k.lower) add(k.lower, Part::lower, 0, 1);
    addFrames(k.broken, Part::broken);
  }

  // Hit flash and hit point bars.
  for (int f = 0; f < 3; ++f)
    r.add("images/Hit000" + std::to_string(f + 1) + ".png", 120, 120, [f](cairo_t* cr) { hitFlash(cr, f); });
  r.add("images/BloodBg.png", 88, 14, [](cairo_t* cr) {
    rrect(cr, 0.5, 0.5, 87, 13, 6);
    setCol(cr, hex(0x1a0a14));
    fillStroke(cr, pal::gold, 1.5);
  });
  // 84 x 10 against the 88 x 14 of the background, which leaves a border of 2 on each side when it
  // is centred.
  r.add("images/BloodBar.png", 84, 10, [](cairo_t* cr) {
    rrect(cr, 0, 0, 84, 10, 4);
    vgrad(cr, 0, 10, hex(0xff7a6a), hex(0xb01818));
    cairo_fill(cr);
    rrect(cr, 3, 1.5, 78, 3, 1.5);
    setCol(cr, hex(0xffffff, 0.45));
    cairo_fill(cr);
  });
  r.add("images/Alpha_108_108.png", 108, 108, [](cairo_t*) {});
}

// A single obstacle for its briefing's card, in a square of the size, by its
// row's art: the plates, the smoke kings, the police and the doors their own
// way, any other art its first picture.
void drawObstacleIcon(cairo_t* cr, const rules::ObstacleKind& k, double size) {
  const std::string art = k.art;
  const std::pair<const char*, Who> figures[] = {{"police", Who::Police},
                                                 {"ninja", Who::Ninja},
                                                 {"panda", Who::Panda},
                                                 {"guard", Who::Guard},
                                                 {"joker", Who::Joker}};
  // Pairs with the restore at the end, so the scales and clips set below don't reach the caller's
  // later drawing.
  cairo_save(cr);
  if (art == "wood") {
    cairo_scale(cr, size / 112, size / 112);
    wood(cr);
  } else if (art == "stone") {
    cairo_scale(cr, size / 112, size / 112);
    stone(cr, 0);
  } else if (art == "iron") {
    cairo_scale(cr, size / 112, size / 112);
    iron(cr, 0);
  } else if (const Scheme* sc = smokeScheme(art)) {
    cairo_scale(cr, size / 150, size / 150);
    // Drawn as a king with its crown whatever the row's group is.
    smoke(cr, 150, *sc, true, 0, 0);
  } else if (art == "wooden door" || art == "iron door") {
    // Both halves, nearly closed: 720 x 580.
    const bool ironDoor = art == "iron door";
    cairo_scale(cr, size / 720, size / 720);
    cairo_save(cr);
    // Shows y 170 to 440 of the upper half at 0 to 270. The lower half begins at 310, which leaves
    // a gap of 40 between them.
    cairo_rectangle(cr, 0, 0, 720, 290);
    cairo_clip(cr);
    cairo_translate(cr, 0, -170);
    door(cr, ironDoor, true);
    // A clip can only shrink, so the first one must be undone here. Otherwise the second rectangle
    // would have nothing in common with it and the lower half would vanish.
    cairo_restore(cr);
    cairo_rectangle(cr, 0, 290, 720, 290);
    cairo_clip(cr);
    cairo_translate(cr, 0, 310);
    door(cr, ironDoor, false);
  } else if (auto f = std::find_if(std::begin(figures), std::end(figures), [&](auto& w) { return art == w.first; });
             f != std::end(figures)) {
    cairo_scale(cr, size / 260, size / 260);
    // The figure is 180 wide in a square of 260, so 40 on the left centres it.
    cairo_translate(cr, 40, 0);
    figure(cr, f->second, Pose{});
  } else if (Look l = look(k, Part::first, 0, 1); l.draw) {
    const double scale = size / std::max(l.w, l.h);
    cairo_scale(cr, scale, scale);
    l.draw(cr);
  }
  cairo_restore(cr);
}

}  // namespace paint
