#include "engine/stderr_capture.h"

#include <cstdio>
#include <string>

#include "engine/log.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <unistd.h>
#define ENG_CAPTURES_STDERR 1
#endif

namespace eng {

StderrToLog::StderrToLog(const char* prefix) : prefix_(prefix) {
#ifdef ENG_CAPTURES_STDERR
  // A file, not a pipe: a library that writes a lot can never block on it.
  std::FILE* tmp = std::tmpfile();
  if (!tmp) return;
  scratch_ = ::dup(::fileno(tmp));
  std::fclose(tmp);
  std::fflush(stderr);
  saved_ = scratch_ >= 0 ? ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0) : -1;
  if (saved_ < 0 || ::dup2(scratch_, STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    if (scratch_ >= 0) ::close(scratch_);
    saved_ = scratch_ = -1;
  }
#endif
}

StderrToLog::~StderrToLog() {
#ifdef ENG_CAPTURES_STDERR
  if (saved_ < 0) return;
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  // At most the first 64 KB: chatter, not a stream to keep whole.
  std::string text(64 * 1024, '\0');
  const ssize_t n = ::pread(scratch_, text.data(), text.size(), 0);
  ::close(scratch_);
  text.resize(n > 0 ? size_t(n) : 0);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (end > at) log("%s: %.*s", prefix_, int(end - at), text.data() + at);
    at = end + 1;
  }
#endif
}

}  // namespace eng
