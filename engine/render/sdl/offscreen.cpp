#include "engine/render/sdl/offscreen.h"

#include <SDL.h>
#include <nlohmann/json.hpp>
#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include <sched.h>
#include <zlib.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/runner.h"
#include "engine/safe_file.h"
#include "engine/render/sdl/alert_overlay.h"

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
  renderer_->setOverlay([](SdlRenderer& r) {
    AlertOverlay::drawFocus(r);
    AlertOverlay::get().draw(r);
  });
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
bool writePng(SDL_Surface* surface, const std::string& file, std::string& error, bool) {
  if (IMG_SavePNG(surface, file.c_str()) == 0) return true;
  error = "cannot write " + file + ": " + IMG_GetError();
  return false;
}
#else
namespace {

void put32(unsigned char* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// One band of rows, filtered and packed by one thread. Kept from one screenshot
// to the next (they come one after another, all the same size): the packer's
// tables and the output are made once, not allocated and cleared each time.
struct Band {
  z_stream z{};
  bool ready = false;  // z initialised
  std::unique_ptr<unsigned char[]> out;
  size_t capacity = 0, size = 0;
  uLong adler = 1;  // of the band's filtered rows
  bool ok = false;
};

// A band's filtered rows as raw deflate, ending on a byte boundary (or the final
// block for the last band), so that the bands joined are one stream.
bool deflateBand(Band& band, const unsigned char* in, size_t n, bool last) {
  z_stream& z = band.z;
  // The fastest level: a screenshot is written for a look or a comparison, not to be small.
  if (!band.ready)
    band.ready = deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  else
    band.ready = deflateReset(&z) == Z_OK;
  if (!band.ready) return false;
  const size_t need = deflateBound(&z, uLong(n)) + 16;
  if (need > band.capacity) {
    band.out.reset(new unsigned char[need]);  // not cleared: only what deflate writes is touched
    band.capacity = need;
  }
  z.next_in = const_cast<unsigned char*>(in);
  z.avail_in = uInt(n);
  z.next_out = band.out.get();
  z.avail_out = uInt(band.capacity);
  const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  band.size = z.total_out;
  band.adler = adler32(adler32(0, nullptr, 0), in, uInt(n));
  return last ? rc == Z_STREAM_END : rc == Z_OK;
}

// The cores this process may run on (taskset and containers give fewer than the machine has).
unsigned usableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
  return std::thread::hardware_concurrency();
}

}  // namespace

bool writePng(SDL_Surface* surface, const std::string& file, std::string& error, bool screen) {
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
  for (int y = 0; y < h && opaque && !screen; ++y) {
    uint32_t all = 0xFFFFFFFFu;
    const uint32_t* px = rowOf(y);
    for (int x = 0; x < w; ++x) all &= px[x];
    opaque = (all >> 24) == 0xFF;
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
  static Band bands[kBands];
  const int rowsPerBand = (h + kBands - 1) / kBands;
  auto packBand = [&](int b) {
    const int from = std::min(b * rowsPerBand, h), to = std::min((b + 1) * rowsPerBand, h);
    filterRows(from, to);
    bands[b].ok =
        deflateBand(bands[b], raw.data() + size_t(from) * stride, size_t(to - from) * stride, b == kBands - 1);
  };
  // Worker i packs bands i, i + n, ...; this thread is worker 0.
  const int n = int(std::clamp(usableCores(), 1u, unsigned(kBands)));
  auto work = [&, n](int i) {
    for (int b = i; b < kBands; b += n) packBand(b);
  };
  std::vector<std::thread> workers;
  for (int i = 1; i < n; ++i) {
    try {
      workers.emplace_back(work, i);
    } catch (const std::system_error&) {  // no thread to be had: its bands are packed here
      work(i);
    }
  }
  work(0);
  for (auto& t : workers) t.join();
  if (argb != surface) SDL_FreeSurface(argb);
  uLong adler = adler32(0, nullptr, 0);
  size_t packed = 0;
  for (int b = 0; b < kBands; ++b) {
    if (!bands[b].ok) {
      error = "cannot pack " + file;
      return false;
    }
    const int from = std::min(b * rowsPerBand, h), to = std::min((b + 1) * rowsPerBand, h);
    adler = adler32_combine(adler, bands[b].adler, z_off_t(size_t(to - from) * stride));
    packed += bands[b].size;
  }

  // The file is written piece by piece: signature and header, then the one IDAT
  // chunk (zlib header, the bands, the checksum), then the end.
  unsigned char head[8 + 25 + 8 + 2] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  unsigned char* ihdr = head + 8;
  put32(ihdr, 13);
  std::memcpy(ihdr + 4, "IHDR", 4);
  put32(ihdr + 8, uint32_t(w));
  put32(ihdr + 12, uint32_t(h));
  ihdr[16] = 8;                        // bits per channel
  ihdr[17] = opaque ? 2 : 6;           // RGB or RGBA
  ihdr[18] = ihdr[19] = ihdr[20] = 0;  // deflate, adaptive filtering, no interlace
  put32(ihdr + 21, uint32_t(crc32(0, ihdr + 4, 17)));
  unsigned char* idat = ihdr + 25;
  put32(idat, uint32_t(2 + packed + 4));
  std::memcpy(idat + 4, "IDAT", 4);
  idat[8] = 0x78;  // zlib header: deflate, 32K window, fastest
  idat[9] = 0x01;
  uLong crc = crc32(0, idat + 4, 6);
  for (const Band& band : bands) crc = crc32(crc, band.out.get(), uInt(band.size));
  unsigned char tail[4 + 4 + 12] = {};
  put32(tail, uint32_t(adler));
  crc = crc32(crc, tail, 4);
  put32(tail + 4, uint32_t(crc));
  put32(tail + 8, 0);
  std::memcpy(tail + 12, "IEND", 4);
  put32(tail + 16, uint32_t(crc32(0, tail + 12, 4)));

  // Whole in memory, then through the store's writer: a FIFO or a device under
  // the name is refused, and a reader never sees half a picture.
  std::string bytes(reinterpret_cast<const char*>(head), sizeof head);
  for (const Band& band : bands) bytes.append(reinterpret_cast<const char*>(band.out.get()), band.size);
  bytes.append(reinterpret_cast<const char*>(tail), sizeof tail);
  std::string why;
  files::WriteOptions report;
  report.mustSync = false;
  if (files::writeAtomically(file, bytes, why, report)) return true;
  error = "cannot write " + file + ": " + why;
  return false;
}

#endif  // __EMSCRIPTEN__

bool Offscreen::savePng(const std::string& file, std::string& error) const {
  if (!surface_) {
    error = "offscreen drawing unavailable";
    return false;
  }
  return writePng(surface_, file, error, true);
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

void installScreenshotHook() {
  Runner::get().screenshot = screenshot;
}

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
