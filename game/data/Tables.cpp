/*
 * Turns stage numbers, object ids and layout positions into cells of the CSV readers, and the
 * cells' text into numbers, names and picture ids. The table classes hold only references, so the
 * readers must outlive them. Nothing is cached: each query reads its cell again. Range checks come
 * before the column arithmetic where a wrong index would land on a neighbour's valid cell.
 */
#include "game/data/Tables.h"

#include <climits>

#include "game/data/Convert.h"
#include "game/data/Language.h"

namespace tables {
namespace {
// Row of a 1-based stage number or object id; -1 (no row) for anything below 1.
int rowOf(int n) {
  return n >= 1 ? n - 1 : -1;
}
}  // namespace

const std::vector<std::string>& coinStackPictures() {
  static const std::vector<std::string> v = {"27400", "27401", "27402", "27403"};
  return v;
}

const std::vector<std::string>& hourglassPictures() {
  static const std::vector<std::string> v = {"27501", "27502", "27503"};
  return v;
}

std::string objectPicturePath(const std::string& pictureId) {
  return "images/ObjectPic/" + pictureId + ".png";
}

int StageTable::field(int stage, int column) const {
  return convertFromString<int>(f_.getData(rowOf(stage), column));
}

int StageTable::pages(int stage) const {
  return field(stage, 0);
}

int StageTable::targetId(int stage, int round, int target) const {
  // Target 3 of round 1 would compute column 6 * 0 + 2 * 3 + 1 = 7, which belongs to target 0 of
  // round 2, so the ranges are checked first.
  if (round < 1 || round > kRounds || target < 0 || target >= kTargetsPerRound) return 0;
  return field(stage, targetIdColumn(round, target));
}

int StageTable::targetCount(int stage, int round, int target) const {
  if (round < 1 || round > kRounds || target < 0 || target >= kTargetsPerRound) return 0;
  return field(stage, targetCountColumn(round, target));
}

bool StageTable::hasRound(int stage, int round) const {
  return round >= 1 && round <= kRounds && targetId(stage, round, 0) != 0;
}

// Counts targets, not objects: a target that asks for 5 pieces adds 1. Only the count column is
// looked at, not the id.
int StageTable::targetTotal(int stage) const {
  int total = 0;
  for (int r = 1; r <= kRounds; ++r)
    for (int t = 0; t < kTargetsPerRound; ++t)
      if (targetCount(stage, r, t) > 0) ++total;
  return total;
}

const std::string& ObjectTable::objectName(int objectId, const std::string& code) const {
  // The function returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string empty;
  const lang::Language* language = lang::find(code);
  if (!language) return empty;
  const HCSVFile& table = language->objectNames.table == lang::NameTable::ObjectData ? data_ : ex_;
  return table.getData(rowOf(objectId), language->objectNames.column);
}

int ObjectTable::pictureCount(int objectId) const {
  // Pictures fill the row from column 4 to its end: a row of 7 columns has 3 variants. A row
  // shorter than that start would give a negative number, hence the clamp to 0.
  int n = data_.getColsFromRow(rowOf(objectId)) - kFirstPictureColumn;
  return n > 0 ? n : 0;
}

const std::string& ObjectTable::pictureId(int objectId, int variant) const {
  static const std::string empty;
  // A negative variant would otherwise read one of the columns in front of the pictures.
  if (variant < 0 || variant >= pictureCount(objectId)) return empty;
  return data_.getData(rowOf(objectId), kFirstPictureColumn + variant);
}

std::vector<std::string> ObjectTable::pictureIds(int objectId) const {
  std::vector<std::string> out;
  int n = pictureCount(objectId);
  for (int v = 0; v < n; ++v) out.push_back(pictureId(objectId, v));
  return out;
}

// Compares the ids as text, variant by variant; an object without pictures gives false.
bool ObjectTable::hasPicture(int objectId, const std::string& picture) const {
  int n = pictureCount(objectId);
  for (int v = 0; v < n; ++v)
    if (pictureId(objectId, v) == picture) return true;
  return false;
}

int EnemyTable::field(int stage, int column) const {
  return convertFromString<int>(f_.getData(rowOf(stage), column));
}

bool EnemyTable::hasObstacles(int stage) const {
  return field(stage, 0) != 0;
}
int EnemyTable::layoutPages(int stage) const {
  return field(stage, 1);
}
int EnemyTable::layout(int stage) const {
  return field(stage, 2);
}
int EnemyTable::roamingKind(int stage) const {
  return field(stage, 3);
}
int EnemyTable::roamingDelay(int stage) const {
  return field(stage, 4);
}

int EnemyTable::roamingStartSeconds(int stage) const {
  int d = roamingDelay(stage);
  // Stops at INT_MAX, since adding 4 to a larger delay would overflow a signed int.
  return d > INT_MAX - 4 ? INT_MAX : d + 4;
}

int EnemyLocationTable::obstacleAt(int layout, int page, int gridRow, int gridCol) const {
  // Column 6 of page 0 would read column 0 of page 1, so the grid position is checked before it is
  // flattened.
  if (layout < 1 || page < 0 || gridRow < 0 || gridRow >= kGridRows || gridCol < 0 || gridCol >= kGridCols) return 0;
  // Guards against layout or page numbers so large that the line or column would overflow.
  if (layout > (INT_MAX - 16) / 8 || page > (INT_MAX - kGridCols) / kGridCols) return 0;
  return convertFromString<int>(f_.getData(gridRowLine(layout, gridRow), kGridCols * page + gridCol));
}

// An invalid layout or page still gives a full array, all 0, because obstacleAt() answers 0 for
// each cell.
std::array<int, kSlotsPerPage> EnemyLocationTable::pageCells(int layout, int page) const {
  std::array<int, kSlotsPerPage> cells{};
  for (int g = 0; g < kGridRows; ++g)
    for (int k = 0; k < kGridCols; ++k) cells[static_cast<size_t>(slotOf(g, k))] = obstacleAt(layout, page, g, k);
  return cells;
}

}  // namespace tables
