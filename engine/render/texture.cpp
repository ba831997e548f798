#include "engine/render/texture.h"

#include <optional>
#include <unordered_map>

#include "engine/log.h"
#include "engine/render/picture.h"
#include "engine/resources.h"

namespace eng {
namespace {
std::unordered_map<std::string, Ref<Texture>>& cache() {
  static auto* c = new std::unordered_map<std::string, Ref<Texture>>();
  return *c;
}
size_t g_budget = TextureCache::kDefaultBudget;
size_t g_loadedBytes = 0;
uint64_t g_decodes = 0;
uint64_t g_drawClock = 0;   // counts draws; a picture remembers when it was last drawn
uint64_t g_frameStart = 0;  // the draw clock when the current frame began

uint32_t bigEndian(const std::string& s, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | uint8_t(s[at + size_t(i)]);
  return v;
}

// Enough of a file for its size; a JPEG with a longer preamble (EXIF, colour profile) is read whole.
constexpr size_t kHeadBytes = 4096;

}  // namespace

bool readPictureSize(const std::string& head, int& width, int& height) {
  static const char kPng[] = "\x89PNG\r\n\x1a\n";
  if (head.size() >= 24 && head.compare(0, 8, kPng, 8) == 0 && head.compare(12, 4, "IHDR") == 0) {
    uint32_t w = bigEndian(head, 16, 4), h = bigEndian(head, 20, 4);
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = int(w);
    height = int(h);
    return true;
  }
  if (head.size() >= 22 && head.compare(0, 2, "BM") == 0) {
    // BMP: the info header after the 14-byte file header; its first field is its own size.
    auto le = [&](size_t at, int n) {
      uint32_t v = 0;
      for (int i = n - 1; i >= 0; --i) v = v << 8 | uint8_t(head[at + size_t(i)]);
      return v;
    };
    long long w = 0, h = 0;
    const uint32_t info = le(14, 4);
    if (info == 12) {  // the oldest header: 16-bit sizes
      w = le(18, 2);
      h = le(20, 2);
    } else if (info >= 16 && head.size() >= 26) {
      w = int32_t(le(18, 4));
      h = int32_t(le(22, 4));
      if (h < 0) h = -h;  // rows from the top down
    }
    if (w <= 0 || h <= 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = int(w);
    height = int(h);
    return true;
  }
  if (head.size() >= 16 && head.compare(0, 4, "RIFF") == 0 && head.compare(8, 4, "WEBP") == 0) {
    // WebP: the first chunk after the form says the size, each kind in its own
    // way and at its own length (a lossless picture of one colour is 28 bytes).
    auto le = [&](size_t at, int n) {
      uint32_t v = 0;
      for (int i = n - 1; i >= 0; --i) v = v << 8 | uint8_t(head[at + size_t(i)]);
      return v;
    };
    uint32_t w = 0, h = 0;
    if (head.size() >= 30 && head.compare(12, 4, "VP8 ") == 0 && head.compare(23, 3, "\x9d\x01\x2a", 3) == 0) {
      w = le(26, 2) & 0x3fff;
      h = le(28, 2) & 0x3fff;
    } else if (head.size() >= 25 && head.compare(12, 4, "VP8L") == 0 && uint8_t(head[20]) == 0x2f) {
      const uint32_t bits = le(21, 4);
      w = (bits & 0x3fff) + 1;
      h = ((bits >> 14) & 0x3fff) + 1;
    } else if (head.size() >= 30 && head.compare(12, 4, "VP8X") == 0) {
      w = le(24, 3) + 1;
      h = le(27, 3) + 1;
    }
    if (w == 0 || h == 0) return false;
    width = int(w);
    height = int(h);
    return true;
  }
  if (head.size() < 4 || uint8_t(head[0]) != 0xFF || uint8_t(head[1]) != 0xD8) return false;
  // JPEG: segments of marker, length; the frame header (SOFn) holds the size.
  size_t at = 2;
  while (at + 4 <= head.size()) {
    if (uint8_t(head[at]) != 0xFF) return false;
    const uint8_t marker = uint8_t(head[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // end of picture or scan before any frame
    const size_t len = bigEndian(head, at + 2, 2);
    if (len < 2) return false;
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > head.size() || len < 7) return false;
      uint32_t h = bigEndian(head, at + 5, 2), w = bigEndian(head, at + 7, 2);
      if (w == 0 || h == 0) return false;
      width = int(w);
      height = int(h);
      return true;
    }
    at += 2 + len;
  }
  return false;
}

Texture::Texture(std::string name, int w, int h) : name_(std::move(name)), width_(w), height_(h) {}

Texture::~Texture() {
  g_loadedBytes -= bytes();
  if (backendData && freeBackendData) freeBackendData(backendData);
  picture::release(pixels_);
}

size_t Texture::bytes() const {
  const size_t one = size_t(width_) * size_t(height_) * 4;
  return (pixels_ ? one : 0) + (backendCopy_ ? one : 0);
}

void Texture::account(size_t before) {
  g_loadedBytes = g_loadedBytes - before + bytes();
}

DecodedPicture* Texture::pixels() {
  if (pixels_ || failed_) return pixels_;
  DecodedPicture* rgba = nullptr;
  if (auto bytes = resources::readFile(name_)) rgba = picture::decode(name_, *bytes);
  if (rgba && (picture::width(rgba) != width_ || picture::height(rgba) != height_)) {
    log("picture unreadable: %s (%dx%d in its header, %dx%d decoded)", name_.c_str(), width_, height_,
        picture::width(rgba), picture::height(rgba));
    picture::release(rgba);
    rgba = nullptr;
  }
  // A picture that cannot be decoded is tried once: it draws nothing from then on.
  if (!rgba) {
    failed_ = true;
    return nullptr;
  }
  adopt(rgba);
  // Within budget again, but never by letting go of this picture: asking for its pixels counts as drawing it.
  markDrawn();
  TextureCache::trim();
  return pixels_;
}

void Texture::adopt(DecodedPicture* rgba) {
  ++g_decodes;
  // Whether every pixel is solid: such a picture can be copied instead of blended.
  opaque_ = picture::isOpaque(rgba);
  parts_ = opaque_ ? std::vector<PicturePart>{} : picture::parts(rgba);
  const size_t before = bytes();
  pixels_ = rgba;
  account(before);
}

void Texture::dropPixels() {
  if (!pixels_) return;
  const size_t before = bytes();
  picture::release(pixels_);
  pixels_ = nullptr;
  account(before);
}

void Texture::setBackendCopy(bool held) {
  const size_t before = bytes();
  backendCopy_ = held;
  account(before);
  if (held) TextureCache::trim();
}

void Texture::unload() {
  dropPixels();
  if (backendData && freeBackendData) freeBackendData(backendData);
  backendData = nullptr;
  freeBackendData = nullptr;
  setBackendCopy(false);
}

void Texture::markDrawn() {
  lastDrawn_ = ++g_drawClock;
}

Ref<Texture> TextureCache::get(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& c = cache();
  if (auto it = c.find(name); it != c.end()) return it->second;
  Ref<Texture> tex;
  if (auto head = resources::readFileStart(name, kHeadBytes)) {
    int w = 0, h = 0;
    bool known = readPictureSize(*head, w, h);
    // A header past the first bytes (a long JPEG preamble), or a file of another kind.
    std::optional<std::string> whole;
    if (!known && head->size() == kHeadBytes) {
      whole = resources::readFile(name);
      known = whole && readPictureSize(*whole, w, h);
    } else if (!known) {
      whole = std::move(head);
    }
    if (known && (long long)w * h > picture::kMaxPixels) {
      // Refused on its header's word, before any decoder asks for the memory.
      log("picture refused, %d x %d: %s", w, h, name.c_str());
    } else if (known) {
      tex = Ref<Texture>(new Texture(name, w, h));
    } else if (whole) {
      // Neither PNG nor JPEG: only decoding tells the size, and the pixels are kept.
      if (DecodedPicture* p = picture::decode(name, *whole)) {
        tex = Ref<Texture>(new Texture(name, picture::width(p), picture::height(p)));
        tex->adopt(p);
      }
    }
  }
  c[name] = tex;  // a miss is remembered too, so it is logged only once
  return tex;
}

void TextureCache::clear() {
  cache().clear();
}
void TextureCache::forgetMisses() {
  auto& c = cache();
  for (auto it = c.begin(); it != c.end();) it = it->second ? std::next(it) : c.erase(it);
}
size_t TextureCache::size() {
  return cache().size();
}
void TextureCache::setBudget(size_t bytes) {
  g_budget = bytes;
  trim();
}
size_t TextureCache::budget() {
  return g_budget;
}
size_t TextureCache::loadedBytes() {
  return g_loadedBytes;
}
uint64_t TextureCache::decodes() {
  return g_decodes;
}
void TextureCache::beginFrame() {
  g_frameStart = g_drawClock;
}

void TextureCache::unloadUnused() {
  for (auto& [name, tex] : cache())
    if (tex && tex->refCount() == 1 && tex->isLoaded()) tex->unload();
}

void TextureCache::trim() {
  while (g_loadedBytes > g_budget) {
    Texture* oldest = nullptr;
    for (auto& [name, tex] : cache())
      if (tex && tex->isLoaded() && tex->lastDrawn_ <= g_frameStart &&
          (!oldest || tex->lastDrawn_ < oldest->lastDrawn_))
        oldest = tex.get();
    if (!oldest) return;  // everything held is in the current frame
    oldest->unload();
  }
}

}  // namespace eng
