// silkhand-contentgen OUTDIR SRCDIR [--placeholders]
//
// Makes the default content pack in OUTDIR from the sources in SRCDIR (the
// repository's content/ folder): the five tables, the sound effects, the
// music, the fonts, the layout files and the pack's licence file. With
// --placeholders it also draws a stand-in for every picture the game names,
// for builds without the picture painter.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/common/resource_list.h"
#include "tools/common/stage_rules.h"
#include "tools/contentgen/audio.h"
#include "tools/contentgen/layouts.h"
#include "tools/contentgen/placeholders.h"
#include "tools/contentgen/tables.h"

namespace fs = std::filesystem;

namespace {

// The included fragment supplies the string literal itself, so the list is compiled in and main
// can read it as a stream without opening a file.
const char kResourceList[] =
#include "resources_txt.inc"
    ;

// One font to copy: name is the path inside the pack, from an absolute path on the building
// machine.
struct FontSource {
  const char* name;
  const char* from;
  const char* licence;
};
// Free fonts from Debian's packages, under the names the screens ask for.
const FontSource kFonts[] = {
    {"fonts/ACHEWB_.TTF", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVu"},
    {"fonts/ARLRDBD_0.TTF", "/usr/share/fonts/opentype/urw-base35/URWGothic-Demi.otf", "URW-base35"},
    {"fonts/BREMENB.TTF", "/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf", "URW-base35"},
    {"fonts/BRLNSDB_0.TTF", "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf", "DejaVu"},
    {"fonts/MyriadPro-Bold.otf", "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf", "URW-base35"},
};
// Destination first, source second; the copy loop in main unpacks the pairs in that order.
const std::pair<const char*, const char*> kFontLicences[] = {
    {"fonts/LICENSE-DejaVu.txt", "/usr/share/doc/fonts-dejavu-core/copyright"},
    {"fonts/LICENSE-URW-base35.txt", "/usr/share/doc/fonts-urw-base35/copyright"},
};

// Takes the error_code form of copy_file, so a missing source comes back as false with a message
// instead of an exception. Overwriting lets a second run fill the same OUTDIR. The target's folder
// must already exist, since copy_file creates none.
bool copyFile(const std::string& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec)
    error = "cannot copy " + from + " to " + to.string() + ": " + ec.message() +
            " (scripts/deps.sh installs the font packages)";
  return !ec;
}

// Returns the exit status, so that main can report and leave in one statement.
int fail(const std::string& msg) {
  std::fprintf(stderr, "silkhand-contentgen: %s\n", msg.c_str());
  return 1;
}

}  // namespace

// The order matters: kinds feed the stage design, the stages feed the balance check and the
// tables, and both feed the placeholder names. Exit status 2 means wrong usage; 1 means a failed
// step or a missed balance goal.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: silkhand-contentgen OUTDIR SRCDIR [--placeholders]\n");
    return 2;
  }
  const fs::path out = argv[1], src = argv[2];
  bool placeholders = false;
  for (int i = 3; i < argc; ++i)
    if (std::string(argv[i]) == "--placeholders") placeholders = true;
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  // Made before any writer runs, because opening a file for output does not create its folder.
  // Creating these also creates OUTDIR itself, where the tables go.
  for (const char* d : {"sound", "music", "fonts", "images/animate"}) fs::create_directories(out / d);

  // Object kinds: the drawn table when there is one.
  auto kinds = contentgen::readObjectKinds((src / "objects.tsv").string(), error);
  // An empty list has two meanings: a file that cannot be opened leaves error empty and leads to
  // the placeholder kinds, while a malformed one sets error and stops here.
  if (!error.empty()) return fail(error);
  const bool drawnKinds = !kinds.empty();
  if (!drawnKinds) kinds = contentgen::placeholderObjectKinds(content::kCoinStackId - 1);

  // Stages, with the balance check of the model player.
  auto stages = contentgen::designStages(kinds);
  // Kept in stage order, because the loop below takes entry i for stage i + 1.
  std::vector<modelplayer::StageShape> shapes;
  for (const auto& st : stages) shapes.push_back(st.shape());
  const auto plays = content::playAll(shapes);
  int won = 0, closest = 0, closeRun = 0, longestCloseRun = 0;
  double closestMargin = 1e9;
  for (size_t i = 0; i < plays.size(); ++i) {
    const int number = int(i) + 1;
    const double margin = plays[i].outcome.margin;
    // A stage short of its margin is reported but does not stop the run: the pack is still
    // written, and the last line turns the shortfall into the exit status.
    if (margin >= content::leastMargin(number))
      ++won;
    else
      std::fprintf(stderr, "stage %d: the player has %.1f s left, less than %.1f s\n", number, margin,
                   content::leastMargin(number));
    if (margin < closestMargin) closestMargin = margin, closest = number;
    // Counts neighbouring stages under the close margin; one stage at or above it starts again
    // from 0. Close, close, wide, close gives 1, 2, 0, 1, so the longest run is 2.
    closeRun = margin < content::kCloseMargin ? closeRun + 1 : 0;
    longestCloseRun = std::max(longestCloseRun, closeRun);
  }
  if (!contentgen::writeTables(out.string(), stages, kinds, error)) return fail(error);

  if (!contentgen::writeEffects(out.string(), error)) return fail(error);
  if (!contentgen::writeMusic(out.string(), error)) return fail(error);
  if (!contentgen::writeLayouts(out.string(), error)) return fail(error);
  for (const auto& f : kFonts)
    if (!copyFile(f.from, out / f.name, error)) return fail(error);
  for (const auto& [name, from] : kFontLicences)
    if (!copyFile(from, out / name, error)) return fail(error);
  if (!copyFile((src / "LICENSES.md").string(), out / "LICENSES.md", error)) return fail(error);
  // The object names are derived from CLDR data, whose licence travels with them.
  if (drawnKinds && fs::exists(src / "pictures" / "CLDR-LICENSE") &&
      !copyFile((src / "pictures" / "CLDR-LICENSE").string(), out / "LICENSE-CLDR.txt", error))
    return fail(error);

  if (placeholders) {
    // The distinct find counts that occur in the stages, handed to the resource list reader.
    std::set<int> counts;
    for (const auto& st : stages)
      for (const auto& r : st.rounds)
        for (const auto& t : r) counts.insert(t.count);
    std::istringstream list(kResourceList);
    std::vector<std::string> names;
    // Layout files also live under images/, but writeLayouts has already written them, and a PNG
    // drawn under the same name would replace them.
    for (const auto& r : content::readRequiredNames(list, counts))
      if (r.name.rfind("images/", 0) == 0 && r.name.find(".csb") == std::string::npos) names.push_back(r.name);
    for (const auto& f : content::obstacleFiles())
      if (f.name.rfind("images/", 0) == 0) names.push_back(f.name);
    // A set, so a picture listed by several kinds, or both here and by a kind, is drawn once.
    std::set<int> pictures = {27400, 27401, 27402, 27403, 27501, 27502, 27503};
    for (const auto& k : kinds) pictures.insert(k.pictures.begin(), k.pictures.end());
    for (int p : pictures) names.push_back("images/ObjectPic/" + std::to_string(p) + ".png");
    if (!contentgen::writePlaceholderPictures(out.string(), names, error)) return fail(error);
  }

  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "%d stages won by the player with %.0f s or more left, %.0f s in zones 1 to %d (closest: stage %d, "
      "%.1f s; longest run under %.0f s: %d; skills at the end:%s)\n",
      won, content::kLeastMargin, content::kEarlyLeastMargin, content::kEarlyZones, closest, closestMargin,
      content::kCloseMargin, longestCloseRun, modelplayer::levelsText(plays.back().after.skills).c_str());
  std::printf("objects: %zu kinds from %s; generated in %.1f s\n", kinds.size(),
              drawnKinds ? "objects.tsv" : "the placeholder list", secs);
  // Success needs every stage won with its least margin and no overlong run of close ones. All
  // files are already in place by now, whichever status is returned.
  return won == content::kStages && longestCloseRun <= content::kLongestCloseRun ? 0 : 1;
}
