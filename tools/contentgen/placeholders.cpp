/*
 * Draws one PNG per requested name with cairo, using nothing but the name itself. Parts of the
 * name choose the picture's size and which of a few drawings it gets: a frame with a window, a
 * dark or red veil, nothing at all, or a bordered tile with a diagonal. The tile's colour comes
 * from a hash of the name.
 */
#include "tools/contentgen/placeholders.h"

#include <cairo.h>

#include <filesystem>
#include <functional>

namespace contentgen {
namespace {

struct Size {
  int w, h;
};

bool contains(const std::string& s, const char* part) {
  return s.find(part) != std::string::npos;
}

// The first match wins, so the order of the tests counts: a .jpg whose name also contains "Dlg"
// gets the full 720 by 1136.
Size sizeFor(const std::string& name) {
  if (contains(name, ".jpg") || contains(name, "GamePageBG3-") || contains(name, "RedAlarm") ||
      contains(name, "BlackPage") || contains(name, "mask_75") || contains(name, "TrainingBG"))
    return {720, 1136};
  if (contains(name, "ObjectPic/")) return {100, 100};
  if (contains(name, "Door")) return {720, 440};
  if (contains(name, "Enemy/") || contains(name, "Alpha_108")) return {108, 108};
  if (contains(name, "Dlg") || contains(name, "Layer.png") || contains(name, "ShopPage.png")) return {600, 700};
  if (contains(name, "Number/") || contains(name, "ResultCoin/")) return {40, 40};
  return {160, 80};
}

}  // namespace

bool writePlaceholderPictures(const std::string& dir, const std::vector<std::string>& names, std::string& error) {
  for (const auto& name : names) {
    std::filesystem::path path = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(path.parent_path());
    Size sz = sizeFor(name);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sz.w, sz.h);
    cairo_t* cr = cairo_create(surface);
    // The three low bytes of the hash become red, green and blue, each squeezed into 0.3 to 0.8:
    // byte 0 gives 0.3 and 255 gives 0.8.
    size_t h = std::hash<std::string>{}(name);
    double r = 0.3 + 0.5 * ((h & 0xff) / 255.0), g = 0.3 + 0.5 * (((h >> 8) & 0xff) / 255.0),
           b = 0.3 + 0.5 * (((h >> 16) & 0xff) / 255.0);
    bool full = sz.w == 720 && sz.h == 1136 && !contains(name, "GamePageBG3-0") && !contains(name, "mask_75") &&
                !contains(name, "RedAlarm");
    cairo_set_source_rgba(cr, r, g, b, full ? 1.0 : 0.85);
    if (contains(name, "GamePageBG3-0")) {
      // The frame keeps a clear window over the field.
      cairo_rectangle(cr, 0, 0, sz.w, sz.h);
      cairo_rectangle(cr, 10, 150, sz.w - 20, sz.h - 330);
      // Both rectangles are in one path, and under this rule the area inside both stays unfilled.
      // On 720 by 1136 that leaves borders of 10 at the sides, 150 above and 180 below.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
    } else if (contains(name, "mask_75") || contains(name, "BlackPage")) {
      cairo_set_source_rgba(cr, 0, 0, 0, 0.75);
      cairo_paint(cr);
    } else if (contains(name, "RedAlarm")) {
      cairo_set_source_rgba(cr, 1, 0, 0, 0.25);
      cairo_paint(cr);
    } else if (contains(name, "Alpha_108")) {
      // fully transparent tap area
    } else {
      cairo_rectangle(cr, 1, 1, sz.w - 2, sz.h - 2);
      // Keeps the path for the stroke below. With the inset of 1, the line of width 2 ends exactly
      // at the picture's edge.
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, r * 0.5, g * 0.5, b * 0.5);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      // A diagonal tells a stand-in from a drawn picture at a glance.
      cairo_move_to(cr, 2, 2);
      cairo_line_to(cr, sz.w - 2, sz.h - 2);
      cairo_stroke(cr);
    }
    cairo_destroy(cr);
    cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
    // Released before the status is looked at, so the failing path frees it too.
    cairo_surface_destroy(surface);
    if (st != CAIRO_STATUS_SUCCESS) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace contentgen
