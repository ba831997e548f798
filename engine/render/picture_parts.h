// Where a picture's visible pixels lie, found once when it is decoded: the
// rectangles that hold every pixel not wholly see-through, with the solid ones
// apart. A renderer draws those parts instead of the whole picture, copying the
// solid ones and leaving out see-through bands and holes (a frame round the
// field, the empty margins of an icon), which is most of a software rasteriser's
// work for such pictures.
#pragma once
#include <cstdint>
#include <vector>

namespace eng {

struct PicturePart {
  int x = 0, y = 0, w = 0, h = 0;  // in the picture's pixels, rows top down
  bool opaque = false;             // every pixel solid, and so are its neighbours
  bool operator==(const PicturePart&) const = default;
};

// The parts of a picture of w x h pixels (each pixel 32 bits, alpha under alphaMask,
// rows pitch pixels apart), or none when drawing it whole costs about as much.
// A solid part keeps a pixel away from any pixel that is not solid, and a part
// left out a pixel away from any visible one, so that a renderer filtering
// between neighbouring pixels draws exactly what the whole picture would.
std::vector<PicturePart> findPictureParts(const uint32_t* pixels, int w, int h, int pitch, uint32_t alphaMask);

}  // namespace eng
