// Writes a window session as a runner script (docs/runner.md): the start, the
// seed, the device language and the settings store it began with, then every
// touch, key and trip to the background at the frame it happened. The headless
// runner replays it to the same scene and the same store, so a bug report
// becomes a file. Each line is written out as it happens: a session that
// crashes still leaves its script.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <fstream>
#include <string>

namespace eng {

class SessionRecorder {
 public:
  struct Start {
    std::string scene;  // as --start names it ("": the program's first scene)
    uint64_t seed = 1;
    std::string deviceLanguage;
    std::string store;  // the settings store before the game touched it, as JSON ("": empty)
  };

  // Opens the file and writes the preamble; false with a message.
  bool open(const std::string& file, const Start& start, std::string& error);
  bool isOpen() const { return out_.is_open(); }
  // One frame ran.
  void frame() { ++pending_; }
  // A script line (a touch, a key, "background") happening before the next frame.
  void input(const std::string& line);
  // The frames after the last input; the script ends here.
  void close();

  // The settings store as one script word (the argument of "store").
  static std::string storeWord(const nlohmann::ordered_json& store);
  // Number formatting that reads back to the same float.
  static std::string number(float v);

 private:
  void syncClock();
  std::ofstream out_;
  long pending_ = 0;
  uint64_t frames_ = 0;  // frames the replay has run at this point
  int64_t offset_ = 0;   // what the script's clock lines have added to the virtual clock
};

}  // namespace eng
