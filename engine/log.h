// The debug log. Every line is kept until the runner's next dump takes it, and
// echoed to standard error unless echo is switched off (tests, headless runs).
// A line longer than 1,023 bytes is cut there, at the start of a UTF-8 character.
#pragma once
#include <string>
#include <vector>

namespace eng {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

namespace debuglog {
void setEcho(bool on);
bool echoes();
// Lines logged since the last call.
std::vector<std::string> take();
// Lines logged since the last take(), without taking them.
const std::vector<std::string>& peek();
void clear();
}  // namespace debuglog

}  // namespace eng
