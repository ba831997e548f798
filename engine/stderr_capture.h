// What libraries print on standard error while a device opens (ALSA's
// "ALSA lib ..." lines, a display library's complaints) goes into the debug
// log instead, where --verbose shows it: the program's own message about a
// missing display or sound device is then the only line a user sees.
#pragma once

namespace eng {

// Standard error goes to a scratch file while one of these lives; at its end
// each line written meanwhile becomes a log line "PREFIX: line". Does nothing
// where there is no such file descriptor to swap (the browser, the phone).
class StderrToLog {
 public:
  explicit StderrToLog(const char* prefix);
  ~StderrToLog();
  StderrToLog(const StderrToLog&) = delete;
  StderrToLog& operator=(const StderrToLog&) = delete;

 private:
  const char* prefix_;
  int saved_ = -1;
  int scratch_ = -1;
};

}  // namespace eng
