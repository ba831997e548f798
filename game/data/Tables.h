// What the columns of the five stage, object and obstacle tables mean, as named
// accessors over the readers that a screen owns. Stages are global stage
// numbers (stage 1 is row 0), objects are object ids (id 1 is row 0), so no
// caller computes a row or column number itself. Empty or missing fields read as 0.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/data/HCSVFile.h"
#include "game/data/PlayRules.h"

namespace tables {

inline constexpr const char* kStageDataFile = "StageData.csv";
inline constexpr const char* kObjectDataFile = "ObjectData.csv";
inline constexpr const char* kObjectDataExFile = "ObjectDataEx.csv";
inline constexpr const char* kEnemyDataFile = "EnemyData.csv";
inline constexpr const char* kEnemyLocationDataFile = "EnemyLocationData.csv";

// The sizes of the field and the rows, from the play rules.
inline constexpr int kRounds = rules::kRounds;
inline constexpr int kTargetsPerRound = rules::kTargetsPerRound;
inline constexpr int kSlotsPerPage = rules::kSlotsPerPage;
inline constexpr int kGridRows = rules::kGridRows;
inline constexpr int kGridCols = rules::kGridCols;

// Object ids reserved for the prizes; their picture columns are never used.
inline constexpr int kCoinStackId = rules::kCoinStackId;
inline constexpr int kHourglassId = rules::kHourglassId;
const std::vector<std::string>& coinStackPictures();  // "27400" … "27403"
const std::vector<std::string>& hourglassPictures();  // "27501" … "27503"

// "images/ObjectPic/" + picture id + ".png".
std::string objectPicturePath(const std::string& pictureId);

// Zone 1 … 9 of a global stage number.
inline int zoneOfStage(int stage) {
  return (stage - 1) / rules::kStagesPerZone + 1;
}
// First and last stage of a zone.
inline int firstStageOfZone(int zone) {
  return (zone - 1) * rules::kStagesPerZone + 1;
}
inline int lastStageOfZone(int zone) {
  return zone * rules::kStagesPerZone;
}

// "StageData.csv": pages and quest of each stage.
class StageTable {
 public:
  explicit StageTable(const HCSVFile& file) : f_(file) {}
  // Columns of round 1 … 8, target 0 … 2.
  static int targetIdColumn(int round, int target) { return 6 * (round - 1) + 2 * target + 1; }
  static int targetCountColumn(int round, int target) { return 6 * (round - 1) + 2 * target + 2; }

  int pages(int stage) const;
  // Object id of the target (0 = none in this place); 0 outside round 1 … 8 and target 0 … 2.
  int targetId(int stage, int round, int target) const;
  // How many of it must be found; 0 outside the ranges.
  int targetCount(int stage, int round, int target) const;
  // A target that counts: a non-zero id with a count above 0.
  bool isTarget(int stage, int round, int target) const {
    return targetId(stage, round, target) != 0 && targetCount(stage, round, target) > 0;
  }
  // Whether the round is played: 1 … 8 and its first target id is not 0.
  bool hasRound(int stage, int round) const;
  // The number of count columns above 0 of the whole stage (the done-of-total total).
  int targetTotal(int stage) const;

 private:
  int field(int stage, int column) const;
  const HCSVFile& f_;
};

// "ObjectData.csv" and "ObjectDataEx.csv": names and pictures of each object kind.
class ObjectTable {
 public:
  ObjectTable(const HCSVFile& objectData, const HCSVFile& objectDataEx) : data_(objectData), ex_(objectDataEx) {}
  // Object ids 1 … objectCount() exist; random objects are drawn from them.
  int objectCount() const { return data_.getRows(); }
  // Name in the language; empty for any code without a name column.
  const std::string& objectName(int objectId, const std::string& code) const;
  // Picture ids of the object's variants, in column order.
  std::vector<std::string> pictureIds(int objectId) const;
  int pictureCount(int objectId) const;
  // Variant 0 … pictureCount − 1; empty outside.
  const std::string& pictureId(int objectId, int variant) const;
  // Whether the picture is one of the object's variants.
  bool hasPicture(int objectId, const std::string& pictureId) const;

  static constexpr int kFirstPictureColumn = 4;

 private:
  const HCSVFile& data_;
  const HCSVFile& ex_;
};

// "EnemyData.csv": the obstacles of each stage.
class EnemyTable {
 public:
  explicit EnemyTable(const HCSVFile& file) : f_(file) {}
  bool hasObstacles(int stage) const;
  // Pages, counted from the first, that take obstacles from the layout.
  int layoutPages(int stage) const;
  // Layout number in "EnemyLocationData.csv"; 0 or less means none.
  int layout(int stage) const;
  // Obstacle kind of the roaming figure; 0 = none (above 0 also darkens the background).
  int roamingKind(int stage) const;
  // The delay field, and the seconds after play starts at which the figure appears (delay + 4).
  int roamingDelay(int stage) const;
  int roamingStartSeconds(int stage) const;

 private:
  int field(int stage, int column) const;
  const HCSVFile& f_;
};

// "EnemyLocationData.csv": blocks of 8 lines (a label line, then grid rows 0 … 6) per layout.
class EnemyLocationTable {
 public:
  explicit EnemyLocationTable(const HCSVFile& file) : f_(file) {}
  static int gridRowLine(int layout, int gridRow) { return 8 * (layout - 1) + 1 + gridRow; }
  // Slot 0 … 41 of a page for grid row 0 … 6 and column 0 … 5.
  static int slotOf(int gridRow, int gridCol) { return kGridCols * gridRow + gridCol; }
  // Obstacle kind over that slot of page 0, 1, …; 0 for none or out of range.
  int obstacleAt(int layout, int page, int gridRow, int gridCol) const;
  // The kinds of the 42 slots of one page, in slot order.
  std::array<int, kSlotsPerPage> pageCells(int layout, int page) const;

 private:
  const HCSVFile& f_;
};

}  // namespace tables
