#include "engine/render/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/director.h"
#include "engine/text/font.h"
#include "engine/frame_signature.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/render/sdl/picture_sdl.h"
#include "engine/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/sdl/font_sdl.h"
#include "engine/utf8.h"

namespace eng::sdl {
namespace {

// A picture can be drawn by more than one renderer in a process (the window and
// the screenshot surface, or one test after another), so each texture keeps one
// copy per renderer. A renderer's copies die with its SDL_Renderer; the live set
// says which copies may still be destroyed by hand.
std::unordered_set<uint64_t>& liveRenderers() {
  static auto* s = new std::unordered_set<uint64_t>();
  return *s;
}
uint64_t g_nextId = 1;

struct GpuCopies {
  std::vector<std::pair<uint64_t, SDL_Texture*>> copies;
};

void freeCopies(void* p) {
  auto* c = static_cast<GpuCopies*>(p);
  for (auto& [id, t] : c->copies)
    if (t && liveRenderers().count(id)) SDL_DestroyTexture(t);
  delete c;
}

inline void hashMix(size_t& h, size_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

}  // namespace

size_t SdlRenderer::TextHash::operator()(const TextKey& k) const {
  size_t h = std::hash<std::string>()(k.text);
  hashMix(h, std::hash<std::string>()(k.font));
  hashMix(h, size_t(k.size));
  hashMix(h, size_t(k.color.r) | size_t(k.color.g) << 8 | size_t(k.color.b) << 16);
  hashMix(h, size_t(k.outline.r) | size_t(k.outline.g) << 8 | size_t(k.outline.b) << 16 | size_t(k.outline.a) << 24);
  hashMix(h, size_t(k.outlineWidth));
  return h;
}

SdlRenderer::SdlRenderer(SDL_Renderer* r) : r_(r), id_(g_nextId++) {
  liveRenderers().insert(id_);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  inParts_ = !software_;
  updateScale();
}

SdlRenderer::~SdlRenderer() {
  liveRenderers().erase(id_);
  for (auto& [k, e] : text_)
    if (e.tex) SDL_DestroyTexture(e.tex);
  dropNoteLines();
}

SDL_ScaleMode SdlRenderer::scaleMode() const {
  // A GPU filters stretched pictures for free. The software renderer's filtered
  // copies cost three times as much, and offscreen pictures are drawn at the design
  // size, so only scaled sprites would show the difference.
  return software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

void SdlRenderer::updateScale() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(r_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  design_ = Director::get().designSize();
  box_ = fitDesign(design_, w, h);
  sx_ = float(box_.w) / design_.width;
  sy_ = float(box_.h) / design_.height;
}

void SdlRenderer::setSurround(bool on, std::string fallbackPicture) {
  surround_ = on;
  surroundFallback_ = std::move(fallbackPicture);
}

bool SdlRenderer::needsFrame(Node* scene) {
  scene_ = scene;
  if (!skipUnchanged_) return true;
  // The picture is what the scene draws at the output's size; the same calls, to the pixel, give the same picture.
  updateScale();
  uint64_t sig = frameSignature(scene, sx_, sy_);
  sig ^= (uint64_t(std::hash<float>()(sx_)) << 1) ^ (uint64_t(std::hash<float>()(sy_)) << 7);
  // Where the area sits, and what the bands and the overlay show.
  sig ^= (uint64_t(box_.x) << 11) ^ (uint64_t(box_.y) << 29) ^ (uint64_t(box_.screenW) << 41) ^
         (uint64_t(box_.screenH) << 53);
  sig ^= uint64_t(std::hash<std::string>()(note_)) * 31;
  if (overlaySignature_) sig ^= overlaySignature_() * 0x9e3779b97f4a7c15ull;
  const bool rest = !mayRest_ || mayRest_();
  if (hasShown_ && !redrawNext_ && rest && sig == shown_) {
    ++skipped_;
    return false;
  }
  shown_ = sig;
  hasShown_ = true;
  // While something the scene does not draw is up, and once more after it goes.
  redrawNext_ = !rest;
  return true;
}

void SdlRenderer::beginFrame() {
  TextureCache::beginFrame();
  // The output size follows the window, so the fit is worked out per frame.
  updateScale();
  SDL_RenderSetViewport(r_, nullptr);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  // Solid rectangles (overlays) blend like pictures do.
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  if (surround_ && (box_.sideBands() || box_.topBands())) drawSurround();
  // Everything else is drawn in the design area and cut at its edges: the pages of the
  // field beside the screen stay out of the bands.
  const SDL_Rect area{box_.x, box_.y, box_.w, box_.h};
  SDL_RenderSetViewport(r_, &area);
}

void SdlRenderer::drawSurround() {
  Ref<Texture> fallback;
  Texture* tex = nullptr;
  if (Sprite* s = findBackdrop(scene_, design_)) tex = s->getTexture();
  if (!tex && !surroundFallback_.empty()) tex = (fallback = TextureCache::get(surroundFallback_)).get();
  SDL_Texture* t = tex && tex->width() > 0 && tex->height() > 0 ? textureFor(tex) : nullptr;
  if (t) {
    tex->markDrawn();
    // The backdrop made larger to cover the whole target, centred (the middle of it
    // cut out), and dimmed so that the game stands out from it.
    const float tw = float(tex->width()), th = float(tex->height());
    const float k = std::max(float(box_.screenW) / tw, float(box_.screenH) / th);
    const float cw = float(box_.screenW) / k, ch = float(box_.screenH) / k;
    const SDL_Rect src{int((tw - cw) / 2), int((th - ch) / 2), std::max(1, int(cw)), std::max(1, int(ch))};
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(t, 118, 112, 132);
    SDL_RenderCopy(r_, t, &src, nullptr);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  // A thin shade along the design area's edges sets the game apart from the bands.
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 150);
  const int shade = std::max(2, box_.h / 300);
  if (box_.sideBands()) {
    const SDL_Rect l{box_.x - shade, 0, shade, box_.screenH}, r{box_.x + box_.w, 0, shade, box_.screenH};
    SDL_RenderFillRect(r_, &l);
    SDL_RenderFillRect(r_, &r);
  } else {
    const SDL_Rect t0{0, box_.y - shade, box_.screenW, shade}, t1{0, box_.y + box_.h, box_.screenW, shade};
    SDL_RenderFillRect(r_, &t0);
    SDL_RenderFillRect(r_, &t1);
  }
  if (!note_.empty() && box_.sideBands()) drawNote(0, 0, box_.x, box_.screenH);
}

std::vector<std::string> wrapNote(const std::string& text, int maxWidth,
                                  const std::function<int(const std::string&)>& width) {
  auto trimmed = [](std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
  };
  std::vector<std::string> lines;
  std::string line;
  const std::u32string cps = utf8::decode(text);
  size_t from = 0;
  // The pieces between the labels' break opportunities: a Japanese word keeps its kana ending.
  for (const auto& o : linebreak::opportunities(cps, linebreak::Rules::Game, lineBreakLanguage())) {
    const std::string piece = utf8::encode(std::u32string_view(cps).substr(from, o.after - from));
    from = o.after;
    if (!trimmed(line).empty() && width(trimmed(line + piece)) > maxWidth) {
      lines.push_back(trimmed(line));
      line.clear();
    }
    line += piece;
    if (o.mandatory && from < cps.size()) {
      lines.push_back(trimmed(line));
      line.clear();
    }
  }
  if (!trimmed(line).empty()) lines.push_back(trimmed(line));
  return lines;
}

void SdlRenderer::drawNote(int x, int y, int w, int h) {
  const int size = std::clamp(box_.h / 24, 10, std::max(10, w / 7));
  const int margin = w / 8;
  const std::string face = FontCache::systemFace();
  const std::string key = note_ + '\n' + face + '\n' + std::to_string(w) + ' ' + std::to_string(size);
  if (key != noteKey_) {
    dropNoteLines();
    TTF_Font* f = ttfFont(FontCache::get(face, size));
    if (!f || w - 2 * margin < size * 2) return;
    noteKey_ = key;
    const auto width = [f](const std::string& text) {
      int tw = 0, th = 0;
      return TTF_SizeUTF8(f, text.c_str(), &tw, &th) == 0 ? tw : 0;
    };
    for (const std::string& line : wrapNote(note_, w - 2 * margin, width)) {
      SDL_Surface* s = renderText(line, face, size, {255, 255, 255}, {20, 16, 36, 255}, std::max(1, size / 14));
      if (!s) continue;
      if (SDL_Texture* t = SDL_CreateTextureFromSurface(r_, s)) noteLines_.push_back(t);
      noteHeight_ += s->h;
      SDL_FreeSurface(s);
    }
  }
  int at = y + (h - noteHeight_) / 2;
  for (SDL_Texture* t : noteLines_) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    const SDL_Rect d{x + (w - tw) / 2, at, tw, th};
    SDL_RenderCopy(r_, t, nullptr, &d);
    at += th;
  }
}

void SdlRenderer::dropNoteLines() {
  for (SDL_Texture* t : noteLines_) SDL_DestroyTexture(t);
  noteLines_.clear();
  noteHeight_ = 0;
  noteKey_.clear();
}

void SdlRenderer::endFrame() {
  if (overlay_) overlay_(*this);
  // Whoever reads or draws on the target next sees all of it.
  SDL_RenderSetViewport(r_, nullptr);
  if (capture_) {
    auto fn = std::move(capture_);
    capture_ = nullptr;
    int w = 0, h = 0;
    SDL_Surface* s = SDL_GetRendererOutputSize(r_, &w, &h) == 0
                         ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)
                         : nullptr;
    if (s && SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
      SDL_FreeSurface(s);
      s = nullptr;
    }
    fn(s);
    if (s) SDL_FreeSurface(s);
  }
  if (present_)
    SDL_RenderPresent(r_);
  else
    SDL_RenderFlush(r_);
}

SDL_Texture* SdlRenderer::textureFor(Texture* tex) {
  auto* c = static_cast<GpuCopies*>(tex->backendData);
  if (c) {
    for (auto& [id, t] : c->copies)
      if (id == id_) return t;
    // Copies of renderers that are gone were freed with them.
    std::erase_if(c->copies, [](const auto& e) { return !liveRenderers().count(e.first); });
    tex->setBackendCopy(!c->copies.empty());
  }
  SDL_Surface* pixels = surfaceOf(tex->pixels());  // decoded here, on the picture's first draw
  if (!pixels) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r_, pixels);
  // The copy is all drawing needs: the decoded pixels go (another renderer decodes them again).
  tex->dropPixels();
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scaleMode());
    ++uploads_;
  } else {
    // Remembered as missing (too big for the GPU, say), so it is tried and logged once.
    log("picture not drawable: %s (%s)", tex->name().c_str(), SDL_GetError());
  }
  if (!c) {
    c = new GpuCopies();
    tex->backendData = c;
    tex->freeBackendData = freeCopies;
  }
  c->copies.emplace_back(id_, t);
  if (t) tex->setBackendCopy(true);
  return t;
}

bool SdlRenderer::vertices(const Affine& world, const Rect& dst, const Rect& src, float texW, float texH, Color4B color,
                           bool flipX, SDL_Vertex* v) const {
  float u0 = src.minX() / texW, u1 = src.maxX() / texW;
  if (flipX) std::swap(u0, u1);
  return vertices(world, {dst.minX(), dst.minY(), dst.maxX(), dst.maxY()},
                  {u0, src.minY() / texH, u1, src.maxY() / texH}, color, v);
}

bool SdlRenderer::vertices(const Affine& world, const Box& box, const Box& uvBox, Color4B color, SDL_Vertex* v) const {
  // Node space corners, counter-clockwise from bottom left; the texture's rows run top down.
  const Vec2 corners[4] = {{box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
  const float uv[4][2] = {{uvBox.x0, uvBox.y1}, {uvBox.x1, uvBox.y1}, {uvBox.x1, uvBox.y0}, {uvBox.x0, uvBox.y0}};
  const SDL_Color c{color.r, color.g, color.b, color.a};
  const float h = design_.height;
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 p = world.apply(corners[i]);
    v[i].position = {p.x * sx_, (h - p.y) * sy_};
    v[i].color = c;
    v[i].tex_coord = {uv[i][0], uv[i][1]};
    x0 = i ? std::min(x0, v[i].position.x) : v[i].position.x;
    x1 = i ? std::max(x1, v[i].position.x) : v[i].position.x;
    y0 = i ? std::min(y0, v[i].position.y) : v[i].position.y;
    y1 = i ? std::max(y1, v[i].position.y) : v[i].position.y;
  }
  if (!culling_) return true;
  // Outside the target by more than a pixel (so that no rounding of the rasteriser can
  // reach in): nothing of it can show. NaN corners compare false and are drawn as before.
  const float w = design_.width * sx_, ht = design_.height * sy_;
  return !(x1 < -1 || y1 < -1 || x0 > w + 1 || y0 > ht + 1);
}

void SdlRenderer::drawParts(Texture* tex, SDL_Texture* t, const Affine& world, const Rect& dst, const Rect& src,
                            Color4B color, bool flipX) {
  const float texW = float(tex->width()), texH = float(tex->height());
  const float kx = dst.size.width / src.size.width, ky = dst.size.height / src.size.height;
  // A column or row of the picture in node space, computed alike for the two parts an edge
  // divides (so that the rasteriser fills every pixel along it once), and the quad's own edges exactly.
  auto nodeX = [&](float px) {
    if (px == src.minX()) return flipX ? dst.maxX() : dst.minX();
    if (px == src.maxX()) return flipX ? dst.minX() : dst.maxX();
    return dst.minX() + (flipX ? src.maxX() - px : px - src.minX()) * kx;
  };
  auto nodeY = [&](float py) {
    if (py == src.minY()) return dst.maxY();
    if (py == src.maxY()) return dst.minY();
    return dst.minY() + (src.maxY() - py) * ky;
  };
  for (const PicturePart& p : tex->parts()) {
    const float px0 = std::max(src.minX(), float(p.x)), px1 = std::min(src.maxX(), float(p.x + p.w));
    const float py0 = std::max(src.minY(), float(p.y)), py1 = std::min(src.maxY(), float(p.y + p.h));
    if (px1 <= px0 || py1 <= py0) continue;
    float x0 = nodeX(px0), x1 = nodeX(px1), u0 = px0 / texW, u1 = px1 / texW;
    if (flipX) {
      std::swap(x0, x1);
      std::swap(u0, u1);
    }
    SDL_Vertex v[4];
    if (!vertices(world, {x0, nodeY(py1), x1, nodeY(py0)}, {u0, py0 / texH, u1, py1 / texH}, color, v)) continue;
    SDL_SetTextureBlendMode(t, p.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    submit(t, v, Rect(px0, py0, px1 - px0, py1 - py0), color, flipX);
  }
}

void SdlRenderer::submit(SDL_Texture* t, SDL_Vertex* v, const Rect& src, Color4B color, bool flipX) {
  if (software_ && t && copyEx(t, v, src, color, flipX)) return;
  // SDL's software renderer draws a quad that is an upright rectangle on screen as
  // a plain copy, and gets it wrong when the picture's axes are swapped (a quarter
  // turn). A nudge far below a pixel makes it rasterise the triangles instead.
  if (software_ && v[0].position.x == v[1].position.x) v[2].position.x += 1.0f / 256.0f;
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r_, t, v, 4, kIndices, 6);
}

bool SdlRenderer::copyEx(SDL_Texture* t, const SDL_Vertex* v, const Rect& src, Color4B color, bool flipX) {
  // On screen, the picture's x axis runs from corner 0 to 1 and its up from 0 to 3.
  const float xx = v[1].position.x - v[0].position.x, xy = v[1].position.y - v[0].position.y;
  const float yx = v[3].position.x - v[0].position.x, yy = v[3].position.y - v[0].position.y;
  const float w = std::hypot(xx, xy), h = std::hypot(yx, yy);
  // Only a turned, scaled or mirrored rectangle is a copy; a sheared one needs the triangles,
  // and so does a part of a picture that does not start and end on whole pixels.
  if (w <= 0 || h <= 0 || std::fabs(xx * yx + xy * yy) > 1e-4f * w * h) return false;
  const SDL_Rect s{int(src.minX()), int(src.minY()), int(src.size.width), int(src.size.height)};
  if (float(s.x) != src.minX() || float(s.y) != src.minY() || float(s.w) != src.size.width ||
      float(s.h) != src.size.height)
    return false;
  const double angle = std::atan2(double(xy), double(xx));
  // Turned back by the angle, the picture's up must point up the screen; otherwise it is upside down.
  const double upY = -std::sin(angle) * yx + std::cos(angle) * yy;
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (upY > 0 ? SDL_FLIP_VERTICAL : 0);
  const float cx = (v[0].position.x + v[2].position.x) / 2, cy = (v[0].position.y + v[2].position.y) / 2;
  const SDL_FRect d{cx - w / 2, cy - h / 2, w, h};
  SDL_SetTextureColorMod(t, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(t, color.a);
  return SDL_RenderCopyExF(r_, t, &s, &d, angle * 180.0 / M_PI, nullptr, SDL_RendererFlip(flip)) == 0;
}

void SdlRenderer::drawTexture(Texture* tex, const Affine& world, const Rect& dst, const Rect& src, Color3B color,
                              uint8_t opacity, bool flipX) {
  if (!tex || opacity == 0 || dst.size.width <= 0 || dst.size.height <= 0) return;
  if (tex->width() <= 0 || tex->height() <= 0) return;
  const Color4B c{color.r, color.g, color.b, opacity};
  SDL_Vertex v[4];
  // Culled before the picture is even decoded: a page off the screen costs nothing.
  if (!vertices(world, dst, src, float(tex->width()), float(tex->height()), c, flipX, v)) {
    ++culled_;
    return;
  }
  tex->markDrawn();
  SDL_Texture* t = textureFor(tex);
  if (!t) return;
  // Only what shows of a picture with see-through bands or holes is drawn, its solid parts copied.
  if (inParts_ && !tex->parts().empty() && src.size.width > 0 && src.size.height > 0) {
    drawParts(tex, t, world, dst, src, c, flipX);
    return;
  }
  // A solid picture at full opacity gives the same pixels copied as blended, at a fraction of the cost.
  SDL_SetTextureBlendMode(t, tex->isOpaque() && opacity == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  submit(t, v, src, c, flipX);
}

void SdlRenderer::fillRect(const Rect& rect, Color4B color) {
  if (color.a == 0) return;
  SDL_Vertex v[4];
  const Rect unit(0, 0, 1, 1);
  if (vertices(Affine{}, rect, unit, 1, 1, color, false, v)) submit(nullptr, v, unit, color, false);
}

const SdlRenderer::TextEntry* SdlRenderer::text(const TextKey& key) {
  if (auto it = text_.find(key); it != text_.end()) {
    if (it->second.lru != lru_.begin()) lru_.splice(lru_.begin(), lru_, it->second.lru);
    return &it->second;
  }
  // A text that cannot be drawn is remembered too (with no texture), so it is not tried every frame.
  TextEntry e;
  if (SDL_Surface* s = renderText(key.text, key.font, key.size, key.color, key.outline, key.outlineWidth)) {
    ++textRenders_;
    e.tex = SDL_CreateTextureFromSurface(r_, s);
    if (e.tex) {
      e.w = s->w;
      e.h = s->h;
      SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.tex, scaleMode());
    } else {
      log("text not drawable: %s", SDL_GetError());
    }
    SDL_FreeSurface(s);
  }
  size_t bytes = size_t(e.w) * size_t(e.h) * 4;
  // Bounded: the least recently drawn texts go first (a clock label makes a new text every second).
  while (!lru_.empty() && (text_.size() >= kTextCacheEntries || textBytes_ + bytes > kTextCacheBytes)) {
    auto old = text_.find(lru_.back());
    textBytes_ -= size_t(old->second.w) * size_t(old->second.h) * 4;
    if (old->second.tex) SDL_DestroyTexture(old->second.tex);
    text_.erase(old);
    lru_.pop_back();
  }
  lru_.push_front(key);
  e.lru = lru_.begin();
  textBytes_ += bytes;
  return &text_.emplace(key, e).first->second;
}

void SdlRenderer::drawLabel(const Label& label, const Affine& world, uint8_t opacity) {
  if (opacity == 0) return;
  TextKey key;
  key.font = label.getFace();
  // Set at the size the text has on the target, then drawn at its design size: a
  // screen three times as dense as the design shows letters, not stretched pixels.
  const float scale = std::min(sx_, sy_) > 1.05f ? std::min(std::min(sx_, sy_), 8.0f) : 1.0f;
  key.size = std::max(1, int(std::lround(label.getDrawSize() * scale)));
  const float k = float(key.size) / float(std::max(1, label.getDrawSize()));
  key.color = label.getColor();
  key.outlineWidth = int(std::lround(label.getOutlineWidth() * k));
  key.outline = key.outlineWidth > 0 ? label.getOutlineColor() : Color4B{0, 0, 0, 0};
  const float top = label.getContentSize().height;
  for (const auto& line : label.lines()) {
    if (line.text.empty()) continue;
    key.text = line.text;
    const TextEntry* e = text(key);
    if (!e->tex) continue;
    // Each line sits at its own top left corner, measured down from the label's top edge.
    const float w = float(e->w) / k, h = float(e->h) / k;
    Rect dst(line.x, top - line.yFromTop - h, w, h);
    const Rect src(0, 0, float(e->w), float(e->h));
    const Color4B c{255, 255, 255, opacity};
    SDL_Vertex v[4];
    if (vertices(world, dst, src, float(e->w), float(e->h), c, false, v))
      submit(e->tex, v, src, c, false);
    else
      ++culled_;
  }
}

bool textFits(int w, int h, int size, int outlineWidth) {
  const long long pad = 2LL * std::max(outlineWidth, 0);
  return w >= 0 && h >= 0 && h <= 4LL * size + 16 + pad && (w + pad) * (h + pad) <= 2048LL * 2048LL;
}

SDL_Surface* renderText(const std::string& text, const std::string& font, int size, Color3B color, Color4B outline,
                        int outlineWidth) {
  TTF_Font* f = ttfFont(FontCache::get(font, size));
  if (!f || text.empty()) return nullptr;
  // A damaged face can claim glyphs thousands of pixels tall or wide: such a
  // line would be a picture of hundreds of megabytes (found by the font fuzzer).
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0 || !textFits(w, h, size, outlineWidth)) {
    log("text not drawable: %d x %d pixels at size %d", w, h, size);
    return nullptr;
  }
  const SDL_Color fill{color.r, color.g, color.b, 255};
  if (outlineWidth <= 0) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), fill);
    if (!s) log("text not drawable: %s", TTF_GetError());
    return s;
  }
  // The outline is the same text rendered fatter, with the fill laid over its middle.
  TTF_SetFontOutline(f, outlineWidth);
  SDL_Surface* back = TTF_RenderUTF8_Blended(f, text.c_str(), {outline.r, outline.g, outline.b, outline.a});
  TTF_SetFontOutline(f, 0);
  SDL_Surface* front = TTF_RenderUTF8_Blended(f, text.c_str(), fill);
  if (!back || !front) {
    log("text not drawable: %s", TTF_GetError());
    SDL_FreeSurface(back);
    SDL_FreeSurface(front);
    return nullptr;
  }
  SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
  SDL_Rect at{outlineWidth, outlineWidth, front->w, front->h};
  SDL_BlitSurface(front, nullptr, back, &at);
  SDL_FreeSurface(front);
  return back;
}

}  // namespace eng::sdl
