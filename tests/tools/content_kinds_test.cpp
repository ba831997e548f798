// A kind planted in the obstacle table goes through the pack tools as the
// game's own kinds do: the generator brings it on its debut stage (with the
// briefing's three on that stage, or as the boss stage's newest figure), the
// model player beats the stages it is on, the checker wants a briefed kind's
// card in the pack and accepts the tables, which it refuses once the kind is
// gone from the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/ObstacleKinds.h"
#include "tools/check/checker.h"
#include "tools/common/resource_list.h"
#include "tools/common/stage_rules.h"
#include "tools/contentgen/tables.h"

namespace {

namespace fs = std::filesystem;
using G = rules::ObstacleGroup;

// A glass pane briefed on stage 12, a mime that first comes on the boss stage 140.
std::vector<rules::ObstacleKind> planted() {
  return {
      {.kind = 60,
       .name = "glass pane",
       .group = G::plate,
       .hitPoints = 2,
       .loweredBy = 0,
       .debut = 12,
       .briefed = true,
       .picture = "images/Enemy/Glass1.png",
       .hitSound = "sound/HitIron.wav",
       .breakSound = "sound/IronBroken.wav",
       .broken = {"Glass", 2, 3},
       .art = "iron"},
      {.kind = 63,
       .name = "mime",
       .group = G::walker,
       .hitPoints = 30,
       .debut = 140,
       .walk = rules::Walk::paces,
       .bar = rules::Bar::high,
       .picture = "images/Enemy/mime1.png",
       .hitSound = "sound/HitMovingEnemy.wav",
       .breakSound = "sound/HitMovingEnemy.WAV",
       .normal = {"mime", 1, 2},
       .hit = {"mime_hit", 1, 1},
       .art = "police"},
  };
}

// The first stage that has the kind on its field or as its roaming figure, and how many of it on that stage.
std::pair<int, int> firstStageWith(const std::vector<contentgen::Stage>& stages, int kind) {
  for (const auto& st : stages) {
    int n = st.roamingKind == kind;
    for (const auto& page : st.grid) n += int(std::count(page.begin(), page.end(), kind));
    if (n) return {st.number, n};
  }
  return {0, 0};
}

// The checker's faults in the folder.
std::vector<std::string> packFaults(const fs::path& dir) {
  contentcheck::Options o;
  o.dir = dir.string();
  o.decode = false;
  return contentcheck::checkPack(o, contentcheck::readPackTexts(o.dir)).errors;
}
// Those in the stage and obstacle tables.
std::vector<std::string> tableFaults(const fs::path& dir) {
  const std::string prefix = (dir / "").string();
  std::vector<std::string> out;
  for (const auto& e : packFaults(dir))
    for (const char* table : {"EnemyData.csv:", "EnemyLocationData.csv:", "StageData.csv:"})
      if (e.rfind(prefix + table, 0) == 0) out.push_back(e);
  return out;
}

}  // namespace

TEST(PlantedObstacleKind, TheGeneratorBringsItOnItsDebutAndTheCheckerAcceptsItOnlyWhileItIsInTheTable) {
  const fs::path dir = fs::path(SILKHAND_BINARY_DIR) / "planted-kind-pack";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto objects = contentgen::placeholderObjectKinds(173);
  {
    rules::PlantedKinds plant(planted());
    EXPECT_EQ(content::obstacleKindRanges(), "1..21, 30..43, 60, 63");
    const auto intros = content::introductions();
    ASSERT_EQ(intros.size(), 7u);
    EXPECT_EQ(intros[1].stage, 12) << "the briefings in the order of their stages";
    EXPECT_EQ(intros[1].kind, 60);
    EXPECT_TRUE(content::isBriefingStage(12));

    const auto stages = contentgen::designStages(objects);
    ASSERT_EQ(stages.size(), size_t(content::kStages));
    const auto [glassFirst, glassCount] = firstStageWith(stages, 60);
    EXPECT_EQ(glassFirst, 12);
    EXPECT_GE(glassCount, 3) << "the briefed plate: three on its stage, and any the field draws";
    EXPECT_EQ(firstStageWith(stages, 63), std::make_pair(140, 1)) << "the boss stage's newest figure";
    EXPECT_EQ(stages[139].roamingKind, 63);
    std::string error;
    ASSERT_TRUE(contentgen::writeTables(dir.string(), stages, objects, error)) << error;
    for (const auto& f : tableFaults(dir)) ADD_FAILURE() << f;
    // Its briefing's card is one of the kinds' files, the painter's and the
    // checker's, and a pack without it is told which kind wants it.
    const auto files = content::obstacleFiles();
    EXPECT_TRUE(std::any_of(files.begin(), files.end(),
                            [](const auto& f) { return f.kind == 60 && f.name == "images/EnemyDes/12.png"; }));
    const auto missing = packFaults(dir);
    EXPECT_TRUE(std::any_of(missing.begin(), missing.end(), [](const auto& f) {
      return f.rfind("ObstacleKinds.h:0: kind 60 (glass pane): ", 0) == 0 &&
             f.find("images/EnemyDes/12.png") != std::string::npos;
    })) << missing.size();
  }
  // The same tables without the rows: the checker names the kinds it does not know.
  const auto faults = tableFaults(dir);
  auto says = [&](const std::string& what) {
    return std::any_of(faults.begin(), faults.end(), [&](const auto& f) { return f.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(says("60 is not an obstacle kind (1..21, 30..43)")) << faults.size();
  EXPECT_TRUE(says("roaming figure 63 is not an obstacle kind")) << faults.size();
  fs::remove_all(dir);
}
