// Where the game shows an object's name, and how wide a name may be there:
// the target plates over the play field and the rows of the quest board. The
// boxes are the plates as the painter draws them (the frame over the field and
// the quest panel), less a margin for their rims, and centred on the label.
#pragma once

namespace content {

struct NamePlate {
  const char* what;
  int fontSize;  // the size the label is set at
  double width;  // widest name that stays clear of the plate's rims
};

inline constexpr double plateWidth(double x0, double x1, double centre, double rim) {
  return 2 * ((centre - x0 < x1 - centre ? centre - x0 : x1 - centre) - rim);
}

// Target plates span x 44..338 and 402..700 of the 720-wide frame; the names
// are centred at 190 and 545, the count badges sit left of each plate.
// Quest board rows span x 80..610 on the screen with the count pill from 498;
// the names are centred at 326.
inline constexpr NamePlate kNamePlates[] = {
    {"target plate", 29, plateWidth(402, 700, 545, 8)},
    {"quest board row", 38, plateWidth(80, 498, 326, 8)},
};

}  // namespace content
