#include "engine/text/font.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/text/font_face.h"

namespace eng {
namespace {
std::map<std::pair<std::string, int>, FontFace*>& fonts() {
  static auto* m = new std::map<std::pair<std::string, int>, FontFace*>();
  return *m;
}
std::function<HanForms()>& formsSource() {
  static auto* f = new std::function<HanForms()>();
  return *f;
}
bool endsWithFontExt(const std::string& s) {
  auto dot = s.rfind('.');
  if (dot == std::string::npos) return false;
  std::string ext = s.substr(dot + 1);
  for (auto& ch : ext) ch = static_cast<char>(tolower(ch));
  return ext == "ttf" || ext == "otf" || ext == "ttc";
}

struct Face {
  const char* packFile;
  int systemIndex;  // in the Noto Sans CJK collection: JP, KR, SC, TC
  const char* systemName;
};
const Face& faceOf(HanForms forms) {
  static const Face faces[] = {
      {"fonts/NotoSansCJK-JP.otf", 0, "system:JP"},
      {"fonts/NotoSansCJK-KR.otf", 1, "system:KR"},
      {"fonts/NotoSansCJK-SC.otf", 2, "system:SC"},
      {"fonts/NotoSansCJK-TC.otf", 3, "system:TC"},
  };
  return faces[static_cast<int>(forms)];
}
// The collection index a "system:XX" name stands for; the Japanese face for any other name.
int systemIndexOf(const std::string& name) {
  for (HanForms f : {HanForms::Japanese, HanForms::Korean, HanForms::Simplified, HanForms::Traditional})
    if (name == faceOf(f).systemName) return faceOf(f).systemIndex;
  return 0;
}
}  // namespace

bool FontCache::isFontFile(const std::string& font) { return endsWithFontExt(font); }

void FontCache::setHanFormsSource(std::function<HanForms()> source) { formsSource() = std::move(source); }

HanForms FontCache::hanForms() { return formsSource() ? formsSource()() : HanForms::Japanese; }

std::string FontCache::systemFace() {
  const Face& face = faceOf(hanForms());
  if (resources::exists(face.packFile)) return face.packFile;
  return face.systemName;
}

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

FontFace* FontCache::get(const std::string& font, int size) {
  if (!fontface::ready() || size <= 0) return nullptr;
  bool file = isFontFile(font);
  std::string key = file || font.rfind("system:", 0) == 0 ? font : std::string();
  auto& m = fonts();
  if (auto it = m.find({key, size}); it != m.end()) return it->second;
  std::string path;
  int index = 0;
  if (file) {
    if (auto p = resources::fullPath(font)) path = *p;
  } else {
    path = systemFontPath();
    if (path.empty()) log("no system font found");
    else if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ttc") == 0) index = systemIndexOf(key);
  }
  FontFace* f = path.empty() ? nullptr : fontface::open(path, size, index);
  m[{key, size}] = f;
  return f;
}

void FontCache::clear() {
  for (auto& [k, f] : fonts()) fontface::close(f);
  fonts().clear();
}

}  // namespace eng
