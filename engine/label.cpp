#include "engine/label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/font.h"
#include "engine/renderer.h"

namespace eng {
namespace {

float measure(TTF_Font* f, const std::string& s) {
  if (!f || s.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return float(w);
}

size_t utf8Len(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}

// Breakable pieces: a run of spaces, a word (ASCII and accented Latin letters),
// or one wide character (CJK text breaks between any two characters).
enum class CharKind { Space, Word, Wide };
CharKind kindAt(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c == ' ') return CharKind::Space;
  return utf8Len(c) >= 3 ? CharKind::Wide : CharKind::Word;
}

std::vector<std::string> pieces(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    CharKind k = kindAt(s, i);
    size_t j = std::min(s.size(), i + utf8Len(static_cast<unsigned char>(s[i])));
    if (k != CharKind::Wide)
      while (j < s.size() && kindAt(s, j) == k) j = std::min(s.size(), j + utf8Len(static_cast<unsigned char>(s[j])));
    out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// Whether the font has a glyph for every letter of the text.
bool covers(TTF_Font* f, const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = utf8Len(c);
    uint32_t cp = n == 1 ? c : (c & (0xFF >> (n + 1)));
    for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    if (cp > ' ' && !TTF_GlyphIsProvided32(f, cp)) return false;
  }
  return true;
}

}  // namespace

Label::Label(const std::string& text, const std::string& font, float size, Size box, HAlign h, VAlign v)
    : text_(text), font_(font), size_(std::max(1, int(size + 0.5f))), box_(box), hAlign_(h), vAlign_(v) {
  setAnchorPoint({0.5f, 0.5f});
  layout();
}

Ref<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       Size box, HAlign h, VAlign v) {
  // The family name is kept for dumps, but every system-font label uses the one system font.
  (void)font;
  return Ref<Label>(new Label(text, "", size, box, h, v));
}

Ref<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float size, Size box,
                                HAlign h, VAlign v) {
  return Ref<Label>(new Label(text, fontFile, size, box, h, v));
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void Label::enableOutline(Color4B color, int width) {
  outlineColor_ = color;
  outlineWidth_ = std::max(0, width);
  layout();
}

void Label::setDimensions(float w, float h) {
  box_ = {w, h};
  layout();
}

void Label::setAlignment(HAlign h, VAlign v) {
  hAlign_ = h;
  vAlign_ = v;
  layout();
}

void Label::layout() {
  usedFont_ = font_;
  TTF_Font* f = FontCache::get(font_, size_);
  if (f && !font_.empty() && !covers(f, text_)) {
    usedFont_.clear();
    f = FontCache::get(usedFont_, size_);
  }
  float pad = 2.0f * outlineWidth_;
  lineHeight_ = (f ? float(TTF_FontLineSkip(f)) : float(size_)) + pad;
  lines_.clear();

  float maxW = box_.width > 0 ? box_.width : 0;
  size_t start = 0;
  while (start <= text_.size()) {
    size_t nl = text_.find('\n', start);
    std::string para = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (maxW <= 0) {
      lines_.push_back({para, 0, 0, measure(f, para) + pad});
    } else {
      std::string cur;
      for (const auto& p : pieces(para)) {
        std::string next = cur + p;
        if (!cur.empty() && measure(f, next) + pad > maxW) {
          // Trailing spaces do not count at a break.
          while (!cur.empty() && cur.back() == ' ') cur.pop_back();
          lines_.push_back({cur, 0, 0, measure(f, cur) + pad});
          cur = (p[0] == ' ') ? std::string() : p;
        } else {
          cur = next;
        }
      }
      lines_.push_back({cur, 0, 0, measure(f, cur) + pad});
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }

  float textW = 0;
  for (const auto& l : lines_) textW = std::max(textW, l.width);
  float textH = lineHeight_ * float(lines_.size());
  Size size(box_.width > 0 ? box_.width : textW, box_.height > 0 ? box_.height : textH);
  setContentSize(size);

  float y0 = 0;
  if (vAlign_ == VAlign::Center) y0 = (size.height - textH) / 2;
  if (vAlign_ == VAlign::Bottom) y0 = size.height - textH;
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto& l = lines_[i];
    l.yFromTop = y0 + lineHeight_ * float(i);
    if (hAlign_ == HAlign::Left) l.x = 0;
    if (hAlign_ == HAlign::Center) l.x = (size.width - l.width) / 2;
    if (hAlign_ == HAlign::Right) l.x = size.width - l.width;
  }
}

void Label::draw(Renderer& r, const Affine& world, uint8_t opacity) {
  if (!text_.empty()) r.drawLabel(*this, world, opacity);
}

void Label::dumpFields(nlohmann::ordered_json& out) const { out["text"] = text_; }

}  // namespace eng
