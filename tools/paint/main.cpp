// silkhand-paint OUTDIR: draws every picture of the default pack into OUTDIR/images/.
//   --list           prints the picture names, one a line, and draws nothing
//   --only PREFIX    draws only the pictures whose name starts with PREFIX
//   --content DIR    the content sources (default: the repository's content/)
//   --fonts DIR      the pack's CJK faces for lettering (default: OUTDIR/fonts, else
//                    the faces the build cut)
//   --jobs N         drawing threads (default: the number of cores)
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "paint.h"

#ifndef SILKHAND_SOURCE_DIR
// Without a path from the build, the default content folder is ./content, relative to the working
// directory.
#define SILKHAND_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;
using namespace paint;

namespace {

// The top byte of a pixel is its alpha, and one value below 255 is enough to decide. writePng uses
// the answer to leave out the alpha channel, which makes the file smaller. Rows are found by
// stride, as they may be longer than w pixels.
bool isOpaque(const unsigned char* data, int w, int h, int stride) {
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}

// Cairo keeps premultiplied native-endian ARGB; files want straight RGBA.
void unpremultiply(const unsigned char* data, int w, int y, int stride, bool withAlpha,
                   std::vector<unsigned char>& out) {
  const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
  // Clearing keeps the storage, so a caller that passes the same vector for each row allocates it
  // about once.
  out.clear();
  for (int x = 0; x < w; ++x) {
    uint32_t p = row[x];
    unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    // Alpha 0 would divide by zero, and at 255 the colours are already straight.
    if (a != 0 && a != 255) {
      // Adding half of alpha rounds to the nearest value: a stored 64 at alpha 128 gives (16320 +
      // 64) / 128 = 128.
      r = (r * 255 + a / 2) / a;
      g = (g * 255 + a / 2) / a;
      b = (b * 255 + a / 2) / a;
    }
    if (a == 0) r = g = b = 0;  // keeps fully clear pixels identical, which packs better
    // A colour stored larger than its alpha would come out above 255 (129 at alpha 128 gives 257)
    // and wrap round in a byte, hence the limit.
    out.push_back(std::min(r, 255u));
    out.push_back(std::min(g, 255u));
    out.push_back(std::min(b, 255u));
    if (withAlpha) out.push_back(a);
  }
}

bool writePng(const fs::path& path, cairo_surface_t* s) {
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  // Settles the format for the whole picture. The colour type in the header and the bytes that
  // unpremultiply puts out per pixel, 4 or 3, must both follow this one flag.
  bool withAlpha = !isOpaque(data, w, h, stride);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, w, h, 8, withAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<unsigned char> row;
  for (int y = 0; y < h; ++y) {
    unpremultiply(data, w, y, stride, withAlpha, row);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing writes out what is still buffered, so a full disk may show only here.
  return std::fclose(f) == 0;
}

// JPEG has no alpha, so the channel is dropped: fully clear pixels turn black, and half-clear ones
// keep their straight colour at full strength. Pictures meant for this format should cover their
// whole area.
bool writeJpeg(const fs::path& path, cairo_surface_t* s) {
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = w;
  c.image_height = h;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The order matters: the defaults depend on the colour space set above, and they would overwrite
  // the quality and coding choices if called after them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 88, TRUE);
  // Builds Huffman tables fitted to the picture, which costs another pass and gives a smaller
  // file.
  c.optimize_coding = TRUE;
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row;
  for (int y = 0; y < h; ++y) {
    unpremultiply(data, w, y, stride, false, row);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return std::fclose(f) == 0;
}

bool render(const Picture& p, const fs::path& outDir) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h);
  cairo_t* cr = cairo_create(s);
  // The result is dropped on purpose: this empties the list, so that the call after drawing
  // reports on this picture alone.
  takeStrayParts();
  p.draw(cr);
  // Lettering a phone cannot read, or paper and lettering over a rim, are
  // refused like a picture that cannot be written.
  const auto small = takeSmallTexts();
  for (const auto& t : small)
    std::fprintf(stderr, "silkhand-paint: %s: text %s, under the 20 a phone shows readably\n", p.name.c_str(),
                 t.c_str());
  const auto stray = takeStrayParts();
  for (const auto& t : stray) std::fprintf(stderr, "silkhand-paint: %s: %s\n", p.name.c_str(), t.c_str());
  cairo_destroy(cr);
  // Pending drawing has to reach the pixel memory before the writers read it directly.
  cairo_surface_flush(s);
  fs::path path = outDir / p.name;
  std::error_code ec;
  // The error is not looked at here, because a folder that could not be made shows up as a failure
  // to open the file.
  fs::create_directories(path.parent_path(), ec);
  // The length test comes first, as size() - 4 would wrap round for a shorter name. Names without
  // this ending are written as PNG.
  bool jpg = p.name.size() > 4 && p.name.compare(p.name.size() - 4, 4, ".jpg") == 0;
  bool ok = jpg ? writeJpeg(path, s) : writePng(path, s);
  cairo_surface_destroy(s);
  if (!ok) std::fprintf(stderr, "silkhand-paint: cannot write %s\n", path.c_str());
  // A picture with refused lettering is still written, so it can be looked at, but it makes the
  // whole run end with status 1.
  return ok && small.empty() && stray.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, only, fonts, content = std::string(SILKHAND_SOURCE_DIR) + "/content";
  bool list = false;
  // hardware_concurrency may return 0 when the number is unknown.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  // An option that lacks its value falls through to the usage message, as does a second folder. A
  // --jobs value that is no number or is below 1 counts as 1.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--list")
      list = true;
    else if (a == "--only" && i + 1 < argc)
      only = argv[++i];
    else if (a == "--content" && i + 1 < argc)
      content = argv[++i];
    else if (a == "--fonts" && i + 1 < argc)
      fonts = argv[++i];
    else if (a == "--jobs" && i + 1 < argc)
      jobs = std::max(1, std::atoi(argv[++i]));
    else if (!a.empty() && a[0] != '-' && outDir.empty())
      outDir = a;
    else {
      std::fprintf(stderr,
                   "usage: silkhand-paint [--list] [--only PREFIX] [--content DIR] [--fonts DIR] [--jobs N] "
                   "OUTDIR\n");
      return 2;
    }
  }
  if (!list && outDir.empty()) {
    std::fprintf(stderr,
                 "usage: silkhand-paint [--list] [--only PREFIX] [--content DIR] [--fonts DIR] [--jobs N] "
                 "OUTDIR\n");
    return 2;
  }

  // Registering stores only names, sizes and draw functions; painting starts further down. The
  // order of these calls is also the order of --list.
  Registry reg;
  addObjects(reg, content);
  addObstacles(reg);
  addScreens(reg);
  addWidgets(reg);
  addLettered(reg, content);
  addPeople(reg);

  // Two pictures of one name would be written to the same path, perhaps by two threads at once.
  // The check comes before --list, so a listing fails on it as well.
  std::set<std::string> seen;
  for (const Picture& p : reg.all()) {
    if (!seen.insert(p.name).second) {
      std::fprintf(stderr, "silkhand-paint: picture %s is defined twice\n", p.name.c_str());
      return 1;
    }
  }
  // Stands before the font search, so listing needs neither fonts nor an output folder.
  if (list) {
    for (const Picture& p : reg.all()) std::printf("%s\n", p.name.c_str());
    return 0;
  }
  // The pack's own faces, copied into OUTDIR/fonts before the pictures are
  // painted; a folder without them is painted with the build's cut faces.
  if (fonts.empty()) {
    // This search happens only without --fonts; a folder named there is used or refused as it
    // stands.
    fonts = (fs::path(outDir) / "fonts").string();
    setFontPaths(fonts, "");
    if (!fontsAvailable(nullptr)) fonts = SILKHAND_CJK_FONT_DIR;
  }
  setFontPaths(fonts, "");
  std::string missing;
  if (!fontsAvailable(&missing)) {
    std::fprintf(stderr,
                 "silkhand-paint: font %s not found (the pack's CJK faces come first; scripts/deps.sh installs "
                 "fonts-noto-cjk and fonts-noto-color-emoji)\n",
                 missing.c_str());
    return 1;
  }

  // Holds pointers into the registry, so no picture may be added from here on. An empty prefix
  // matches each name and selects the whole pack.
  std::vector<const Picture*> todo;
  for (const Picture& p : reg.all())
    if (p.name.compare(0, only.size(), only) == 0) todo.push_back(&p);
  auto start = std::chrono::steady_clock::now();
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  // Each thread takes the next free index until the list is used up, so no picture is drawn twice
  // and slow ones do not hold up the rest. A failure is only noted, and the others are still
  // drawn.
  auto work = [&] {
    for (size_t i; (i = next++) < todo.size();)
      if (!render(*todo[i], outDir)) failed = true;
  };
  std::vector<std::thread> threads;
  // Counts from 1 because the main thread works too: 4 jobs start 3 threads.
  for (unsigned t = 1; t < jobs; ++t) threads.emplace_back(work);
  work();
  for (auto& t : threads) t.join();
  if (only.empty()) {
    // The notice travels with the pictures.
    std::error_code ec;
    fs::create_directories(fs::path(outDir) / "images", ec);
    fs::copy_file(fs::path(content) / "pictures" / "NOTICE.md", fs::path(outDir) / "images" / "NOTICE.md",
                  fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::fprintf(stderr, "silkhand-paint: cannot copy the picture notice: %s\n", ec.message().c_str());
      failed = true;
    }
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("silkhand-paint: %zu pictures in %.1f s\n", todo.size(), secs);
  // Cairo requires that none of its objects are in use at this call, so it has to come after the
  // threads are joined.
  cairo_debug_reset_static_data();
  return failed ? 1 : 0;
}
