// Where the design area sits on a screen of another shape: as large as it fits
// with its own shape kept, centred, on whole pixels. The bands it leaves (above
// and below on a tall screen, at the sides on a wide one) belong to the
// surround, which the backend fills with the scene's own backdrop.
#pragma once
#include "engine/types.h"

namespace eng {

struct Letterbox {
  int x = 0, y = 0, w = 0, h = 0;  // the design area on the screen, origin top left, y down
  int screenW = 0, screenH = 0;
  // Whether bands are left: at the sides (a wide screen) or above and below (a tall one).
  bool sideBands() const { return w < screenW; }
  bool topBands() const { return h < screenH; }
  bool operator==(const Letterbox&) const = default;
};

// The design area fitted to a screen of screenW x screenH (pixels or window
// units alike). A side of the fit that is within a pixel of the screen's takes
// all of it, so a screen of the design's shape has no bands of rounding.
Letterbox fitDesign(Size design, int screenW, int screenH);

// A point of the screen (origin top left, y down) as a design point (origin
// bottom left, y up). Points in the bands lie outside the design area.
Vec2 screenToDesign(const Letterbox& box, Size design, float x, float y);

}  // namespace eng
