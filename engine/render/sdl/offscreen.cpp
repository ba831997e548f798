#include "engine/render/sdl/offscreen.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include <zlib.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/runner.h"
#include "engine/window/sdl/alert_overlay.h"

namespace eng::sdl {

Offscreen::Offscreen() {
  const Size design = Director::get().designSize();
  const int w = int(design.width), h = int(design.height);
  // ARGB8888 is the format SDL's software blitters are fastest on.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    log("offscreen drawing unavailable: %s", SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<SdlRenderer>(sdl_);
  renderer_->setOverlay([](SdlRenderer& r) { AlertOverlay::get().draw(r); });
}

Offscreen::~Offscreen() {
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::drawScene() {
  if (!renderer_) return;
  Director& d = Director::get();
  Renderer* previous = d.getRenderer();
  d.setRenderer(renderer_.get());
  d.drawScene();
  d.setRenderer(previous);
}

#ifdef __EMSCRIPTEN__
// The browser build has no zlib of its own: SDL_image writes the file.
bool writePng(SDL_Surface* surface, const std::string& file, std::string& error) {
  if (IMG_SavePNG(surface, file.c_str()) == 0) return true;
  error = "cannot write " + file + ": " + IMG_GetError();
  return false;
}
#else
namespace {

void put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, size_t n) {
  put32(out, uint32_t(n));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + n);
  put32(out, uint32_t(crc32(0, out.data() + start, uInt(n + 4))));
}

// One band of filtered rows as raw deflate, ending on a byte boundary (or the
// final block for the last band), so that the bands joined are one stream.
bool deflateBand(const unsigned char* in, size_t n, bool last, std::vector<unsigned char>& out) {
  z_stream z{};
  // The fastest level: a screenshot is written for a look or a comparison, not to be small.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  out.resize(deflateBound(&z, uLong(n)) + 16);
  z.next_in = const_cast<unsigned char*>(in);
  z.avail_in = uInt(n);
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return last ? rc == Z_STREAM_END : rc == Z_OK;
}

}  // namespace

bool writePng(SDL_Surface* surface, const std::string& file, std::string& error) {
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    error = std::string("cannot convert the picture: ") + SDL_GetError();
    return false;
  }
  const int w = argb->w, h = argb->h;
  auto rowOf = [argb](int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                             size_t(y) * size_t(argb->pitch));
  };
  // Opaque pictures are written without alpha: a quarter less to pack.
  bool opaque = true;
  for (int y = 0; y < h && opaque; ++y)
    for (int x = 0; x < w; ++x)
      if ((rowOf(y)[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
  const size_t channels = opaque ? 3 : 4;
  // Each row: the "sub" filter (each byte less the same channel of the pixel to its left),
  // which packs flat and graded game art better than none and costs next to nothing.
  const size_t stride = size_t(w) * channels + 1;
  static std::vector<unsigned char> raw;  // kept: screenshots come one after another, all the same size
  raw.resize(stride * size_t(h));
  auto filterRows = [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      const uint32_t* px = rowOf(y);
      unsigned char* r = raw.data() + size_t(y) * stride;
      *r++ = 1;  // sub
      uint32_t left = 0;
      for (int x = 0; x < w; ++x) {
        const uint32_t v = px[x];
        *r++ = static_cast<unsigned char>((v >> 16) - (left >> 16));
        *r++ = static_cast<unsigned char>((v >> 8) - (left >> 8));
        *r++ = static_cast<unsigned char>(v - left);
        if (channels == 4) *r++ = static_cast<unsigned char>((v >> 24) - (left >> 24));
        left = v;
      }
    }
  };

  // Bands of rows filtered and packed side by side on the cores there are, joined
  // in order: the same file whatever the number of cores.
  constexpr int kBands = 8;
  const int rowsPerBand = (h + kBands - 1) / kBands;
  std::vector<unsigned char> packed[kBands];
  bool ok[kBands] = {};
  std::vector<std::thread> workers;
  const unsigned cores = std::thread::hardware_concurrency();
  for (int b = 0; b < kBands; ++b) {
    const int from = std::min(b * rowsPerBand, h), to = std::min((b + 1) * rowsPerBand, h);
    auto job = [&, b, from, to] {
      filterRows(from, to);
      ok[b] = deflateBand(raw.data() + size_t(from) * stride, size_t(to - from) * stride, b == kBands - 1, packed[b]);
    };
    bool started = false;
    if (b + 1 < kBands && unsigned(b + 1) < cores) {
      try {
        workers.emplace_back(job);
        started = true;
      } catch (const std::system_error&) {  // no thread to be had: this band is packed here
      }
    }
    if (!started) job();
  }
  for (auto& t : workers) t.join();
  if (argb != surface) SDL_FreeSurface(argb);
  std::vector<unsigned char> stream = {0x78, 0x01};  // zlib header: deflate, 32K window, fastest
  for (int b = 0; b < kBands; ++b) {
    if (!ok[b]) {
      error = "cannot pack " + file;
      return false;
    }
    stream.insert(stream.end(), packed[b].begin(), packed[b].end());
  }
  put32(stream, uint32_t(adler32(adler32(0, nullptr, 0), raw.data(), uInt(raw.size()))));

  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char ihdr[13];
  const uint32_t dims[2] = {uint32_t(w), uint32_t(h)};
  for (int i = 0; i < 2; ++i)
    for (int b = 0; b < 4; ++b) ihdr[i * 4 + b] = static_cast<unsigned char>(dims[i] >> (24 - 8 * b));
  ihdr[8] = 8;                         // bits per channel
  ihdr[9] = opaque ? 2 : 6;            // RGB or RGBA
  ihdr[10] = ihdr[11] = ihdr[12] = 0;  // deflate, adaptive filtering, no interlace
  chunk(png, "IHDR", ihdr, sizeof ihdr);
  chunk(png, "IDAT", stream.data(), stream.size());
  chunk(png, "IEND", nullptr, 0);
  FILE* f = std::fopen(file.c_str(), "wb");
  bool written = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
  const int err = errno;
  if (f) written = std::fclose(f) == 0 && written;
  if (!written) error = "cannot write " + file + ": " + std::strerror(err ? err : errno);
  return written;
}

#endif  // __EMSCRIPTEN__

bool Offscreen::savePng(const std::string& file, std::string& error) const {
  if (!surface_) {
    error = "offscreen drawing unavailable";
    return false;
  }
  return writePng(surface_, file, error);
}

bool screenshot(const std::string& file, std::string& error) {
  // One surface for the whole run: each picture's copy is made once.
  static Offscreen* off = new Offscreen();
  if (!off->ok()) {
    error = "offscreen drawing unavailable";
    return false;
  }
  off->drawScene();
  return off->savePng(file, error);
}

void installScreenshotHook() { Runner::get().screenshot = screenshot; }

void setupBackend() {
  installScreenshotHook();
  AlertOverlay::get().installTouchListener();
  // Where the alert box's button is, so that a script can tap it.
  Runner::get().addDumpSection("alertBox", [] {
    nlohmann::ordered_json j;
    AlertOverlay& o = AlertOverlay::get();
    j["open"] = o.isOpen();
    if (o.isOpen()) {
      auto r3 = [](float v) { return std::round(double(v) * 1000.0) / 1000.0; };
      Rect b = o.buttonRect();
      j["button"] = {{"x", r3(b.minX())}, {"y", r3(b.minY())}, {"w", r3(b.size.width)}, {"h", r3(b.size.height)}};
    }
    return j;
  });
}

}  // namespace eng::sdl
