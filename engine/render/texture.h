// Pictures loaded from the content, each loaded once and shared. A picture's
// size comes from its file's header; its pixels are decoded when it is first
// drawn, and let go again when the cache is over its budget or a new scene
// no longer uses it (the next draw decodes them anew).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/picture_parts.h"
#include "engine/ref.h"

namespace eng {

struct DecodedPicture;

class Texture : public RefCounted {
 public:
  ~Texture() override;
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // Decoded pixels, 32-bit RGBA, decoded on the first call; null when the file
  // cannot be decoded (logged once). The drawing backend reads them (render/picture.h).
  DecodedPicture* pixels();
  // Every pixel solid (known once decoded): drawn at full opacity it needs no blending.
  bool isOpaque() const { return opaque_; }
  // Where its visible pixels lie (known once decoded, kept when the pixels go): empty to draw it whole.
  const std::vector<PicturePart>& parts() const { return parts_; }
  // Whether pixels or a backend copy are held now.
  bool isLoaded() const { return pixels_ || backendData; }
  // Lets go of the decoded pixels only (a backend that has its own copy needs them no more).
  void dropPixels();
  // Lets go of the pixels and the backend copies; the next draw decodes again.
  void unload();
  // Called by a backend for every draw: keeps the picture from being let go this frame.
  void markDrawn();
  uint64_t lastDrawn() const { return lastDrawn_; }
  // Bytes held now: the pixels and a backend copy count as one picture each.
  size_t bytes() const;
  // A drawing backend keeps its own copy (a GPU texture) here, freed with the texture or by unload().
  void* backendData = nullptr;
  std::function<void(void*)> freeBackendData;
  // The backend says when it made or freed its copy, so that the budget counts it.
  void setBackendCopy(bool held);

 private:
  friend class TextureCache;
  Texture(std::string name, int w, int h);
  void adopt(DecodedPicture* rgba);
  void account(size_t before);
  std::string name_;
  DecodedPicture* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
  bool backendCopy_ = false;
  bool opaque_ = false;
  std::vector<PicturePart> parts_;
  uint64_t lastDrawn_ = 0;
};

class TextureCache {
 public:
  // The picture, or nullptr for a missing file or one whose size cannot be read
  // (logged once per name). Only the header is read here.
  static Ref<Texture> get(const std::string& name);
  static void clear();
  // Names that were missing are looked for again when next asked for (content that came in later).
  static void forgetMisses();
  static size_t size();

  // Bytes of decoded pictures (and backend copies) the cache keeps before it lets
  // the least recently drawn go. Pictures drawn in the current frame are always kept.
  static constexpr size_t kDefaultBudget = 64u << 20;
  static void setBudget(size_t bytes);
  static size_t budget();
  // Bytes held now by every picture.
  static size_t loadedBytes();
  // How many pictures were decoded so far (each decode counts, also a second one after a let-go).
  static uint64_t decodes();
  // A new frame begins: what is drawn from now on belongs to it.
  static void beginFrame();
  // Lets go of the pixels of every picture nothing else holds (after a scene change).
  static void unloadUnused();
  // Lets go of the least recently drawn pictures until the cache is within its budget.
  static void trim();
};

// A PNG, JPEG, BMP or WebP file's picture size from its first bytes; false for other files.
bool readPictureSize(const std::string& head, int& width, int& height);

}  // namespace eng
