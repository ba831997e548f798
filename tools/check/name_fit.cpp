#include "tools/check/name_fit.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
#include <memory_resource>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "tools/common/name_plates.h"
#include "tools/common/stage_rules.h"

namespace contentcheck {
namespace {
// Every name of a pack in every language (about a thousand) fits a few times over.
constexpr size_t kKeptWidths = 4096;
// Room for that many names of a few dozen bytes and the table's buckets.
constexpr size_t kWidthBytes = size_t(1) << 20;

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The widths of one size, kept in one block allocated once: measuring new
// names allocates nothing that outlives the check (until the block is full),
// so a check leaves the heap as it found it. (The fuzz target runs an input
// a second time whenever it leaves more allocated than it found.)
class Widths {
 public:
  Widths() { forget(); }
  const int* find(std::string_view text) const {
    auto it = byText_->find(text);
    return it == byText_->end() ? nullptr : &it->second;
  }
  void keep(std::string_view text, int width) {
    if (byText_->size() >= kKeptWidths) forget();
    byText_->emplace(std::pmr::string(text, &arena_), width);
  }

 private:
  void forget() {
    byText_.reset();
    arena_.release();
    byText_.emplace(&arena_);
    byText_->reserve(kKeptWidths);
  }
  std::vector<std::byte> block_ = std::vector<std::byte>(kWidthBytes);
  std::pmr::monotonic_buffer_resource arena_{block_.data(), block_.size()};
  std::optional<std::pmr::unordered_map<std::pmr::string, int, TextHash, std::equal_to<>>> byText_;
};
}  // namespace

double measureWithLabelFont(const std::string& language, const std::string& text, int size) {
  (void)language;  // the engine opens one face for every language
  // Widths kept per size: the face stays the same for the whole process, and
  // setting a name at the other size makes the face forget its glyphs. Failures
  // are not kept, so each one is reported as it happens.
  static std::map<int, Widths> widths;
  auto& atSize = widths[size];
  if (const int* w = atSize.find(text)) return *w;
  eng::FontFace* font = eng::FontCache::get("", size);
  int w = 0, h = 0;
  if (!font || !eng::fontface::measure(font, text, w, h)) return -1;
  atSize.keep(text, w);
  return w;
}

std::vector<std::string> nameFitFaults(const std::vector<ObjectNames>& objects, MeasureText measure) {
  std::vector<std::string> out;
  // Measured one size at a time first, so that the face keeps its glyphs (it
  // forgets them whenever it is set at another size); the messages below come
  // in the order of the names, from the widths kept. A failure is left to them.
  [&] {
    for (const auto& plate : content::kNamePlates)
      for (const auto& o : objects)
        for (size_t l = 0; l < o.names.size(); ++l)
          if (!o.names[l].empty() && measure(o.languages[l], o.names[l], plate.fontSize) < 0) return;
  }();
  bool reportedFont = false;
  for (const auto& o : objects)
    for (size_t l = 0; l < o.names.size(); ++l) {
      if (o.names[l].empty()) continue;  // reported as a missing name
      for (const auto& plate : content::kNamePlates) {
        const double w = measure(o.languages[l], o.names[l], plate.fontSize);
        if (w < 0) {
          if (!reportedFont) out.push_back(o.files[l] + ":0: cannot open the label font to measure the object names");
          reportedFont = true;
          return out;
        }
        if (w <= plate.width) continue;
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "%s:%d: %s name of object %d \"%s\" is %.0f px wide at size %d, wider than the %.0f px of the %s",
                      o.files[l].c_str(), o.lines[l], o.languages[l].c_str(), o.kind, o.names[l].c_str(), w,
                      plate.fontSize, plate.width, plate.what);
        out.push_back(buf);
        break;  // one message per name
      }
    }
  return out;
}

}  // namespace contentcheck
