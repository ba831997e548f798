#include "engine/label.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "engine/text/line_break.h"
#include "engine/utf8.h"

namespace eng {
namespace {

float measure(FontFace* f, const std::string& s) {
  return float(FontCache::textWidth(f, s));
}

template <class F>
void forEachCodePoint(const std::string& s, F&& f) {
  for (size_t i = 0; i < s.size();) {
    const size_t at = i;
    f(uint32_t(utf8::next(s, i)), at);
  }
}

// How lines may break: the game's rules for the current language, or, for a
// text whose phrases do not fit even at the least size, the plain Unicode
// rules, and at last between any two characters.
enum class BreakAt { Phrases, Anywhere, Characters };

// The pieces of a paragraph between two break opportunities, each with the
// spaces it ends with; mandatory breaks (a line separator) end a line.
struct Piece {
  std::string text;
  bool mandatory = false;  // a line ends after it
  bool lone = false;       // one character that is not a Latin letter (alone on a line it looks lost)
};
std::vector<Piece> pieces(const std::string& para, BreakAt at) {
  const std::u32string cps = utf8::decode(para);
  std::vector<Piece> out;
  size_t from = 0;
  auto add = [&](size_t to, bool mandatory) {
    std::u32string part;
    for (size_t i = from; i < to; ++i)
      if (cps[i] != U'\u200B' && cps[i] != U'\u2028' && cps[i] != U'\u2029') part += cps[i];  // not drawn
    const bool lone = part.size() == 1 && part[0] >= 0x2E80;
    out.push_back({utf8::encode(part), mandatory, lone});
    from = to;
  };
  const auto rules = at == BreakAt::Phrases ? linebreak::Rules::Game : linebreak::Rules::Unicode;
  for (const auto& o : linebreak::opportunities(cps, rules, lineBreakLanguage()))
    add(o.after, o.mandatory && o.after < cps.size());
  return out;
}

std::string joined(const std::vector<Piece>& ps) {
  std::string s;
  for (const auto& p : ps) s += p.text;
  // Trailing spaces do not count at a break.
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Whether a piece ends a sentence: a question or exclamation mark, an ideographic
// full stop, or a full stop before a capital (Latin, "Ü" too) or a letter of a
// script without capitals ("나왔어요. 지금"); not the one of "Sek." before "übrig".
bool endsSentence(const std::string& piece, const std::string& next) {
  std::string s = piece;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  for (const char* end : {"?", "!", "\u3002", "\uFF1F", "\uFF01"})
    if (s.ends_with(end)) return true;
  if (!s.ends_with(".") || next.empty()) return false;
  size_t at = 0;
  const uint32_t first = uint32_t(utf8::next(next, at));
  const bool latinCapital = (first >= 'A' && first <= 'Z') || (first >= 0xC0 && first <= 0xDE && first != 0xD7);
  return latinCapital || first >= 0x1100;
}

// Lines of one paragraph no wider than maxW where the pieces allow.
std::vector<std::vector<Piece>> breakParagraph(FontFace* f, const std::string& para, float maxW, float pad,
                                               BreakAt at) {
  std::vector<std::vector<Piece>> lines(1);
  auto width = [&](const std::vector<Piece>& ps) { return measure(f, joined(ps)) + pad; };
  std::vector<Piece> ps = pieces(para, at);
  if (at == BreakAt::Characters) {
    // A piece wider than the line on its own is cut between its characters.
    std::vector<Piece> cut;
    for (auto& p : ps) {
      if (measure(f, p.text) + pad <= maxW) {
        cut.push_back(p);
        continue;
      }
      const std::u32string cps = utf8::decode(p.text);
      for (size_t i = 0; i < cps.size(); ++i)
        cut.push_back({utf8::encode(cps.substr(i, 1)), p.mandatory && i + 1 == cps.size(), false});
    }
    ps = std::move(cut);
  }
  auto greedy = [&](auto from, auto to) {
    std::vector<std::vector<Piece>> out(1);
    bool forced = false;
    for (auto it = from; it != to; ++it) {
      auto& cur = out.back();
      auto next = cur;
      next.push_back(*it);
      if (forced || (!joined(cur).empty() && width(next) > maxW)) {
        out.push_back({*it});
      } else {
        cur = std::move(next);
      }
      forced = it->mandatory;
    }
    return out;
  };
  lines = greedy(ps.begin(), ps.end());
  // A first line that ends inside the second sentence ends after the first
  // instead when the rest still takes no more lines ("재미있게 즐기셨나요?" /
  // "별점으로 응원해 주세요!"), so a new sentence starts a line.
  const bool anyForced =
      std::any_of(ps.begin(), ps.end(), [&](const Piece& p) { return p.mandatory && &p != &ps.back(); });
  if (lines.size() >= 2 && at != BreakAt::Characters && !anyForced) {
    for (size_t k = lines[0].size() - 1; k-- > 0;) {
      if (!endsSentence(ps[k].text, ps[k + 1].text)) continue;
      auto rest = greedy(ps.begin() + long(k) + 1, ps.end());
      if (rest.size() + 1 > lines.size()) continue;
      rest.insert(rest.begin(), std::vector<Piece>(ps.begin(), ps.begin() + long(k) + 1));
      lines = std::move(rest);
      break;
    }
  }
  // A paragraph does not end with one character alone on its last line when
  // the line before can give it company.
  if (lines.size() >= 2 && at != BreakAt::Characters) {
    auto& last = lines.back();
    auto& prev = lines[lines.size() - 2];
    if (last.size() == 1 && last.front().lone && prev.size() >= 2 && !prev.back().mandatory) {
      std::vector<Piece> moved{prev.back()};
      moved.insert(moved.end(), last.begin(), last.end());
      if (width(moved) <= maxW) {
        prev.pop_back();
        last = std::move(moved);
      }
    }
  }
  return lines;
}

// Whether the font has a glyph for every letter of the text.
bool covers(FontFace* f, const std::string& s) {
  bool all = true;
  forEachCodePoint(s, [&](uint32_t cp, size_t) {
    if (cp > ' ' && !fontface::hasGlyph(f, cp)) all = false;
  });
  return all;
}

// How far the glyphs of a line reach above and below its baseline (pixels, up positive).
bool inkOfLine(FontFace* f, const std::string& s, int& top, int& bottom) {
  bool any = false;
  forEachCodePoint(s, [&](uint32_t cp, size_t) {
    int maxy, miny;
    if (cp <= ' ' || !FontCache::glyphInk(f, cp, maxy, miny)) return;
    top = any ? std::max(top, maxy) : maxy;
    bottom = any ? std::min(bottom, miny) : miny;
    any = true;
  });
  return any;
}

}  // namespace

linebreak::Language lineBreakLanguage() {
  switch (FontCache::hanForms()) {
    case HanForms::Simplified:
    case HanForms::Traditional: return linebreak::Language::Chinese;
    case HanForms::Korean: return linebreak::Language::Korean;
    case HanForms::Japanese: break;
  }
  return linebreak::Language::Japanese;
}

Label::Label(const std::string& text, const std::string& font, float size, Size box, HAlign h, VAlign v)
    : text_(text),
      font_(font),
      size_(std::max(1, int(size + 0.5f))),
      drawSize_(size_),
      box_(box),
      hAlign_(h),
      vAlign_(v) {
  setAnchorPoint({0.5f, 0.5f});
  layout();
}

Ref<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size, Size box, HAlign h,
                                       VAlign v) {
  // The family name is kept for dumps, but every system-font label uses the one system font.
  (void)font;
  return Ref<Label>(new Label(text, "", size, box, h, v));
}

Ref<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float size, Size box, HAlign h,
                                VAlign v) {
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
  // Screens set boxes every frame: laying the same text out again costs a measuring of every line.
  if (box_ == Size{w, h}) return;
  box_ = {w, h};
  layout();
}

void Label::setMaxWidth(float w) {
  if (maxWidth_ == std::max(0.0f, w)) return;
  maxWidth_ = std::max(0.0f, w);
  layout();
}

void Label::setAlignment(HAlign h, VAlign v) {
  if (hAlign_ == h && vAlign_ == v) return;
  hAlign_ = h;
  vAlign_ = v;
  layout();
}

void Label::layout() {
  usedFont_ = font_;
  // The system font needs no look: only a font file may lack a letter.
  FontFace* f = font_.empty() ? nullptr : FontCache::get(font_, size_);
  if (font_.empty() || (f && !covers(f, text_))) usedFont_.clear();
  face_ = usedFont_.empty() ? FontCache::systemFace() : usedFont_;

  // The largest size at which the text fits, broken between phrases; in a box,
  // down to half the given size. A text that fits at none breaks where the
  // plain rules allow, then between any two characters, rather than being made
  // unreadably small.
  const int least = std::min(size_, box_.width > 0 ? std::max(6, (size_ + 1) / 2) : 6);
  for (BreakAt at : {BreakAt::Phrases, BreakAt::Anywhere}) {
    fitsWhole_ = at == BreakAt::Phrases;
    if (layoutAt(size_, int(at))) return;
    int lo = least, hi = size_ - 1, best = 0;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      if (layoutAt(mid, int(at)))
        best = mid, lo = mid + 1;
      else
        hi = mid - 1;
    }
    if (best > 0) {
      layoutAt(best, int(at));
      return;
    }
    if (box_.width <= 0) break;
  }
  fitsWhole_ = false;
  layoutAt(least, int(box_.width > 0 ? BreakAt::Characters : BreakAt::Phrases));
}

bool Label::layoutAt(int fontSize, int breakAt) {
  drawSize_ = fontSize;
  FontFace* f = FontCache::get(face_, fontSize);
  float pad = 2.0f * outlineWidth_;
  lineHeight_ = (f ? float(fontface::lineSkip(f)) : float(fontSize)) + pad;
  lines_.clear();

  const float maxW = box_.width > 0 ? box_.width : 0;
  size_t start = 0;
  while (start <= text_.size()) {
    size_t nl = text_.find('\n', start);
    std::string para = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (maxW <= 0) {
      lines_.push_back({para, 0, 0, measure(f, para) + pad});
    } else {
      for (const auto& ps : breakParagraph(f, para, maxW, pad, BreakAt(breakAt))) {
        std::string s;
        for (const auto& p : ps) s += p.text;
        while (!s.empty() && s.back() == ' ') s.pop_back();
        lines_.push_back({s, 0, 0, measure(f, s) + pad});
      }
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
  // Where the glyphs reach, measured down from the label's top edge.
  const float ascent = f ? float(fontface::ascent(f)) : float(fontSize);
  float inkTop = 0, inkBottom = 0, inkLeft = 0, inkRight = 0;
  bool anyInk = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto& l = lines_[i];
    l.yFromTop = y0 + lineHeight_ * float(i);
    if (hAlign_ == HAlign::Left) l.x = 0;
    if (hAlign_ == HAlign::Center) l.x = (size.width - l.width) / 2;
    if (hAlign_ == HAlign::Right) l.x = size.width - l.width;
    int up = 0, down = 0;
    if (f && inkOfLine(f, l.text, up, down)) {
      float baseline = l.yFromTop + float(outlineWidth_) + ascent;
      float top = baseline - float(up) - float(outlineWidth_), bottom = baseline - float(down) + float(outlineWidth_);
      inkTop = anyInk ? std::min(inkTop, top) : top;
      inkBottom = anyInk ? std::max(inkBottom, bottom) : bottom;
      inkLeft = anyInk ? std::min(inkLeft, l.x) : l.x;
      inkRight = anyInk ? std::max(inkRight, l.x + l.width) : l.x + l.width;
      anyInk = true;
    }
  }
  // Centred text is centred by its glyphs, not by the font's line box, whose
  // room for accents and descenders would set digits low on their plates.
  if (anyInk && (vAlign_ == VAlign::Center || box_.height <= 0)) {
    float shift = (size.height - (inkBottom - inkTop)) / 2 - inkTop;
    for (auto& l : lines_) l.yFromTop += shift;
    inkTop += shift;
    inkBottom += shift;
  }
  ink_ = anyInk ? Rect(inkLeft, size.height - inkBottom, inkRight - inkLeft, inkBottom - inkTop)
                : Rect(size.width / 2, size.height / 2, 0, 0);

  const float limitW = box_.width > 0 ? box_.width : maxWidth_;
  bool fits = limitW <= 0 || textW <= limitW + 0.5f;
  if (box_.height > 0 && textH > box_.height + 0.5f) fits = false;
  return fits;
}

void Label::draw(Renderer& r, const Affine& world, uint8_t opacity) {
  if (!text_.empty()) r.drawLabel(*this, world, opacity);
}

void Label::dumpFields(nlohmann::ordered_json& out) const {
  out["text"] = text_;
}

}  // namespace eng
