/*
 * Answers through one process-wide Source, which setSource() replaces whole; without a progress
 * callback each part counts as in, so request() then asks for nothing.
 */
#include "engine/content_parts.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace eng {
namespace parts {
namespace {
Source& source() {
  // Allocated once and never deleted, so it stays usable while static objects are destroyed at
  // exit.
  static auto* s = new Source();
  return *s;
}
}  // namespace

void setSource(Source s) {
  source() = std::move(s);
}

double progress(const std::string& part) {
  if (!source().progress) return 1;
  return std::clamp(source().progress(part), 0.0, 1.0);
}

bool isIn(const std::string& part) {
  return progress(part) >= 1;
}

void request(const std::string& part) {
  if (source().request && !isIn(part)) source().request(part);
}

void arrived() {
  TextureCache::forgetMisses();
  FontCache::forgetMisses();
  audio().contentArrived();
}

}  // namespace parts
}  // namespace eng
