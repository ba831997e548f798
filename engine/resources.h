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
// The folder the running executable is in ("." when it cannot be told).
std::string executableDirectory();

// Where a run looks for its pack. A place asked for by name (the option, then
// the environment variable) is the only one tried: a typo must not quietly
// start another pack. Otherwise the pack beside the executable comes first
// (a build folder), then the installed one, ../share/NAME/content from it (NAME: the program's).
struct PackPlace {
  std::string what;  // "--content", "$NAME_CONTENT" (the program's variable), "beside the program", "installed"
  std::string path;
};
std::vector<PackPlace> packPlaces(const std::string& option, const char* environment, const std::string& exeDir);

// The outcome of looking: the first place that is a folder, and the files it
// lacks of those a pack needs. An empty dir means no place was a folder.
struct PackSearch {
  std::vector<PackPlace> tried;
  std::string dir;
  std::vector<std::string> missing;
  bool ok() const { return !dir.empty() && missing.empty(); }
  // One message for the player: the places tried, or the files missing.
  std::string message() const;
};
PackSearch findPack(const std::vector<PackPlace>& places, const std::vector<std::string>& required);
// True when the name stays inside the root.
bool isSafeName(const std::string& name);
// Full path of an existing file, or nothing (with one log line).
std::optional<std::string> fullPath(const std::string& name);
// Whether the file exists, without logging.
bool exists(const std::string& name);
// Whole file, or nothing (with one log line).
std::optional<std::string> readFile(const std::string& name);
// The file's first maxBytes bytes (all of a shorter file), or nothing (with one log line).
std::optional<std::string> readFileStart(const std::string& name, size_t maxBytes);
}  // namespace resources

}  // namespace eng
