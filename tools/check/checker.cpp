#include "tools/check/checker.h"

#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/audio/sound_file.h"
#include "engine/log.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/safe_file.h"
#include "engine/text/font_face.h"
#include "game/data/Language.h"
#include "tools/check/colour_names.h"
#include "tools/check/lookalike.h"
#include "tools/check/name_clash.h"
#include "tools/check/name_fit.h"
#include "tools/check/silhouette.h"
#include "tools/check/text_fit.h"
#include "tools/common/csv_table.h"
#include "tools/common/resource_list.h"
#include "tools/common/stage_rules.h"
#include "tools/common/stage_work.h"

namespace contentcheck {
namespace {

namespace fs = std::filesystem;
using content::CsvTable;
// The engine reads keyframes and durations up to this frame.
constexpr double kMaxLayoutFrame = 1e6;
using content::toInt;

constexpr const char* kTableNames[] = {"StageData.csv", "ObjectData.csv", "ObjectDataEx.csv", "EnemyData.csv",
                                       "EnemyLocationData.csv"};
// Tables and layouts are read whole up to this size; pictures, sounds and fonts up to the other.
const eng::files::ReadOptions kTextRead{size_t(64) << 20, false, false};
const eng::files::ReadOptions kMediaRead{size_t(256) << 20, false, false};

// The game's decoders log what they refuse; the checker says it on the file's
// own line instead, so while one of them reads a file the log is not echoed.
class QuietLog {
 public:
  QuietLog() : echoed_(eng::debuglog::echoes()) { eng::debuglog::setEcho(false); }
  ~QuietLog() {
    eng::debuglog::clear();
    eng::debuglog::setEcho(echoed_);
  }

 private:
  bool echoed_;
};

// Standard error sent to a file of its own while a library reads a file, so
// that what it prints ("libpng error: ...") is reported with that file's name.
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = file_ ? ::dup(2) : -1;
    if (saved_ >= 0) ::dup2(::fileno(file_), 2);
  }
  ~StderrCapture() { take(); }
  // What was printed, on one line; standard error is its own again.
  std::string take() {
    std::string text;
    if (saved_ < 0) return text;
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
    std::rewind(file_);
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0 && text.size() < 2000) text.append(buf, n);
    std::fclose(file_);
    file_ = nullptr;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    return eng::files::shortened(text, 400);
  }

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

// A keyframe's value as the game's layout reader takes it: a boolean for
// "visible", two numbers for "position", one or two for "scale", one for the
// others; every number finite and within a float (|v| <= 1e38).
bool keyValueFits(const std::string& property, const nlohmann::json& v) {
  auto fits = [](const nlohmann::json& x) {
    return x.is_number() && std::isfinite(x.get<double>()) && std::fabs(x.get<double>()) <= 1e38;
  };
  auto numbers = [&](size_t n) {
    if (n == 1 && fits(v)) return true;
    if (!v.is_array() || v.size() != n) return false;
    for (const auto& x : v)
      if (!fits(x)) return false;
    return true;
  };
  if (property == "visible") return v.is_boolean();
  if (property == "position") return numbers(2);
  if (property == "scale") return numbers(1) || numbers(2);
  if (property == "rotation" || property == "opacity") return numbers(1);
  return true;  // a property the game does not play
}

std::string layoutName(const std::string& language) {
  return "images/animate/info_" + language + ".csb";
}

class Checker {
 public:
  // A name joined to the folder as fs::path joins them, built once: every
  // picture and named file is looked for by its path.
  Checker(const Options& o, const PackTexts& texts) : o_(o), texts_(texts), prefix_((fs::path(o.dir) / "").string()) {}

  Report run() {
    loadTables();
    if (tablesOpen_) {
      checkObjects();
      checkStages();
      checkEnemies();
      checkIntroductions();
      checkNameFit();
      checkNameClash();
    }
    checkLayouts();
    checkNamedFiles();
    if (!o_.sources.empty())
      for (auto& e : textFitFaults(o_.sources, o_.dir)) report_.errors.push_back(e);
    if (o_.decode) decodeFiles();
    if (o_.decode && tablesOpen_) checkLooks();
    return report_;
  }

 private:
  std::string path(const std::string& name) const { return prefix_ + name; }
  // A regular file (through links); a link loop or a FIFO is not one, and never throws.
  bool exists(const std::string& name) const {
    std::error_code ec;
    return fs::is_regular_file(path(name), ec);
  }
  // Why a file the pack needs cannot be used: "is missing", or what it is instead.
  std::string absence(const std::string& name) const {
    std::string ignored;
    const std::string p = path(name);
    const eng::files::Read r = eng::files::readRegular(p, ignored, kTextRead);
    return r == eng::files::Read::Missing ? "is missing" : "cannot be read: " + eng::files::describe(r, p, kTextRead);
  }
  void error(const std::string& file, int line, const std::string& msg) {
    // Made in one piece: a damaged table gives thousands of these.
    const std::string at = std::to_string(line);
    std::string& e = report_.errors.emplace_back();
    e.reserve(prefix_.size() + file.size() + at.size() + msg.size() + 3);
    e.append(prefix_).append(file).append(1, ':').append(at).append(": ").append(msg);
  }
  // A field that must be a whole decimal number.
  int number(const CsvTable& t, const std::string& file, int row, int col) {
    const std::string& f = t.getData(row, col);
    if (!content::isInteger(f))
      error(file, t.lineOf(row), "column " + std::to_string(col) + " is not a number: \"" + f + "\"");
    return toInt(f);
  }

  void loadTables() {
    tablesOpen_ = true;
    CsvTable* tables[] = {&stage_, &object_, &objectEx_, &enemy_, &layout_};
    for (size_t i = 0; i < std::size(kTableNames); ++i) {
      const auto text = texts_.find(kTableNames[i]);
      if (text == texts_.end()) {
        const std::string why = absence(kTableNames[i]);
        error(kTableNames[i], 0, why == "is missing" ? "table missing" : "table " + why);
        tablesOpen_ = false;
      } else {
        tables[i]->openText(text->second);
      }
    }
  }

  void checkObjects() {
    const char* file = "ObjectData.csv";
    const int rows = object_.getRows();
    report_.objects = rows;
    if (rows >= content::kCoinStackId)
      error(file, object_.lineOf(rows - 1),
            "the random fill draws object ids 1.." + std::to_string(rows) +
                ", which takes in the prize kinds 174 and 175: at most 173 rows");
    else if (rows != content::kObjectRows)
      error(file, object_.lineOf(rows - 1),
            std::to_string(content::kObjectRows) + " rows expected, found " + std::to_string(rows));
    const std::set<int> prizes = {27400, 27401, 27402, 27403, 27501, 27502, 27503};
    for (int r = 0; r < rows; ++r) {
      const int id = r + 1, line = object_.lineOf(r);
      if (id == content::kCoinStackId || id == content::kHourglassId)
        error(
            file, line,
            "object " + std::to_string(id) + " is an ordinary kind with a prize id: a slot of it would pay as a prize");
      const int cols = object_.getColsFromRow(r);
      if (cols < 5) {
        error(file, line, "object " + std::to_string(id) + " has no picture column (column 4 on)");
        continue;
      }
      for (int c = cols; c < object_.fieldCount(r); ++c)
        if (!object_.getData(r, c).empty()) {
          error(file, line, "empty field before picture column " + std::to_string(c) + ": that picture is never used");
          break;
        }
      for (int c : lang::nameColumns(lang::NameTable::ObjectData))
        if (object_.getData(r, c).empty())
          error(file, line, "object " + std::to_string(id) + " has no name in column " + std::to_string(c));
      for (int c = 4; c < cols; ++c) {
        const std::string& f = object_.getData(r, c);
        if (!content::isInteger(f) || toInt(f) <= 0) {
          error(file, line, "picture id \"" + f + "\" in column " + std::to_string(c) + " is not a number");
          continue;
        }
        const int pic = toInt(f);
        if (prizes.count(pic))
          error(file, line,
                "ordinary object " + std::to_string(id) + " uses prize picture " + f + ", so it would pay as a prize");
        pictures_[pic] = {file, line};
        objectPictures_[id].insert(f);
      }
    }
    for (int p : prizes) pictures_.try_emplace(p, std::pair<std::string, int>{file, object_.lineOf(rows - 1)});
    for (const auto& [pic, where] : pictures_) {
      std::string name = "images/ObjectPic/" + std::to_string(pic) + ".png";
      if (!exists(name))
        error(where.first, where.second, "picture " + name + " is missing");
      else
        ++report_.files;
    }
    const char* ex = "ObjectDataEx.csv";
    if (objectEx_.getRows() != rows)
      error(ex, objectEx_.lineOf(objectEx_.getRows() - 1),
            "same number of rows as ObjectData.csv expected (" + std::to_string(rows) + "), found " +
                std::to_string(objectEx_.getRows()));
    for (int r = 0; r < objectEx_.getRows(); ++r)
      for (int c : lang::nameColumns(lang::NameTable::ObjectDataEx))
        if (objectEx_.getData(r, c).empty())
          error(ex, objectEx_.lineOf(r),
                "object " + std::to_string(r + 1) + " has no name in column " + std::to_string(c));
  }

  void checkStages() {
    const char* file = "StageData.csv";
    const int rows = stage_.getRows();
    report_.stages = rows;
    if (rows != content::kStages)
      error(file, stage_.lineOf(rows - 1),
            std::to_string(content::kStages) + " stage rows expected, found " + std::to_string(rows));
    const int objects = object_.getRows();
    for (int r = 0; r < rows; ++r) {
      const int stageNo = r + 1, line = stage_.lineOf(r);
      std::vector<int> v(content::kStageColumns);
      for (int c = 0; c < content::kStageColumns; ++c) v[size_t(c)] = number(stage_, file, r, c);
      // Extra columns are refused too: the game would read past them without a word.
      if (stage_.fieldCount(r) != content::kStageColumns)
        error(file, line,
              "stage " + std::to_string(stageNo) + ": 49 columns expected, found " +
                  std::to_string(stage_.fieldCount(r)));
      const int pages = v[0];
      pages_.push_back(pages);
      if (pages < 1 || pages > content::kMaxPages)
        error(file, line, "column 0: pages must be 1 to 7, found " + std::to_string(pages));
      int64_t total = 0;  // counts may be as large as an int: their sum must not wrap
      std::vector<int> stageIds;
      bool ended = false;  // an earlier round had no first target: the stage is won there
      std::vector<int> finds;
      for (int round = 1; round <= content::kMaxRounds; ++round) {
        const int base = 6 * (round - 1);
        const int firstId = v[size_t(base + 1)];
        if (round == 1 && (firstId == 0 || v[2] <= 0))
          error(file, line, "round 1 needs a first target with a count above 0 (columns 1 and 2)");
        if (firstId == 0) ended = true;
        int64_t roundFinds = 0;
        std::set<int> ids;
        for (int t = 0; t < 3; ++t) {
          const int idCol = base + 2 * t + 1, id = v[size_t(idCol)], count = v[size_t(idCol + 1)];
          const std::string where = "column " + std::to_string(idCol) + ": ";
          if (count < 0) error(file, line, where + "negative count");
          if (id < 0 || id > objects)
            error(file, line,
                  where + "object id " + std::to_string(id) + " out of range 1.." + std::to_string(objects));
          if (id == content::kCoinStackId || id == content::kHourglassId)
            error(file, line, where + "object id " + std::to_string(id) + " is a prize, not an ordinary kind");
          if (id == 0 && count > 0) error(file, line, where + "a count without an object");
          if (id > 0 && count > 0) {
            if (!ids.insert(id).second)
              error(
                  file, line,
                  where + "object " + std::to_string(id) + " asked twice in one round: one find would count for both");
            if (ended)
              error(file, line,
                    where + "round " + std::to_string(round) +
                        " comes after a round without a first target and is never played");
            total += count;
            roundFinds += count;
            stageIds.push_back(id);
            counts_.insert(count);
          }
        }
        if (!ended && round > 1 && roundFinds == 0)
          error(file, line, "round " + std::to_string(round) + " has a first target but nothing to find");
        if (!ended) finds.push_back(int(std::min<int64_t>(roundFinds, INT_MAX)));
      }
      // A find counts for any target that lists the picture it shows, so two
      // targets sharing a picture could use up each other's objects.
      std::map<std::string, int> pictureOwner;
      std::set<std::pair<int, int>> reported;
      for (int id : stageIds)
        for (const auto& pic : objectPictures_[id]) {
          auto [it, fresh] = pictureOwner.emplace(pic, id);
          if (!fresh && it->second != id && reported.insert({it->second, id}).second)
            error(file, line,
                  "targets " + std::to_string(it->second) + " and " + std::to_string(id) + " share picture " + pic +
                      ": finds of one can use up the objects placed for the other");
        }
      if (pages >= 1 && pages <= content::kMaxPages && total > content::kSlotsPerPage * pages)
        error(file, line,
              "counts add up to " + std::to_string(total) + ", more than 42 x " + std::to_string(pages) + " pages");
      finds_.push_back(finds);
    }
  }

  void checkEnemies() {
    const char* file = "EnemyData.csv";
    const char* lfile = "EnemyLocationData.csv";
    const int rows = enemy_.getRows();
    if (rows != content::kStages)
      error(file, enemy_.lineOf(rows - 1),
            std::to_string(content::kStages) + " stage rows expected, found " + std::to_string(rows));
    const int lrows = layout_.getRows();
    if (lrows % 8 != 0)
      error(lfile, layout_.lineOf(lrows - 1), "blocks of 8 lines expected, found " + std::to_string(lrows) + " lines");
    // Every grid field is 0 or an obstacle kind.
    for (int r = 0; r < lrows; ++r) {
      if (r % 8 == 0) continue;  // label line
      for (int c = 0; c < layout_.fieldCount(r); ++c) {
        const std::string& f = layout_.getData(r, c);
        int k = number(layout_, lfile, r, c);
        if (content::isInteger(f) && k != 0 && !content::isObstacleKind(k))
          error(lfile, layout_.lineOf(r),
                "column " + std::to_string(c) + ": " + std::to_string(k) + " is not an obstacle kind (" +
                    content::obstacleKindRanges() + ")");
      }
    }
    for (int r = 0; r < rows && r < content::kStages; ++r) {
      const int stageNo = r + 1, line = enemy_.lineOf(r);
      int v[5];
      for (int c = 0; c < 5; ++c) v[c] = number(enemy_, file, r, c);
      const int pages = r < int(pages_.size()) ? pages_[size_t(r)] : content::kMaxPages;
      std::vector<int> kinds;
      if (v[0] == 0 && (v[2] > 0 || v[3] > 0))
        error(file, line, "obstacles listed but column 0 is 0, so none is placed");
      if (v[1] < 0 || v[1] > pages)
        error(file, line,
              "column 1: " + std::to_string(v[1]) + " obstacle pages, the stage has " + std::to_string(pages));
      if (v[2] > 0) {
        // At most the stage's pages are read, however large the field: a huge one must not hang the check.
        const int layoutPages = std::clamp(v[1], 0, std::min(pages, content::kMaxPages));
        if (v[2] > lrows / 8)
          error(file, line, "column 2: layout " + std::to_string(v[2]) + " is not in EnemyLocationData.csv");
        else if (v[0] != 0)
          for (int gr = 0; gr < 7; ++gr)
            for (int p = 0; p < layoutPages; ++p)
              for (int k = 0; k < 6; ++k)
                if (int kind = toInt(layout_.getData(8 * v[2] - 7 + gr, 6 * p + k)); kind != 0) kinds.push_back(kind);
      }
      if (v[3] != 0 && !content::isObstacleKind(v[3]))
        error(file, line, "column 3: roaming figure " + std::to_string(v[3]) + " is not an obstacle kind");
      if (v[3] > 0 && v[0] != 0) kinds.push_back(v[3]);
      if (v[4] < 0) error(file, line, "column 4: negative delay");
      kinds_.push_back(kinds);
      if (r < int(finds_.size())) checkBalance(stageNo, r, pages, kinds);
    }
  }

  // The player of game/data/ModelPlayer.h, with the skills its coins buy by
  // then, must win every stage with time to spare, and only a few stages in a
  // row may come close. A stage that breaks the table's rules is played as if
  // it were lost, and the coins go on as before it.
  void checkBalance(int stageNo, int row, int pages, const std::vector<int>& kinds) {
    const auto& finds = finds_[size_t(row)];
    long long total = 0;  // counts come from the table: up to the largest int each
    for (int n : finds) total += n;
    const bool playable = pages >= 1 && pages <= content::kMaxPages && total <= content::kSlotsPerPage * pages &&
                          enemy_.getRows() > row && stage_.getRows() > row;
    modelplayer::Outcome outcome;
    if (playable) {
      const content::StagePlay p = content::playNext(content::stageShape(stage_, enemy_, layout_, row), wallet_);
      outcome = p.outcome;
      wallet_ = p.after;
    } else {
      outcome.margin = -1;
    }
    const double margin = outcome.margin, least = content::leastMargin(stageNo);
    char buf[400];
    if (playable && margin < least) {
      std::snprintf(buf, sizeof buf,
                    "stage %d: the player (%lld finds on %d pages, %d rounds, %.1f swipes, %.0f obstacle taps; "
                    "skills%s) %s; at least %.0f s must be left",
                    stageNo, total, pages, int(finds.size()), outcome.swipes, outcome.obstacleTaps,
                    modelplayer::levelsText(wallet_.skills).c_str(),
                    margin < 0 ? ("runs out of time " + fixed1(-margin) + " s before the win").c_str()
                               : ("wins with only " + fixed1(margin) + " s left").c_str(),
                    least);
      error("StageData.csv", stage_.lineOf(row), buf);
    }
    (void)kinds;
    closeRun_ = margin < content::kCloseMargin ? closeRun_ + 1 : 0;
    if (closeRun_ == content::kLongestCloseRun + 1) {
      std::snprintf(buf, sizeof buf, "stage %d: the %dth stage in a row the player wins with under %.0f s left",
                    stageNo, closeRun_, content::kCloseMargin);
      error("StageData.csv", stage_.lineOf(row), buf);
    }
  }
  static std::string fixed1(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", v);
    return b;
  }

  void checkIntroductions() {
    for (const auto& intro : content::introductions()) {
      int first = 0;
      for (size_t s = 0; s < kinds_.size() && !first; ++s)
        for (int k : kinds_[s])
          if (k == intro.kind) first = int(s) + 1;
      if (first != intro.stage)
        error("EnemyData.csv", enemy_.lineOf(intro.stage - 1),
              std::string("the briefing of stage ") + std::to_string(intro.stage) + " introduces the " + intro.what +
                  " (kind " + std::to_string(intro.kind) + "), which first appears on stage " +
                  (first ? std::to_string(first) : "none"));
    }
  }

  // Object rows that the play field shows (the prize rows show prize pictures).
  bool ordinaryRow(int r) const { return r + 1 != content::kCoinStackId && r + 1 != content::kHourglassId; }

  // Made once: the name checks and the colour check each go through them.
  const std::vector<ObjectNames>& objectNames() {
    if (namesMade_) return names_;
    namesMade_ = true;
    std::vector<ObjectNames>& objects = names_;
    const std::string files[2] = {path("ObjectData.csv"), path("ObjectDataEx.csv")};
    for (int r = 0; r < object_.getRows(); ++r) {
      if (!ordinaryRow(r)) continue;
      ObjectNames o;
      o.kind = r + 1;
      for (const lang::Language& l : lang::languages()) {
        const bool data = l.objectNames.table == lang::NameTable::ObjectData;
        const CsvTable& t = data ? object_ : objectEx_;
        o.languages.push_back(l.code);
        o.names.push_back(r < t.getRows() ? t.getData(r, l.objectNames.column) : "");
        o.files.push_back(files[data ? 0 : 1]);
        o.lines.push_back(r < t.getRows() ? t.lineOf(r) : 0);
      }
      objects.push_back(std::move(o));
    }
    return objects;
  }

  void checkNameFit() {
    for (auto& e : nameFitFaults(objectNames(), measureWithLabelFont)) report_.errors.push_back(e);
  }

  // Names that also fit another kind must count that kind's pictures.
  void checkNameClash() {
    std::map<int, std::set<int>> pictures;
    for (int r = 0; r < object_.getRows(); ++r)
      for (int c = 4, cols = object_.getColsFromRow(r); c < cols; ++c)
        if (content::isInteger(object_.getData(r, c))) pictures[r + 1].insert(toInt(object_.getData(r, c)));
    for (auto& e : nameClashFaults(objectNames(), pictures)) report_.errors.push_back(e);
  }

  // What the comparisons of pictures take from a decoded one.
  struct Looks {
    PictureShape shape;
    Silhouette silhouette;
    PictureHue hue;
  };
  static Looks looksOf(eng::DecodedPicture* s) {
    int pitch = 0;
    const unsigned char* px = eng::picture::pixels(s, pitch);
    const int w = eng::picture::width(s), h = eng::picture::height(s);
    return {shapeOf(px, w, h, pitch), silhouetteOf(px, w, h, pitch), dominantHue(px, w, h, pitch)};
  }

  // Pictures compared by their pixels: a mirrored, recoloured or scaled copy
  // must count for the same objects as its original, and a name that says a
  // colour must show it.
  void checkLooks() {
    std::vector<KindLook> kinds;
    std::map<int, PictureShape> shapes;
    std::map<int, Silhouette> silhouettes;
    std::map<int, PictureHue> hues;
    std::map<int, std::vector<int>> pictures;
    std::set<int> tried;  // each picture looked at once, however many rows name it
    for (int r = 0; r < object_.getRows(); ++r) {
      if (!ordinaryRow(r)) continue;
      KindLook k;
      k.kind = r + 1;
      k.line = object_.lineOf(r);
      k.name = object_.getData(r, 3);
      for (int c = 4, cols = object_.getColsFromRow(r); c < cols; ++c)
        if (content::isInteger(object_.getData(r, c))) k.pictures.push_back(toInt(object_.getData(r, c)));
      for (int p : k.pictures) {
        if (!tried.insert(p).second) continue;
        // The pictures of the object rows were decoded with the files, once.
        if (pictures_.count(p)) {
          if (auto it = looks_.find(p); it != looks_.end()) {
            shapes[p] = it->second.shape;
            silhouettes[p] = it->second.silhouette;
            hues[p] = it->second.hue;
          }
          continue;
        }
        std::string why;
        const std::string name = "images/ObjectPic/" + std::to_string(p) + ".png";
        if (eng::DecodedPicture* s = loadPicture(name, path(name), why)) {
          const Looks l = looksOf(s);
          shapes[p] = l.shape;
          silhouettes[p] = l.silhouette;
          hues[p] = l.hue;
          eng::picture::release(s);
        }
      }
      pictures[k.kind] = k.pictures;
      kinds.push_back(std::move(k));
    }
    for (auto& e : lookAlikeFaults(kinds, shapes, path("ObjectData.csv"))) report_.errors.push_back(e);
    for (auto& e : silhouetteFaults(kinds, silhouettes, path("ObjectData.csv"))) report_.errors.push_back(e);
    for (auto& e : colourNameFaults(objectNames(), pictures, hues)) report_.errors.push_back(e);
  }

  // Layout files as docs/layout-files.md describes them: a JSON object with a
  // root node and a timeline of at least 60 frames.
  void checkLayouts() {
    for (const std::string code : lang::codes()) {
      const std::string name = layoutName(code);
      const auto text = texts_.find(name);
      if (text == texts_.end()) continue;  // reported with the named files
      nlohmann::json doc = nlohmann::json::parse(text->second, nullptr, false);
      if (doc.is_discarded() || !doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
        error(name, 1, "not a layout file (JSON with a root node)");
        continue;
      }
      std::set<std::string> found;
      double lastKey = 0;
      // Every field is looked at with its type first: a file of the wrong shape is an error, never an abort.
      std::function<void(const nlohmann::json&, int)> walk = [&](const nlohmann::json& n, int depth) {
        if (!n.is_object() || depth > 64) return;
        std::string nodeName;
        if (n.contains("name") && !n["name"].is_string())
          error(name, 1, "a node name must be a text, not " + n["name"].dump());
        else if (n.contains("name"))
          nodeName = n["name"].get<std::string>();
        if (!nodeName.empty()) found.insert(nodeName);
        for (const char* key : {"image", "normal", "pressed", "disabled", "font"}) {
          if (!n.contains(key)) continue;
          if (!n[key].is_string()) {
            error(name, 1, "node " + nodeName + ": '" + key + "' must be a file name, not " + n[key].dump());
            continue;
          }
          const std::string file = n[key];
          if (file.empty()) continue;
          if (!eng::resources::isSafeName(file))
            error(name, 1, "node " + nodeName + " uses " + file + ", which leaves the pack");
          else if (!exists(file))
            error(name, 1, "node " + nodeName + " uses " + file + ", which is missing");
        }
        if (n.contains("timeline") && n["timeline"].is_object())
          for (const auto& [property, keyList] : n["timeline"].items())
            if (keyList.is_array())
              for (const auto& k : keyList) {
                const bool good = k.is_object() && k.contains("frame") && k["frame"].is_number() &&
                                  k["frame"].get<double>() >= 0 && k["frame"].get<double>() <= kMaxLayoutFrame;
                if (!good)
                  error(name, 1,
                        "node " + nodeName + ": a keyframe of '" + property + "' needs a frame from 0 to 1000000");
                else
                  lastKey = std::max(lastKey, k["frame"].get<double>());
                if (good && !keyValueFits(property, k.contains("value") ? k["value"] : nlohmann::json()))
                  error(name, 1,
                        "node " + nodeName + ": a keyframe of '" + property + "' at frame " +
                            std::to_string(k["frame"].get<long long>()) + " has a value the game refuses: " +
                            eng::files::shortened(k.contains("value") ? k["value"].dump() : "none", 60));
              }
        if (n.contains("children") && n["children"].is_array())
          for (const auto& c : n["children"]) walk(c, depth + 1);
      };
      walk(doc["root"], 0);
      for (const char* need : {"YesBtn", "NoBtn", "info_panel"})
        if (!found.count(need)) error(name, 1, std::string("no node named ") + need);
      double duration = lastKey;
      if (doc.contains("duration")) {
        const auto& d = doc["duration"];
        const bool whole = d.is_number_integer() && d.get<double>() >= 0 && d.get<double>() <= kMaxLayoutFrame;
        if (!whole) error(name, 1, "'duration' needs a whole number of frames from 0 to 1000000, not " + d.dump());
        duration = whole ? d.get<double>() : 0;
      }
      if (duration < 60) error(name, 1, "timeline shorter than 60 frames");
    }
  }

  void checkNamedFiles() {
    std::istringstream list(o_.resourceList);
    std::set<std::string> listed;
    for (const auto& req : content::readRequiredNames(list, counts_)) {
      listed.insert(req.name);
      if (exists(req.name)) {
        ++report_.files;
        named_.push_back(req.name);
        continue;
      }
      report_.errors.push_back(o_.resourceListName + ":" + std::to_string(req.line) + ": " + path(req.name) + " " +
                               absence(req.name) + (req.pattern != req.name ? " (from " + req.pattern + ")" : ""));
    }
    // The pictures, sounds and briefing cards of the obstacle kinds, from the game's table.
    if (!o_.kindFiles) return;
    for (const auto& f : content::obstacleFiles()) {
      if (!listed.insert(f.name).second) continue;
      if (exists(f.name)) {
        ++report_.files;
        named_.push_back(f.name);
        continue;
      }
      const rules::ObstacleKind* k = rules::obstacleKind(f.kind);
      report_.errors.push_back("ObstacleKinds.h:0: kind " + std::to_string(f.kind) + " (" + k->name +
                               "): " + path(f.name) + " " + absence(f.name));
    }
  }

  // A picture from its bytes, by the game's own decoder, refused on its
  // header's word when it claims more pixels than the game takes, before the
  // decoder asks for the memory. The decoder's log line is the checker's own
  // line about the file: it is not echoed.
  static eng::DecodedPicture* decodePicture(const std::string& name, const std::string& bytes, std::string& why) {
    int w = 0, h = 0;
    if (eng::readPictureSize(bytes.substr(0, 64 << 10), w, h) && (long long)w * h > eng::picture::kMaxPixels) {
      why = "its header claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than the game takes";
      return nullptr;
    }
    QuietLog quiet;
    return eng::picture::decode(name, bytes, &why);
  }
  static eng::DecodedPicture* loadPicture(const std::string& name, const std::string& file, std::string& why) {
    std::string bytes;
    if (eng::files::readRegular(file, bytes, kMediaRead) != eng::files::Read::Ok) return nullptr;
    StderrCapture quiet;  // reported with the file's own line by decodeFiles
    return decodePicture(name, bytes, why);
  }

  void decodeFiles() {
    // A caller that holds the decoder open already (the fuzz target, once for
    // all its inputs) keeps it open: open and close nest.
    std::string why;
    if (!eng::soundfile::open(why)) {
      report_.errors.push_back(o_.dir + ":0: cannot open the audio device to try the sounds: " + why);
      return;
    }
    eng::fontface::ready();
    auto ends = [](const std::string& s, const char* e) {
      std::string x = e;
      return s.size() >= x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
    };
    std::vector<std::string> files = named_;
    std::map<std::string, int> objectPictures;  // the object rows' pictures, by name: their looks are kept
    for (const auto& [pic, where] : pictures_) {
      files.push_back("images/ObjectPic/" + std::to_string(pic) + ".png");
      objectPictures.emplace(files.back(), pic);
    }
    std::set<std::string> tried;
    for (const auto& name : files) {
      const std::string p = path(name);
      if (!tried.insert(name).second || !exists(name)) continue;
      // Every file is read whole first, as the game reads it: a device or a
      // huge file is refused before any library sees it.
      std::string bytes, why;
      const eng::files::Read r = eng::files::readRegular(p, bytes, kMediaRead);
      if (r != eng::files::Read::Ok) {
        report_.errors.push_back(p + ":0: cannot be read: " + eng::files::describe(r, p, kMediaRead));
        continue;
      }
      const char* what = nullptr;
      // What the libraries print on standard error goes into the file's own line.
      StderrCapture said;
      if (ends(name, ".png") || ends(name, ".jpg")) {
        eng::DecodedPicture* s = decodePicture(name, bytes, why);
        if (!s) what = "picture";
        if (auto pic = objectPictures.find(name); s && tablesOpen_ && pic != objectPictures.end())
          looks_[pic->second] = looksOf(s);
        eng::picture::release(s);
      } else if (ends(name, ".wav") || ends(name, ".WAV")) {
        if (!eng::soundfile::decodes(eng::soundfile::Kind::Effect, bytes, why)) what = "sound";
      } else if (ends(name, ".mp3")) {
        if (!eng::soundfile::decodes(eng::soundfile::Kind::Music, bytes, why)) what = "music track";
      } else if (name.rfind("fonts/", 0) == 0) {
        // Opened as the game opens it, now that it is known to be a regular file of a sane size.
        QuietLog quiet;
        eng::FontFace* f = eng::fontface::open(p, 30, 0, &why);
        if (!f) what = "font";
        eng::fontface::close(f);
      }
      const std::string libraryText = said.take();
      if (what) {
        report_.errors.push_back(p + ":0: not a " + std::string(what) + " the game can load: " + why +
                                 (libraryText.empty() ? "" : " (" + libraryText + ")"));
      } else if (!libraryText.empty()) {
        report_.notes.push_back(p + ":0: note: the decoder said: " + libraryText);
      }
    }
    eng::soundfile::close();
  }

  const Options& o_;
  const PackTexts& texts_;
  const std::string prefix_;
  Report report_;
  bool tablesOpen_ = false;
  CsvTable stage_, object_, objectEx_, enemy_, layout_;
  std::map<int, std::pair<std::string, int>> pictures_;  // picture id -> first file and line naming it
  std::map<int, std::set<std::string>> objectPictures_;
  std::vector<ObjectNames> names_;
  bool namesMade_ = false;
  std::map<int, Looks> looks_;  // picture id -> its looks, for the pictures that decode
  std::vector<int> pages_;
  modelplayer::Wallet wallet_;
  std::vector<std::vector<int>> finds_;
  std::vector<std::vector<int>> kinds_;
  std::set<int> counts_;
  int closeRun_ = 0;
  std::vector<std::string> named_;
};

}  // namespace

PackTexts readPackTexts(const std::string& dir) {
  std::vector<std::string> names(std::begin(kTableNames), std::end(kTableNames));
  for (const std::string code : lang::codes()) names.push_back(layoutName(code));
  PackTexts texts;
  for (const auto& name : names) {
    // Opened without blocking, a regular file of a bounded size only: a FIFO,
    // a device or a link loop under the name is reported as what it is.
    std::string bytes;
    if (eng::files::readRegular((fs::path(dir) / name).string(), bytes, kTextRead) == eng::files::Read::Ok)
      texts.emplace(name, std::move(bytes));
  }
  return texts;
}

Report checkPack(const Options& options, const PackTexts& texts) {
  return Checker(options, texts).run();
}

Report checkPack(const Options& options) {
  return checkPack(options, readPackTexts(options.dir));
}

}  // namespace contentcheck
