#include "engine/session_recorder.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <cstdio>

#include "engine/platform.h"
#include "engine/program.h"

namespace eng {

std::string SessionRecorder::number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", double(v));
  return buf;
}

std::string SessionRecorder::storeWord(const nlohmann::ordered_json& store) {
  // Compact JSON has white space only inside strings; escaped there, it is one
  // word, and no "#" starts a comment in it.
  std::string text = store.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  std::string word;
  for (char c : text) {
    if (c == ' ')
      word += "\\u0020";
    else if (c == '#')
      word += "\\u0023";
    else
      word += c;
  }
  return word;
}

bool SessionRecorder::open(const std::string& file, const Start& start, std::string& error) {
  // The session is written as it goes, so it cannot be renamed into place; but
  // a FIFO, a device or a link under the name is refused rather than opened.
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = "cannot write " + file + ": not a regular file";
    return false;
  }
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = "cannot write " + file;
    return false;
  }
  const auto& id = program::identity();
  out_ << "# A window session of " << id.name << ". Replay it with:\n"
       << "#   " << id.name << " --headless --data-dir EMPTY_FOLDER --script " << file << " --dump out.json\n"
       << "seed " << start.seed << "\n";
  if (!start.deviceLanguage.empty()) out_ << "device-language " << start.deviceLanguage << "\n";
  out_ << "start " << (start.scene.empty() ? id.firstScene : start.scene) << "\n"
       << "store "
       << storeWord(start.store.empty() ? nlohmann::ordered_json::object() : nlohmann::ordered_json::parse(start.store))
       << "\n";
  // The replay's clock starts at the moment the session did.
  offset_ = platform::wallClockSeconds() - platform::kVirtualEpoch;
  out_ << "clock " << offset_ << "\n";
  out_.flush();
  return static_cast<bool>(out_);
}

void SessionRecorder::syncClock() {
  // The headless clock moves with the frames; the desktop's with the world
  // (frames dropped after a stall, time in the background). The difference goes
  // into the script before the input that might read the clock.
  const int64_t replay = platform::kVirtualEpoch + offset_ + int64_t(frames_ / 60);
  const int64_t drift = platform::wallClockSeconds() - replay;
  if (drift != 0) {
    out_ << "clock " << drift << "\n";
    offset_ += drift;
  }
}

void SessionRecorder::input(const std::string& line) {
  if (!out_.is_open()) return;
  if (pending_ > 0) {
    out_ << "frames " << pending_ << "\n";
    frames_ += uint64_t(pending_);
    pending_ = 0;
  }
  syncClock();
  out_ << line << "\n";
  out_.flush();
}

void SessionRecorder::close() {
  if (!out_.is_open()) return;
  if (pending_ > 0) out_ << "frames " << pending_ << "\n";
  frames_ += uint64_t(pending_);
  pending_ = 0;
  out_.close();
}

}  // namespace eng
