// Content files, looked up under one content root.
//
// Names are relative ("images/BlueBg.jpg"). A name that would leave the root
// (absolute, or with a ".." part) is refused with a log line: several names are
// built from stored values such as the language code.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace eng {

namespace resources {
void setRoot(const std::string& dir);
const std::string& root();
// The pack beside the executable: <exe dir>/content.
std::string defaultRoot();
// True when the name stays inside the root.
bool isSafeName(const std::string& name);
// Full path of an existing file, or nothing (with one log line).
std::optional<std::string> fullPath(const std::string& name);
// Whether the file exists, without logging.
bool exists(const std::string& name);
// Whole file, or nothing (with one log line).
std::optional<std::string> readFile(const std::string& name);
}  // namespace resources

}  // namespace eng
