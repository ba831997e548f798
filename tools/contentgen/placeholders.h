// Stand-in pictures, drawn only when the pack is built without the picture
// painter: a flat tile per file, coloured by its name, so that every screen
// has something to show and the checker has files to find.
#pragma once
#include <string>
#include <vector>

namespace contentgen {

bool writePlaceholderPictures(const std::string& dir, const std::vector<std::string>& names, std::string& error);

}  // namespace contentgen
