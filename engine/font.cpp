/*
 * Opens fonts through SDL_ttf on first request and keeps them in one process-wide map keyed by
 * name and size. A lookup starts the library if needed, then tries the map, and only on a miss
 * resolves a path and opens the file. The map owns the handles until they are cleared.
 */
#include "engine/font.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/log.h"
#include "engine/resources.h"

namespace eng {
namespace {
std::map<std::pair<std::string, int>, TTF_Font*>& fonts() {
  static auto* m = new std::map<std::pair<std::string, int>, TTF_Font*>();
  return *m;
}
bool ensureInit() {
  // Evaluated once, so a failed start is not retried.
  static bool ok = TTF_WasInit() || TTF_Init() == 0;
  return ok;
}
bool endsWithFontExt(const std::string& s) {
  auto dot = s.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = s.substr(dot + 1);
  for (auto& ch : ext) ch = static_cast<char>(tolower(ch));
  return ext == "ttf" || ext == "otf" || ext == "ttc";
}
}  // namespace

bool FontCache::isFontFile(const std::string& font) { return endsWithFontExt(font); }

std::string FontCache::systemFontPath() {
  static const char* candidates[] = {
      "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const char* c : candidates)
    if (std::filesystem::exists(c)) return c;
  return "";
}

TTF_Font* FontCache::get(const std::string& font, int size) {
  if (!ensureInit() || size <= 0) return nullptr;
  bool file = isFontFile(font);
  // Names without a font extension share one key, so two family names at size 20 get the same
  // handle.
  std::string key = file ? font : std::string();
  auto& m = fonts();
  if (auto it = m.find({key, size}); it != m.end()) return it->second;
  std::string path;
  if (file) {
    if (auto p = resources::fullPath(font)) path = *p;
  } else {
    path = systemFontPath();
    if (path.empty()) log("no system font found");
  }
  // Index 0 picks the first face of a .ttc collection.
  TTF_Font* f = path.empty() ? nullptr : TTF_OpenFontIndex(path.c_str(), size, 0);
  if (!f && !path.empty()) log("font unreadable: %s (%s)", path.c_str(), TTF_GetError());
  // Failures are stored as null too, so later calls neither retry nor log again.
  m[{key, size}] = f;
  return f;
}

// Pointers handed out earlier dangle after this.
void FontCache::clear() {
  for (auto& [k, f] : fonts())
    if (f) TTF_CloseFont(f);
  fonts().clear();
}

}  // namespace eng
