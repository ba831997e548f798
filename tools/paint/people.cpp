// The eight thieves (portraits, cards, head buttons), the skill pictures and the
// tutorial's guide, finger and cut-outs. Faces are stylised and masked.
#include <cmath>

#include "game/data/ObstacleKinds.h"
#include "paint.h"

namespace paint {

// Both functions are declared by hand here and not in paint.h, so a change to their parameters
// must be repeated in these lines; a mismatch shows up only when linking. They stand outside the
// unnamed namespace because inside it they would name different, file-local functions.
void drawObstacleIcon(cairo_t* cr, const rules::ObstacleKind& k, double size);
void drawHelpButton(cairo_t* cr, bool timeButton);

namespace {

// The near-black outline colour shared by the figures; thief also uses it for pupils and the
// smile.
const Col kLine = hex(0x1a1020);

// One row of looks for thief. hat decides more than headgear: 1, 3 and 6 add hair behind the head,
// and 7 swaps the round face and domino mask for a square head with a visor, where mask becomes
// the colour of the eyes.
struct Thief {
  Col skin, hair, mask, coat;
  int hat;  // 0 top hat, 1 bun with rose, 2 turban, 3 ponytail, 4 bare, 5 flat cap, 6 cat hood, 7 robot
};
// The row index is the thief's number: row 0 becomes CharHeadPic1.png, row 7 CharHeadPic8.png. The
// robot must stay in row 7, because thief picks its collar by n == 7 but its face by hat == 7.
// guide borrows row 5 for its head.
const Thief kThieves[8] = {
    {hex(0xffd8b8), hex(0x2a1a10), hex(0x1a1a2a), hex(0x2a2a4a), 0},
    {hex(0xffe0c8), hex(0xc0302a), hex(0x7a1030), hex(0x8a1a3a), 1},
    {hex(0xe8b890), hex(0x1a1008), hex(0x1a3a6a), hex(0x2a6a8a), 2},
    {hex(0xffe4cc), hex(0xf2d070), hex(0x3a2a7a), hex(0x5a3a9a), 3},
    {hex(0xffd6b0), hex(0x1a1008), hex(0x1a1a1a), hex(0x2f8a3a), 4},
    {hex(0xf0c8a0), hex(0x6a3a1a), hex(0x3a2a1a), hex(0x8a5a2a), 5},
    {hex(0xffe6d4), hex(0x3a2a5a), hex(0x4a1a6a), hex(0x6a2a9a), 6},
    {hex(0xc8d4e0), hex(0x8a98aa), hex(0x2a9ad8), hex(0x5a6a7a), 7},
};

// A thief's head of radius r at (cx, cy); shoulders below when withBody.
void thief(cairo_t* cr, int n, double cx, double cy, double r, bool withBody) {
  // n is not checked and must be 0..7. Layers go from back to front: body, back hair, face, mask,
  // headgear, so moving a block changes what covers what. Measures are multiples of r and y grows
  // downwards; the figure spans about cy - 2r (top hat) to cy + 2.4r (coat hem).
  const Thief& t = kThieves[n];
  if (withBody) {
    cairo_move_to(cr, cx - r * 1.6, cy + r * 2.4);
    cairo_curve_to(cr, cx - r * 1.5, cy + r * 1.2, cx - r * 0.8, cy + r * 0.95, cx, cy + r * 0.95);
    cairo_curve_to(cr, cx + r * 0.8, cy + r * 0.95, cx + r * 1.5, cy + r * 1.2, cx + r * 1.6, cy + r * 2.4);
    cairo_close_path(cr);
    vgrad(cr, cy + r, cy + r * 2.4, mix(t.coat, pal::white, 0.15), mix(t.coat, pal::black, 0.3));
    fillStroke(cr, kLine, r * 0.06);
    // Collar and a gold pin.
    cairo_move_to(cr, cx - r * 0.45, cy + r * 0.95);
    // The collar is left as an open V. Cairo closes an open path for filling but not for stroking,
    // so the white triangle gets no line along its top edge.
    cairo_line_to(cr, cx, cy + r * 1.5);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.95);
    setCol(cr, n == 7 ? hex(0x3a4a5a) : pal::white);
    fillStroke(cr, kLine, r * 0.04);
    star(cr, cx + r * 0.8, cy + r * 1.5, r * 0.16, r * 0.07, 5);
    setCol(cr, pal::gold);
    cairo_fill(cr);
  }
  // Hair behind the head.
  if (t.hat == 1 || t.hat == 3 || t.hat == 6) {
    // The hair disc is 8 percent larger than the face drawn over it later, so only a thin rim
    // shows: with r = 62.5 in the large portrait that is 5 pixels.
    cairo_arc(cr, cx, cy, r * 1.08, 0, 2 * M_PI);
    setCol(cr, t.hair);
    fillStroke(cr, kLine, r * 0.05);
    if (t.hat == 3) {
      // The ponytail starts inside the head's circle at 0.7r to 0.8r and is drawn before the face,
      // which then covers its root.
      cairo_move_to(cr, cx + r * 0.8, cy - r * 0.4);
      cairo_curve_to(cr, cx + r * 1.8, cy, cx + r * 1.5, cy + r * 1.2, cx + r * 1.1, cy + r * 1.4);
      cairo_curve_to(cr, cx + r * 1.2, cy + r * 0.8, cx + r * 1.0, cy + r * 0.2, cx + r * 0.7, cy);
      cairo_close_path(cr);
      setCol(cr, t.hair);
      fillStroke(cr, kLine, r * 0.05);
    }
  }
  // Face.
  if (t.hat == 7) {
    rrect(cr, cx - r * 0.9, cy - r * 0.85, r * 1.8, r * 1.7, r * 0.35);
    vgrad(cr, cy - r, cy + r, hex(0xe8eef4), hex(0x8a98aa));
    fillStroke(cr, kLine, r * 0.06);
  } else {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setCol(cr, t.skin);
    fillStroke(cr, kLine, r * 0.06);
    // Stepping by 2 gives side the values -1 and 1, so the body runs once for the left and once
    // for the right, mirrored about cx. The later side loops work the same way.
    for (int side = -1; side <= 1; side += 2) {
      cairo_arc(cr, cx + side * r * 0.55, cy + r * 0.35, r * 0.14, 0, 2 * M_PI);
      setCol(cr, hex(0xff8a8a, 0.35));
      cairo_fill(cr);
    }
  }
  // Domino mask with eye holes (robot: a visor).
  if (t.hat == 7) {
    rrect(cr, cx - r * 0.75, cy - r * 0.3, r * 1.5, r * 0.5, r * 0.2);
    setCol(cr, hex(0x0a1a2a));
    fillStroke(cr, kLine, r * 0.04);
    for (int side = -1; side <= 1; side += 2) {
      cairo_arc(cr, cx + side * r * 0.35, cy - r * 0.05, r * 0.13, 0, 2 * M_PI);
      setCol(cr, t.mask);
      cairo_fill(cr);
      // The glow comes after the eye and reaches 0.3r against the eye's 0.13r, so it tints the eye
      // and spills onto the dark visor around it.
      glow(cr, cx + side * r * 0.35, cy - r * 0.05, r * 0.3, hex(0x6ad8ff, 0.5));
    }
    rrect(cr, cx - r * 0.35, cy + r * 0.42, r * 0.7, r * 0.16, r * 0.06);
    setCol(cr, hex(0x3a4a5a));
    cairo_fill(cr);
  } else {
    // The mask is one closed outline, mirrored about cx. Its upper edge dips to cy - 0.25r between
    // the eyes and its lower edge rises to cy + 0.05r over the nose.
    cairo_move_to(cr, cx - r * 0.95, cy - r * 0.2);
    cairo_curve_to(cr, cx - r * 0.7, cy - r * 0.5, cx - r * 0.2, cy - r * 0.4, cx, cy - r * 0.25);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 0.4, cx + r * 0.7, cy - r * 0.5, cx + r * 0.95, cy - r * 0.2);
    cairo_curve_to(cr, cx + r * 0.9, cy + r * 0.15, cx + r * 0.3, cy + r * 0.25, cx, cy + r * 0.05);
    cairo_curve_to(cr, cx - r * 0.3, cy + r * 0.25, cx - r * 0.9, cy + r * 0.15, cx - r * 0.95, cy - r * 0.2);
    cairo_close_path(cr);
    setCol(cr, t.mask);
    fillStroke(cr, kLine, r * 0.04);
    for (int side = -1; side <= 1; side += 2) {
      // The scale turns the circle into an eye 0.156r by 0.12r in half-axes. Cairo keeps the path
      // across a restore but not the colour, so the colour is set after the restore; set before
      // it, the colour would be lost.
      cairo_save(cr);
      cairo_translate(cr, cx + side * r * 0.42, cy - r * 0.12);
      cairo_scale(cr, 1.3, 1);
      cairo_arc(cr, 0, 0, r * 0.12, 0, 2 * M_PI);
      cairo_restore(cr);
      setCol(cr, pal::white);
      cairo_fill(cr);
      cairo_arc(cr, cx + side * r * 0.42, cy - r * 0.12, r * 0.06, 0, 2 * M_PI);
      setCol(cr, kLine);
      cairo_fill(cr);
    }
    // A sly smile.
    cairo_move_to(cr, cx - r * 0.3, cy + r * 0.45);
    // The right end of the mouth sits at 0.38r and the left at 0.45r, and this uneven height makes
    // the smile sly.
    cairo_curve_to(cr, cx - r * 0.1, cy + r * 0.62, cx + r * 0.2, cy + r * 0.6, cx + r * 0.36, cy + r * 0.38);
    cairo_set_line_width(cr, r * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setCol(cr, kLine);
    cairo_stroke(cr);
  }
  // Hats and hair on top.
  switch (t.hat) {
    case 0:
      // The brim covers cy - 0.95r to cy - 0.7r. The crown drawn next ends at cy - 0.9r, so the
      // two overlap by 0.05r and leave no gap.
      rrect(cr, cx - r * 1.2, cy - r * 0.95, r * 2.4, r * 0.25, r * 0.1);
      setCol(cr, hex(0x15151f));
      fillStroke(cr, kLine, r * 0.04);
      rrect(cr, cx - r * 0.7, cy - r * 2.0, r * 1.4, r * 1.1, r * 0.1);
      vgrad(cr, cy - r * 2, cy - r * 0.9, hex(0x3a3a4a), hex(0x101018));
      fillStroke(cr, kLine, r * 0.05);
      cairo_rectangle(cr, cx - r * 0.7, cy - r * 1.2, r * 1.4, r * 0.2);
      setCol(cr, pal::gold);
      cairo_fill(cr);
      break;
    case 1:
      cairo_arc(cr, cx, cy - r * 1.05, r * 0.45, 0, 2 * M_PI);
      setCol(cr, t.hair);
      fillStroke(cr, kLine, r * 0.05);
      // The result of emoji is ignored here and in the skill pictures, so a font without the glyph
      // raises no error at this point.
      emoji(cr, 0x1F339, cx + r * 0.5, cy - r * 1.0, r * 0.7);
      // The fringe goes over the lower part of the bun, which would otherwise sit in front of the
      // forehead. Its last curve returns to the starting point, so the shape is closed.
      cairo_move_to(cr, cx - r, cy - r * 0.2);
      cairo_curve_to(cr, cx - r * 0.8, cy - r * 1.1, cx + r * 0.8, cy - r * 1.1, cx + r, cy - r * 0.2);
      cairo_curve_to(cr, cx + r * 0.4, cy - r * 0.7, cx - r * 0.4, cy - r * 0.7, cx - r, cy - r * 0.2);
      setCol(cr, t.hair);
      cairo_fill(cr);
      break;
    case 2:
      cairo_save(cr);
      // With y downwards, the arc from pi to 2 pi is the upper half of a circle. Scaled, it
      // becomes a dome 1.15r to each side and 0.7r high, from cy - 0.8r up to cy - 1.5r. The scale
      // is undone before the outline is stroked, which keeps the line evenly thick.
      cairo_translate(cr, cx, cy - r * 0.8);
      cairo_scale(cr, 1.15, 0.7);
      cairo_arc(cr, 0, 0, r, M_PI, 2 * M_PI);
      cairo_restore(cr);
      cairo_close_path(cr);
      vgrad(cr, cy - r * 1.6, cy - r * 0.8, hex(0xfff6e0), hex(0xd8c8a0));
      fillStroke(cr, kLine, r * 0.05);
      // Each fold is the same curve moved up by 0.2r: the ends lie 0.9r, 1.1r and 1.3r above the
      // centre.
      for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, cx - r * 1.0, cy - r * (0.9 + 0.2 * k));
        cairo_curve_to(cr, cx - r * 0.3, cy - r * (1.2 + 0.2 * k), cx + r * 0.3, cy - r * (1.2 + 0.2 * k), cx + r * 1.0,
                       cy - r * (0.9 + 0.2 * k));
        setCol(cr, hex(0xb8a070));
        cairo_set_line_width(cr, r * 0.04);
        cairo_stroke(cr);
      }
      cairo_arc(cr, cx, cy - r * 1.15, r * 0.16, 0, 2 * M_PI);
      setCol(cr, hex(0x2a9ad8));
      fillStroke(cr, pal::gold, r * 0.05);
      break;
    case 3:
    case 4:
      // Hats 3 and 4 share this hair. Its lower edge is uneven on purpose of shape: the control
      // points lie at -0.7r on the right and -0.5r on the left, which sweeps the fringe sideways.
      cairo_move_to(cr, cx - r * 1.02, cy - r * 0.1);
      cairo_curve_to(cr, cx - r * 1.1, cy - r * 1.3, cx + r * 1.1, cy - r * 1.3, cx + r * 1.02, cy - r * 0.1);
      cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.7, cx - r * 0.2, cy - r * 0.5, cx - r * 1.02, cy - r * 0.1);
      setCol(cr, t.hair);
      fillStroke(cr, kLine, r * 0.05);
      // The bare head also gets sideburns, 0.16r wide and running from cy - 0.2r to cy + 0.3r at
      // the edges of the face.
      if (t.hat == 4)
        for (int side = -1; side <= 1; side += 2) {
          cairo_rectangle(cr, cx + side * r * 0.95 - r * 0.08, cy - r * 0.2, r * 0.16, r * 0.5);
          setCol(cr, t.hair);
          cairo_fill(cr);
        }
      break;
    case 5:
      cairo_move_to(cr, cx - r * 1.05, cy - r * 0.45);
      cairo_curve_to(cr, cx - r, cy - r * 1.4, cx + r, cy - r * 1.4, cx + r * 1.05, cy - r * 0.45);
      // This corner reaches 1.4r to the right while the cap itself ends at 1.05r, which forms the
      // peak and makes the cap point right.
      cairo_line_to(cr, cx + r * 1.4, cy - r * 0.35);
      cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.6, cx - r * 0.6, cy - r * 0.6, cx - r * 1.05, cy - r * 0.45);
      vgrad(cr, cy - r * 1.4, cy - r * 0.4, hex(0xa07040), hex(0x5a3a1a));
      fillStroke(cr, kLine, r * 0.05);
      break;
    case 6:
      for (int side = -1; side <= 1; side += 2) {
        // The ears come before the hood so that the hood covers their lower edges and they seem to
        // grow out of it.
        cairo_move_to(cr, cx + side * r * 0.9, cy - r * 0.5);
        cairo_line_to(cr, cx + side * r * 0.8, cy - r * 1.5);
        cairo_line_to(cr, cx + side * r * 0.2, cy - r * 0.95);
        cairo_close_path(cr);
        setCol(cr, t.hair);
        fillStroke(cr, kLine, r * 0.05);
      }
      cairo_move_to(cr, cx - r * 1.02, cy - r * 0.1);
      cairo_curve_to(cr, cx - r * 1.1, cy - r * 1.3, cx + r * 1.1, cy - r * 1.3, cx + r * 1.02, cy - r * 0.1);
      cairo_curve_to(cr, cx + r * 0.6, cy - r * 0.6, cx - r * 0.6, cy - r * 0.6, cx - r * 1.02, cy - r * 0.1);
      setCol(cr, t.hair);
      fillStroke(cr, kLine, r * 0.05);
      break;
    case 7:
      // The stem starts at the top of the square head and ends at cy - 1.35r. The ball's lower
      // edge is at cy - 1.28r, so drawing it afterwards hides the stem's end.
      cairo_move_to(cr, cx, cy - r * 0.85);
      cairo_line_to(cr, cx, cy - r * 1.35);
      cairo_set_line_width(cr, r * 0.08);
      setCol(cr, kLine);
      cairo_stroke(cr);
      cairo_arc(cr, cx, cy - r * 1.42, r * 0.14, 0, 2 * M_PI);
      setCol(cr, pal::red);
      fillStroke(cr, kLine, r * 0.04);
      for (int side = -1; side <= 1; side += 2) {
        rrect(cr, cx + side * r * 0.95 - r * 0.12, cy - r * 0.3, r * 0.24, r * 0.6, r * 0.08);
        setCol(cr, hex(0x5a6a7a));
        fillStroke(cr, kLine, r * 0.04);
      }
      break;
  }
}

void portrait(cairo_t* cr, int n, double w, double h, bool frame) {
  if (frame) {
    rrect(cr, 4, 4, w - 8, h - 8, 22);
    vgrad(cr, 4, h, hex(0x5a48c8), hex(0x1e1660));
    fillStroke(cr, pal::gold, 5);
    glow(cr, w / 2, h * 0.4, w * 0.5, hex(0xffe9a0, 0.3));
  }
  // The clip repeats the frame's outline and cuts off the coat: at 250 x 290 the head centre is y
  // = 156.6 and r is 62.5, so the hem would reach 306.6. A cairo clip can only be narrowed, so the
  // save and restore pair is what removes it again.
  cairo_save(cr);
  rrect(cr, 4, 4, w - 8, h - 8, 22);
  cairo_clip(cr);
  thief(cr, n, w / 2, h * 0.54, w * 0.25, true);
  cairo_restore(cr);
}

void headButton(cairo_t* cr, int n) {
  roundButton(cr, 64, 62, 56, hex(0x6a35b0));
  cairo_save(cr);
  // The clip circle of radius 50 stays inside the button's 56, leaving its rim visible. It trims
  // the figure at both ends: the top hat would start at y = 4 but the circle starts at 12, and the
  // coat is cut at 112.
  cairo_arc(cr, 64, 62, 50, 0, 2 * M_PI);
  cairo_clip(cr);
  thief(cr, n, 64, 72, 34, true);
  // The clip must end before the badge is drawn: the badge's centre lies about 59 from the
  // button's centre, outside the circle of 50.
  cairo_restore(cr);
  // An up-arrow badge: it opens the upgrade screen.
  cairo_arc(cr, 106, 104, 18, 0, 2 * M_PI);
  vgrad(cr, 86, 122, hex(0x7ae06a), hex(0x1f8a2a));
  fillStroke(cr, hex(0x0a3a10), 2.5);
  cairo_move_to(cr, 106, 92);
  cairo_line_to(cr, 116, 104);
  cairo_line_to(cr, 110, 104);
  cairo_line_to(cr, 110, 114);
  cairo_line_to(cr, 102, 114);
  cairo_line_to(cr, 102, 104);
  cairo_line_to(cr, 96, 104);
  cairo_close_path(cr);
  setCol(cr, pal::white);
  cairo_fill(cr);
}

// k must be 0..7, since it indexes bg before the switch is reached; the default case serves 7.
// Skill k is written as SkillPic(k + 1).png on a 180 x 180 canvas, hence the centre at 90.
void skillPic(cairo_t* cr, int k) {
  static const Col bg[8] = {hex(0x2f7de1), hex(0x2fae6a), hex(0x8a3ad8), hex(0xf0a020),
                            hex(0xd85a3a), hex(0xe0b020), hex(0x6a6a8a), hex(0x2faea0)};
  double c = 90;
  cairo_arc(cr, c, c + 3, 80, 0, 2 * M_PI);
  setCol(cr, hex(0x000000, 0.35));
  cairo_fill(cr);
  cairo_arc(cr, c, c, 80, 0, 2 * M_PI);
  vgrad(cr, 10, 170, pal::goldLight, pal::goldDark);
  cairo_fill(cr);
  // This disc of radius 72 over the gold one of 80 leaves a gold ring 8 wide. The gradient's
  // centre is moved up and left, so the light seems to come from there.
  cairo_arc(cr, c, c, 72, 0, 2 * M_PI);
  rgrad(cr, c - 20, c - 30, 100, mix(bg[k], pal::white, 0.4), mix(bg[k], pal::black, 0.35));
  cairo_fill(cr);
  // Draws a sign such as + or % over the icon. The signs are not translated, so a fixed language
  // index does for them.
  auto badge = [&](const std::string& s, double x, double y, Col col) {
    TextStyle st;
    st.size = 34;
    st.fill = col;
    st.outline = hex(0x1a0e2a);
    st.outlineWidth = 3.5;
    text(cr, 2, s, x, y, st);
  };
  switch (k) {
    case 0:  // more time at the start
      emoji(cr, 0x23F0, c - 8, c + 4, 96);
      badge("+", c + 46, c - 40, hex(0x7ae06a));
      break;
    case 1:  // time per found object
      emoji(cr, 0x1F50D, c - 18, c + 10, 80);
      emoji(cr, 0x23F1, c + 30, c - 26, 56);
      break;
    case 2:  // smaller penalty
      emoji(cr, 0x1F6E1, c, c + 4, 96);
      badge("-", c + 40, c - 40, hex(0xff8a8a));
      break;
    case 3:  // coins per found object
      emoji(cr, 0x1F50D, c - 18, c + 10, 80);
      coin(cr, c + 32, c - 28, 24);
      break;
    case 4:  // stage bonus
      emoji(cr, 0x1F381, c, c + 4, 96);
      break;
    case 5: {  // richer coin stacks
      cairo_save(cr);
      // The heap is drawn in a 108 x 108 box from its origin, so moving back by 54 centres it
      // across. Moving up by 50 puts its middle at c + 4, the same small drop the single large
      // emoji have.
      cairo_translate(cr, c - 54, c - 50);
      drawCoinHeap(cr, 2);
      cairo_restore(cr);
      badge("%", c + 44, c - 44, hex(0x7ae06a));
      break;
    }
    case 6:  // weaker obstacles
      cairo_save(cr);
      cairo_translate(cr, c - 44, c - 30);
      drawObstacleIcon(cr, rules::ObstacleKind{.art = "stone"}, 80);
      cairo_restore(cr);
      // The fields are given by position: flip is true, rotation and hue stay 0, alpha is 1 and
      // gray is off. Reordering EmojiFx would silently change this hammer.
      emoji(cr, 0x1F528, c + 24, c - 20, 70, EmojiFx{true, 0, 0, 1, false});
      break;
    default:  // luckier prizes
      emoji(cr, 0x1F340, c - 16, c + 10, 84);
      coin(cr, c + 36, c - 30, 20);
      emoji(cr, 0x231B, c + 38, c + 28, 40);
      break;
  }
}

void finger(cairo_t* cr) {
  // A gloved hand pointing up; the tip is at the top centre.
  cairo_save(cr);
  // Puts the origin at the fingertip, in the middle of the 90 wide canvas. The 6 above it leaves
  // room for half of the 4 wide outline.
  cairo_translate(cr, 45, 6);
  rrect(cr, -12, 0, 24, 66, 12);
  setCol(cr, pal::white);
  fillStroke(cr, kLine, 4);
  // The folded fingers step 2 right and 6 down each. The palm is drawn after them and covers their
  // lower parts, so they look attached.
  for (int k = 0; k < 3; ++k) {
    rrect(cr, 8 + k * 2, 40 + k * 6, 20, 36, 10);
    setCol(cr, pal::white);
    fillStroke(cr, kLine, 3.5);
  }
  rrect(cr, -26, 50, 58, 56, 20);
  setCol(cr, pal::white);
  fillStroke(cr, kLine, 4);
  rrect(cr, -20, 96, 46, 18, 6);
  setCol(cr, hex(0x6a35b0));
  fillStroke(cr, kLine, 3);
  cairo_restore(cr);
}

void guide(cairo_t* cr) {
  // The tutorial's guide: a young masked thief in a cap, waving.
  double cx = 120, cy = 120;
  // Waving arm first, so that the coat covers its shoulder.
  cairo_move_to(cr, cx + 50, 240);
  cairo_curve_to(cr, cx + 80, 220, cx + 96, 190, cx + 104, 150);
  cairo_set_line_width(cr, 32);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setCol(cr, kLine);
  // Stroking the same path twice makes an outlined arm: 32 wide in the line colour, then 25 in the
  // coat colour, leaving 3.5 of outline on each side. The path must be preserved for the second
  // stroke.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 25);
  setCol(cr, hex(0x4a3ab8));
  cairo_stroke(cr);
  cairo_arc(cr, cx + 106, 136, 19, 0, 2 * M_PI);
  setCol(cr, pal::white);
  fillStroke(cr, kLine, 3.5);
  cairo_move_to(cr, cx - 100, 330);
  cairo_curve_to(cr, cx - 92, 210, cx - 56, 186, cx, 186);
  cairo_curve_to(cr, cx + 56, 186, cx + 92, 210, cx + 100, 330);
  cairo_close_path(cr);
  vgrad(cr, 186, 330, hex(0x5a48c8), hex(0x231a6a));
  fillStroke(cr, kLine, 4);
  cairo_move_to(cr, cx - 30, 188);
  cairo_line_to(cr, cx, 230);
  cairo_line_to(cr, cx + 30, 188);
  setCol(cr, pal::white);
  fillStroke(cr, kLine, 3);
  // The head is drawn without a body because the coat above takes its place.
  thief(cr, 5, cx, cy, 62, false);
  star(cr, cx - 44, 262, 14, 6, 5);
  setCol(cr, pal::gold);
  cairo_fill(cr);
}

void chatBubble(cairo_t* cr, double w, double h, double tailX) {
  // The body ends at h - 34 and the tail starts at h - 40, so the two overlap by 6. tailX is a
  // canvas position that sets the tail's base, from tailX - 30 to tailX + 10, with the tip at
  // tailX + 20.
  rrect(cr, 6, 6, w - 12, h - 40, 34);
  cairo_move_to(cr, tailX - 30, h - 40);
  cairo_line_to(cr, tailX + 20, h - 4);
  cairo_line_to(cr, tailX + 10, h - 40);
  setCol(cr, pal::cream);
  cairo_fill_preserve(cr);
  setCol(cr, pal::goldDark);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Repaints the inside to cover the upper ends of the tail's outline. The inset is 3 from the
  // body's edge, just past the 2.5 that the border reaches inwards, so the border survives.
  rrect(cr, 9, 9, w - 18, h - 46, 31);
  setCol(cr, pal::cream);
  cairo_fill(cr);
}

// Bright copies of parts of the play screen for the tutorial steps.
void cutout(cairo_t* cr, double w, double h) {
  // The inset of 3 keeps the 5 wide border on the canvas: it reaches 2.5 outwards, leaving 0.5.
  rrect(cr, 3, 3, w - 6, h - 6, 14);
  setCol(cr, hex(0x2c2270));
  cairo_fill_preserve(cr);
  setCol(cr, hex(0xffe27a));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

}  // namespace

// The target row of the play screen (badge and name), used by the lettered tutorial picture.
void drawTargetCutout(cairo_t* cr, const std::string& name, int lang) {
  // The layout is fixed for a 380 x 52 canvas. The name is centred at 211, the middle of the 310
  // wide strip that starts at 56, and shrinks to at most 290, leaving 10 at each end. Only the
  // name follows lang; the digit does not.
  cutout(cr, 380, 52);
  cairo_arc(cr, 30, 26, 18, 0, 2 * M_PI);
  vgrad(cr, 8, 44, hex(0xff6a5a), hex(0xb01818));
  fillStroke(cr, pal::goldLight, 2.5);
  TextStyle n;
  n.size = 25;
  n.outline = hex(0x4a0000);
  n.outlineWidth = 2.2;
  text(cr, 2, "3", 30, 26, n);
  rrect(cr, 56, 9, 310, 34, 14);
  vgrad(cr, 9, 43, pal::cream, pal::paper);
  fillStroke(cr, pal::goldDark, 2.5);
  TextStyle st;
  st.size = 26;
  st.fill = pal::black;
  st.maxWidth = 290;
  text(cr, lang, name, 211, 26, st);
}

void addPeople(Registry& r) {
  const std::string I = "images/";
  // This only registers recipes; drawing happens later and on several threads. The lambdas
  // therefore copy n, as the loop variable is gone by then, and recipes must not share changing
  // state. The size given to add is repeated in the draw call, so both must be changed together.
  for (int n = 0; n < 8; ++n) {
    r.add(I + "CharHeadPic" + std::to_string(n + 1) + ".png", 250, 290,
          [n](cairo_t* cr) { portrait(cr, n, 250, 290, true); });
    r.add(I + "CharSelectPic" + std::to_string(n + 1) + ".png", 190, 190,
          [n](cairo_t* cr) { portrait(cr, n, 190, 190, true); });
    r.add(I + "SkillUpBtn" + std::to_string(n + 1) + ".png", 128, 128, [n](cairo_t* cr) { headButton(cr, n); });
    r.add(I + "SkillPic" + std::to_string(n + 1) + ".png", 180, 180, [n](cairo_t* cr) { skillPic(cr, n); });
  }
  const std::string T = I + "TrainingLayer/";
  r.add(T + "Finger.png", 90, 130, finger);
  r.add(T + "ChatBoy.png", 250, 330, guide);
  r.add(T + "ChatSmall.png", 580, 250, [](cairo_t* cr) { chatBubble(cr, 580, 250, 430); });
  r.add(T + "ChatBig.png", 680, 430, [](cairo_t* cr) { chatBubble(cr, 680, 430, 520); });
  r.add(T + "pic_step2.png", 150, 48, [](cairo_t* cr) {
    cutout(cr, 150, 48);
    rrect(cr, 10, 8, 130, 32, 14);
    vgrad(cr, 8, 40, pal::cream, pal::paper);
    cairo_fill(cr);
    TextStyle st;
    st.size = 28;
    st.fill = hex(0xb40a0a);
    text(cr, 2, "1 / 5", 75, 24, st);
  });
  r.add(T + "pic_step3.png", 112, 68, [](cairo_t* cr) {
    cutout(cr, 112, 68);
    TextStyle st;
    st.size = 34;
    text(cr, 2, "0:45", 56, 34, st);
  });
  r.add(T + "pic_step4.png", 112, 128, [](cairo_t* cr) {
    cutout(cr, 112, 128);
    // Shifts the button inside the cut-out's border. The shift is not undone, so anything added
    // after the button would move too.
    cairo_translate(cr, 6, 6);
    drawHelpButton(cr, true);
  });
  r.add(T + "pic_step5.png", 112, 128, [](cairo_t* cr) {
    cutout(cr, 112, 128);
    cairo_translate(cr, 6, 6);
    drawHelpButton(cr, false);
  });
  r.add(T + "pic_step6.png", 360, 240, [](cairo_t* cr) {
    cutout(cr, 360, 240);
    for (int i = 0; i < 3; ++i) {
      static const uint32_t em[] = {0x1F511, 0x1F3B8, 0x1F34E};
      // The centres fall at x = 70, 180 and 290, which places the row evenly about the middle of
      // the 360 wide picture.
      emojiSticker(cr, em[i], 70 + i * 110, 100, 80);
    }
    // A double arrow under the objects.
    cairo_move_to(cr, 60, 190);
    cairo_line_to(cr, 300, 190);
    cairo_set_line_width(cr, 10);
    setCol(cr, pal::gold);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
      double x = side < 0 ? 40 : 320;
      cairo_move_to(cr, x, 190);
      // The arrowheads have their tips at 40 and 320 and their bases at 70 and 290, so they cover
      // the shaft's ends at 60 and 300. They are filled with the gold set for the shaft, which is
      // still the current colour.
      cairo_line_to(cr, x - side * 30, 170);
      cairo_line_to(cr, x - side * 30, 210);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  });
  r.add(T + "pic_step7a.png", 120, 120, [](cairo_t* cr) {
    // The margin of 6 on each side centres the 108 box of the prize art in the 120 canvas; the
    // hourglass below is placed the same way.
    cairo_translate(cr, 6, 6);
    drawCoinStack(cr, 2);
  });
  r.add(T + "pic_step7b.png", 120, 120, [](cairo_t* cr) {
    cairo_translate(cr, 6, 6);
    drawHourglass(cr, 1);
  });
}

}  // namespace paint
