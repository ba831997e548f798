// Decoding pictures. The picture cache hands a file's bytes to the decoder and
// keeps what comes back without looking inside; the drawing backend reads it.
// The decoder lives beside its backend (sdl/picture_sdl.cpp), so the core calls
// no picture library.
#pragma once
#include <string>
#include <vector>

#include "engine/render/picture_parts.h"

namespace eng {

// A decoded picture in the decoder's own form: 32-bit RGBA pixels.
struct DecodedPicture;

namespace picture {

// The largest picture taken: 2048 x 2048 pixels (16 MiB decoded). The whole screen is
// far smaller; a file claiming more is damaged or hostile, and converting it
// would stall the frame for seconds (so would one of no width and a huge height).
// The cache refuses a header claiming more; the decoder, a decoded size over it.
constexpr long long kMaxPixels = 2048LL * 2048LL;

// The file's pixels, or null with one log line naming the file: a kind other
// than PNG, JPEG or BMP, a size refused, or a damaged file. why, when given,
// says which in a few words (what the content checker reports).
DecodedPicture* decode(const std::string& name, const std::string& bytes, std::string* why = nullptr);
void release(DecodedPicture* picture);
int width(const DecodedPicture* picture);
int height(const DecodedPicture* picture);
// Every pixel solid: drawn at full opacity the picture needs no blending.
bool isOpaque(const DecodedPicture* picture);
// Its pixels, four bytes each in the order R, G, B, A, the rows pitch bytes
// apart from the top one down.
const unsigned char* pixels(const DecodedPicture* picture, int& pitch);
// Where its visible pixels lie (findPictureParts): empty to draw it whole.
std::vector<PicturePart> parts(const DecodedPicture* picture);

}  // namespace picture
}  // namespace eng
