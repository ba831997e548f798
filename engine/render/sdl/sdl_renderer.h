// The drawing backend on SDL2's 2D renderer. Every quad, rotated, sheared or
// flipped, goes through SDL_RenderGeometry as two triangles, so any affine world
// transform is drawn exactly. The design area (origin bottom left, y up) keeps its
// shape on a target of any other: as large as it fits, centred (engine/render/
// letterbox.h), and nothing of the scene is drawn outside it. A window fills the
// bands left over with the scene's own backdrop (setSurround). Text is set at the
// size it has on the target, so it stays sharp on a large or dense screen.
#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "engine/render/letterbox.h"
#include "engine/render/renderer.h"
#include "engine/types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace eng::sdl {

// The note beside the game cut into lines at most maxWidth wide (width measures
// a line), where labels may break: at spaces, and in Chinese, Japanese and Korean
// between phrases and words only.
std::vector<std::string> wrapNote(const std::string& text, int maxWidth,
                                  const std::function<int(const std::string&)>& width);

class SdlRenderer : public Renderer {
 public:
  // Draws with r, which the caller owns and must outlive this object.
  explicit SdlRenderer(SDL_Renderer* r);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Whether endFrame shows the frame (a window) or only finishes drawing (a surface).
  void setPresent(bool present) { present_ = present; }

  // False when the scene would draw the same picture as the frame last shown,
  // while skipping unchanged frames is on (a window: the last picture stays up).
  bool needsFrame(Node* scene) override;
  void beginFrame() override;
  void drawTexture(Texture* tex, const Affine& world, const Rect& dst, const Rect& src, Color3B color, uint8_t opacity,
                   bool flipX) override;
  void drawLabel(const Label& label, const Affine& world, uint8_t opacity) override;
  void endFrame() override;

  // A solid rectangle in design coordinates (overlays).
  void fillRect(const Rect& rect, Color4B color);
  // The bands beside or above and below the design area show the scene's backdrop
  // (findBackdrop), or the fallback picture when the scene has none, made larger
  // to cover the whole target and dimmed. Off: the bands stay black (a surface of
  // the design's shape has none).
  void setSurround(bool on, std::string fallbackPicture = "");
  // A short text shown in the side bands (the window's note to turn the phone); "" for none.
  void setSurroundNote(std::string text) { note_ = std::move(text); }
  const std::string& surroundNote() const { return note_; }
  // Where the design area sits on the target, as of the last frame.
  const Letterbox& letterbox() const { return box_; }
  // Mixed into the frame's signature: what the overlay draws, so a change of it draws a new frame.
  void setOverlaySignature(std::function<uint64_t()> fn) { overlaySignature_ = std::move(fn); }
  // Something drawn on top of every frame, after the scene (the alert box).
  void setOverlay(std::function<void(SdlRenderer&)> fn) { overlay_ = std::move(fn); }

  // A window leaves an unchanged picture on screen; mayRest (when given) says when it may,
  // for what the scene does not draw (the alert box).
  void setSkipUnchangedFrames(bool on, std::function<bool()> mayRest = nullptr) {
    skipUnchanged_ = on;
    mayRest_ = std::move(mayRest);
  }
  // The next frame is drawn whatever it shows (the window was uncovered or resized).
  void redrawNext() { redrawNext_ = true; }
  // The next frame drawn is handed over as it will be shown (an ARGB surface, null
  // when it cannot be read), before it is shown.
  void captureNext(std::function<void(SDL_Surface*)> fn) { capture_ = std::move(fn); }
  uint64_t skippedFrames() const { return skipped_; }
  // Off: every quad is drawn, also those wholly outside the target (to check culling against).
  void setCulling(bool on) { culling_ = on; }
  // On: a picture with see-through bands or holes is drawn as its visible parts (Texture::parts),
  // the solid ones copied. The default on a GPU; the software renderer, whose copies round each
  // part's edges on their own, draws pictures whole.
  void setDrawInParts(bool on) { inParts_ = on; }
  // Quads not drawn because they lay outside the target.
  uint64_t culledQuads() const { return culled_; }

  SDL_Renderer* sdl() const { return r_; }
  // The GPU copy of a picture, made on first use and kept with the texture.
  SDL_Texture* textureFor(Texture* tex);

  // Rendered text, cached by everything that changes its pixels.
  struct TextKey {
    std::string text, font;
    int size = 0;
    Color3B color;
    Color4B outline;
    int outlineWidth = 0;
    bool operator==(const TextKey&) const = default;
  };
  struct TextHash {
    size_t operator()(const TextKey& k) const;
  };
  static constexpr size_t kTextCacheEntries = 512;
  static constexpr size_t kTextCacheBytes = 48u << 20;
  size_t textCacheSize() const { return text_.size(); }
  size_t textCacheBytes() const { return textBytes_; }
  // How many pictures were copied to this renderer (each once).
  uint64_t pictureUploads() const { return uploads_; }
  // How many texts were rendered by SDL_ttf rather than found in the cache.
  uint64_t textRenders() const { return textRenders_; }

 private:
  struct TextEntry {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    std::list<TextKey>::iterator lru;
  };
  const TextEntry* text(const TextKey& key);
  struct Box {
    float x0, y0, x1, y1;
  };
  // The quad's corners on the target; false when culling finds it wholly outside.
  bool vertices(const Affine& world, const Rect& dst, const Rect& src, float texW, float texH, Color4B color,
                bool flipX, SDL_Vertex* v) const;
  // The same from the quad's box in node space and the box of texture coordinates on it.
  bool vertices(const Affine& world, const Box& box, const Box& uv, Color4B color, SDL_Vertex* v) const;
  void drawParts(Texture* tex, SDL_Texture* t, const Affine& world, const Rect& dst, const Rect& src, Color4B color,
                 bool flipX);
  void submit(SDL_Texture* t, SDL_Vertex* v, const Rect& src, Color4B color, bool flipX);
  // The software renderer's faster path for quads that are plain copies; false when it does not apply.
  bool copyEx(SDL_Texture* t, const SDL_Vertex* v, const Rect& src, Color4B color, bool flipX);
  void updateScale();
  SDL_ScaleMode scaleMode() const;
  void drawSurround();
  void drawNote(int x, int y, int w, int h);
  void dropNoteLines();

  SDL_Renderer* r_;
  uint64_t id_;
  bool present_ = false;
  bool software_ = false;
  float sx_ = 1, sy_ = 1;
  Letterbox box_;
  bool surround_ = false;
  std::string surroundFallback_, note_;
  // The note's lines as set for the text, face and width in noteKey_: a phone
  // held sideways draws them every frame.
  std::string noteKey_;
  std::vector<SDL_Texture*> noteLines_;
  int noteHeight_ = 0;
  Node* scene_ = nullptr;  // the scene of the frame being drawn, from needsFrame
  std::function<uint64_t()> overlaySignature_;
  std::function<void(SDL_Surface*)> capture_;
  Size design_{1, 1};  // the design area, as it was when the scale was last worked out
  std::function<void(SdlRenderer&)> overlay_;
  std::unordered_map<TextKey, TextEntry, TextHash> text_;
  std::list<TextKey> lru_;  // most recently used first
  size_t textBytes_ = 0;
  uint64_t textRenders_ = 0;
  uint64_t uploads_ = 0;
  bool culling_ = true;
  bool inParts_ = false;
  uint64_t culled_ = 0;
  bool skipUnchanged_ = false, redrawNext_ = false, hasShown_ = false;
  std::function<bool()> mayRest_;
  uint64_t shown_ = 0, skipped_ = 0;
};

// Whether a line measured w x h pixels at this size is one a sound face sets:
// at most four times the size tall (and 16 pixels) and 2048 x 2048 pixels in all.
bool textFits(int w, int h, int size, int outlineWidth);
// Renders one line of label text (outline under the fill) to a new ARGB surface,
// or null for text that draws nothing (or that would not fit, logged).
SDL_Surface* renderText(const std::string& text, const std::string& font, int size, Color3B color, Color4B outline,
                        int outlineWidth);

}  // namespace eng::sdl
