#include "game/ui/NameLabel.h"

#include <algorithm>

#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "engine/utf8.h"

namespace ui {
namespace {
// The letters whose reach above and below the baseline make the band a name is
// centred on: for Latin names a capital, an ascender and a descender (an umlaut
// or an accent may reach above it), for names in Chinese, Japanese or Korean an
// ideograph.
constexpr const char* kLatinReach = "Hlg";
constexpr const char* kWideReach = "国";

bool isWide(const std::string& text) {
  for (char32_t cp : eng::utf8::decode(text))
    if (cp >= 0x2E80) return true;
  return false;
}
}  // namespace

eng::Ref<NameLabel> NameLabel::create(float size, float maxWidth) {
  return eng::Ref<NameLabel>(new NameLabel(size, maxWidth));
}

NameLabel::NameLabel(float size, float maxWidth) : eng::Label("", "", size, {}, eng::HAlign::Left, eng::VAlign::Top) {
  setMaxWidth(maxWidth);
}

void NameLabel::setString(const std::string& text) {
  eng::Label::setString(text);
  placeOnLine();
}

void NameLabel::placeOnLine() {
  const float height = getContentSize().height;
  if (lines().empty() || height <= 0) {
    setAnchorPoint({0.5f, 0.5f});
    return;
  }
  // The face is one face set to the size last asked for: everything of the
  // given size is read before the drawn size is asked for.
  eng::FontFace* given = eng::FontCache::get(getFace(), getFontSize());
  if (!given) return;
  // Up from the baseline: the middle of the band the letters of names in the
  // name's script reach at the given size. The face's line box is no guide: it
  // leaves room for marks higher than any name's, and centred on it the
  // descenders of a name would leave a plate's bottom edge.
  int top = 0, bottom = 0;
  bool any = false;
  for (char32_t cp : eng::utf8::decode(isWide(getString()) ? kWideReach : kLatinReach)) {
    int up = 0, down = 0;
    if (!eng::FontCache::glyphInk(given, uint32_t(cp), up, down)) continue;
    top = any ? std::max(top, up) : up;
    bottom = any ? std::min(bottom, down) : down;
    any = true;
  }
  const float outline = float(getOutlineWidth());
  const float middle =
      any ? float(top + bottom) / 2 : float(eng::fontface::ascent(given)) - float(eng::fontface::lineSkip(given)) / 2;
  eng::FontFace* drawn = eng::FontCache::get(getFace(), getDrawSize());
  if (!drawn) return;
  // Down from the label's top edge: where the first line's glyphs stand, and
  // the middle of the band above it.
  const float baseline = lines().front().yFromTop + outline + float(eng::fontface::ascent(drawn));
  setAnchorPoint({0.5f, (height - (baseline - middle)) / height});
}

}  // namespace ui
