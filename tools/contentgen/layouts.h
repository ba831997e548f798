// The new-version prompt's layout files, "images/animate/info_<code>.csb".
#pragma once
#include <string>

namespace contentgen {

// The layout for one language code: a node tree holding "info_panel" with
// "YesBtn" and "NoBtn", and a 60-frame timeline that pops the panel in.
std::string infoLayout(const std::string& code);
bool writeLayouts(const std::string& dir, std::string& error);

}  // namespace contentgen
