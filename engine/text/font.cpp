#include "engine/text/font.h"

#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/text/font_face.h"

namespace eng {
namespace {
// One open face per font, set to the size last asked for: opening a face
// parses the whole file and keeps its tables (about 1 MiB for a CJK face), so
// sizes are set on the one face rather than opened anew.
struct OpenFace {
  FontFace* face = nullptr;
  int size = 0;
  // Per size: widths of texts and the ink of letters, kept because measuring
  // shapes the text and loads its glyphs, and setting another size on the face
  // forgets the glyphs (a panel of labels in a few sizes would load them all again).
  struct Ink {
    bool any;
    int top, bottom;
  };
  std::map<int, std::unordered_map<std::string, int>> widths;
  std::map<int, std::unordered_map<uint32_t, Ink>> inks;
};
std::map<std::string, OpenFace>& fonts() {
  static auto* m = new std::map<std::string, OpenFace>();
  return *m;
}
OpenFace* openFaceOf(FontFace* f) {
  for (auto& [key, open] : fonts())
    if (open.face == f) return &open;
  return nullptr;
}
// Texts kept per font and size; past this many they are all forgotten (a
// counter's every value would otherwise pile up over a long session).
constexpr size_t kKeptWidths = 4096;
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

bool FontCache::isFontFile(const std::string& font) {
  return endsWithFontExt(font);
}

void FontCache::setHanFormsSource(std::function<HanForms()> source) {
  formsSource() = std::move(source);
}

HanForms FontCache::hanForms() {
  return formsSource() ? formsSource()() : HanForms::Japanese;
}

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
  if (auto it = m.find(key); it != m.end()) {
    OpenFace& open = it->second;
    if (open.face && open.size != size) {
      if (!fontface::setSize(open.face, size)) return nullptr;
      open.size = size;
    }
    return open.face;
  }
  std::string path;
  int index = 0;
  if (file) {
    if (auto p = resources::fullPath(font)) path = *p;
  } else {
    path = systemFontPath();
    if (path.empty())
      log("no system font found");
    else if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ttc") == 0)
      index = systemIndexOf(key);
  }
  FontFace* f = path.empty() ? nullptr : fontface::open(path, size, index);
  m[key] = OpenFace{f, size, {}, {}};
  return f;
}

int FontCache::textWidth(FontFace* face, const std::string& text) {
  OpenFace* open = face && !text.empty() ? openFaceOf(face) : nullptr;
  if (!open) return 0;
  auto& widths = open->widths[open->size];
  if (auto it = widths.find(text); it != widths.end()) return it->second;
  int w = 0, h = 0;
  if (!fontface::measure(face, text, w, h)) w = 0;
  if (widths.size() >= kKeptWidths) widths.clear();
  widths.emplace(text, w);
  return w;
}

bool FontCache::glyphInk(FontFace* face, uint32_t codePoint, int& top, int& bottom) {
  OpenFace* open = face ? openFaceOf(face) : nullptr;
  if (!open) return false;
  auto& inks = open->inks[open->size];
  auto it = inks.find(codePoint);
  if (it == inks.end()) {
    int minx, maxx, miny, maxy, adv;
    const bool any = fontface::glyphBox(face, codePoint, minx, maxx, miny, maxy, adv) && maxy > miny;
    it = inks.emplace(codePoint, OpenFace::Ink{any, any ? maxy : 0, any ? miny : 0}).first;
  }
  top = it->second.top;
  bottom = it->second.bottom;
  return it->second.any;
}

void FontCache::forgetMisses() {
  auto& m = fonts();
  for (auto it = m.begin(); it != m.end();) it = it->second.face ? std::next(it) : m.erase(it);
}

void FontCache::clear() {
  for (auto& [k, open] : fonts()) fontface::close(open.face);
  fonts().clear();
}

}  // namespace eng
