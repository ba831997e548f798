// Parts of the content that come in after the program has started: the
// browser fetches its pack in parts, the first before the program starts and
// the rest while it runs. A screen asks how far a part has come before it
// shows what is in it; without a source (a pack on disk) every part is in.
#pragma once
#include <functional>
#include <string>

namespace eng {
namespace parts {

struct Source {
  // How much of the part is in, 0 … 1; 1 once all its files can be read.
  std::function<double(const std::string& part)> progress;
  // Fetch the part before the others still to come.
  std::function<void(const std::string& part)> request;
};
void setSource(Source source);
// 1 without a source or for a part the source does not know.
double progress(const std::string& part);
bool isIn(const std::string& part);
void request(const std::string& part);

// The source calls this once a part's files are in the content: pictures and
// faces that were missing when asked for are looked for again on their next
// use, and music that was missing when it started starts.
void arrived();

}  // namespace parts
}  // namespace eng
