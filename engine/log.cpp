#include "engine/log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {
bool g_echo = true;
std::vector<std::string>& lines() {
  static auto* v = new std::vector<std::string>();
  return *v;
}
}  // namespace

// A line is at most kMaxLine bytes, cut at the start of a UTF-8 character.
constexpr size_t kMaxLine = 1023;

void log(const char* fmt, ...) {
  // A few bytes past the limit, so that the character the cut falls in is seen whole.
  char buf[kMaxLine + 5];
  va_list ap;
  va_start(ap, fmt);
  const int n = vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  if (n > int(kMaxLine)) {
    size_t cut = kMaxLine;
    while (cut > 0 && (static_cast<unsigned char>(buf[cut]) & 0xC0) == 0x80) --cut;
    buf[cut] = '\0';
  }
  lines().emplace_back(buf);
  // Bounded: a run that never dumps must not grow without end.
  if (lines().size() > 10000) lines().erase(lines().begin(), lines().begin() + 5000);
  if (g_echo) std::fprintf(stderr, "%s\n", buf);
}

namespace debuglog {
void setEcho(bool on) {
  g_echo = on;
}
bool echoes() {
  return g_echo;
}
std::vector<std::string> take() {
  std::vector<std::string> out;
  out.swap(lines());
  return out;
}
const std::vector<std::string>& peek() {
  return lines();
}
void clear() {
  lines().clear();
}
}  // namespace debuglog

}  // namespace eng
