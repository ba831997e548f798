#include "tools/check/name_fit.h"

#include <cstdio>
#include <map>
#include <unordered_map>

#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "tools/common/name_plates.h"
#include "tools/common/stage_rules.h"

namespace contentcheck {
namespace {
// Every name of a pack in every language (about a thousand) fits a few times over.
constexpr size_t kKeptWidths = 4096;
}  // namespace

double measureWithLabelFont(const std::string& language, const std::string& text, int size) {
  (void)language;  // the engine opens one face for every language
  // Widths kept per size: the face stays the same for the whole process, and
  // setting a name at the other size makes the face forget its glyphs. Failures
  // are not kept, so each one is reported as it happens.
  static std::map<int, std::unordered_map<std::string, int>> widths;
  auto& atSize = widths[size];
  if (auto it = atSize.find(text); it != atSize.end()) return it->second;
  eng::FontFace* font = eng::FontCache::get("", size);
  int w = 0, h = 0;
  if (!font || !eng::fontface::measure(font, text, w, h)) return -1;
  if (atSize.size() >= kKeptWidths) atSize.clear();
  atSize.emplace(text, w);
  return w;
}

std::vector<std::string> nameFitFaults(const std::vector<ObjectNames>& objects, MeasureText measure) {
  std::vector<std::string> out;
  bool reportedFont = false;
  for (const auto& o : objects)
    for (size_t l = 0; l < o.names.size(); ++l) {
      if (o.names[l].empty()) continue;  // reported as a missing name
      for (const auto& plate : content::kNamePlates) {
        const double w = measure(content::kLanguages[l], o.names[l], plate.fontSize);
        if (w < 0) {
          if (!reportedFont) out.push_back(o.files[l] + ":0: cannot open the label font to measure the object names");
          reportedFont = true;
          return out;
        }
        if (w <= plate.width) continue;
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "%s:%d: %s name of object %d \"%s\" is %.0f px wide at size %d, wider than the %.0f px of the %s",
                      o.files[l].c_str(), o.lines[l], content::kLanguages[l].c_str(), o.kind, o.names[l].c_str(), w,
                      plate.fontSize, plate.width, plate.what);
        out.push_back(buf);
        break;  // one message per name
      }
    }
  return out;
}

}  // namespace contentcheck
