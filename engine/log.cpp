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

void log(const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  lines().emplace_back(buf);
  // Bounded: a run that never dumps must not grow without end.
  if (lines().size() > 10000) lines().erase(lines().begin(), lines().begin() + 5000);
  if (g_echo) std::fprintf(stderr, "%s\n", buf);
}

namespace debuglog {
void setEcho(bool on) { g_echo = on; }
std::vector<std::string> take() {
  std::vector<std::string> out;
  out.swap(lines());
  return out;
}
const std::vector<std::string>& peek() { return lines(); }
void clear() { lines().clear(); }
}  // namespace debuglog

}  // namespace eng
