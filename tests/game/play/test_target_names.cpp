// The names of a round's targets, on the plates over the field and in the rows
// of the quest board: the names of one row stand on one baseline whatever
// their letters, an umlaut, a descender or none, and also when a long name is
// set smaller to fit its plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/text/font.h"
#include "engine/utf8.h"
#include "game/play/QuestLayer.h"
#include "game/ui/NameLabel.h"
#include "tests/game/play/test_quest_support.h"

namespace {

using playtest::OverlayTest;
using playtest::StageDef;

// Where the label's glyphs stand, in world space: the bottom of its ink raised
// by how far its lowest letter reaches under the baseline.
float baselineOf(const eng::Label& l) {
  eng::FontFace* f = eng::FontCache::get(l.getFace(), l.getDrawSize());
  int lowest = 0;
  bool any = false;
  for (char32_t cp : eng::utf8::decode(l.getString())) {
    int top = 0, bottom = 0;
    if (cp > U' ' && eng::FontCache::glyphInk(f, uint32_t(cp), top, bottom)) {
      lowest = any ? std::min(lowest, bottom) : bottom;
      any = true;
    }
  }
  return l.getNodeToWorldTransform().apply({0, l.inkBox().minY() - float(lowest)}).y;
}

// Six kinds, named in TW, CN, EN, JP, KO and DE; stage 2 asks for kinds 1 … 3,
// stage 3 for kinds 4 … 6. Each language has names with accents or descenders
// beside plain ones, and a name too long for a plate at its size.
struct Kind {
  const char *tw, *cn, *en, *jp, *ko, *de;
};
const Kind kKinds[] = {
    {"牛", "牛", "Rabbit", "ウサギ", "소", "Kuh"},
    {"油桶", "油桶", "Envelope", "封筒", "기름통", "Ölfass"},
    {"試管", "试管", "Jellyfish", "ぶどう", "바이올린", "Reagenzglas"},
    {"冰淇淋", "冰淇淋", "Ice", "アイス", "아이스크림", "Eis"},
    {"小提琴", "小提琴", "Pig", "バイオリン", "돼지", "Geige"},
    {"很長很長的名字很長很長的名字很長", "很长很长的名字很长很长的名字很长", "Grandfather clock with a pendulum",
     "とてもとても長い名前のアイテムです", "아주아주 긴 이름의 물건이에요 정말", "Weihnachtsbaumschmuckkugel"},
};

class TargetNamesTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    std::vector<std::string> rows, ex;
    for (int id = 1; id <= 6; ++id) {
      const Kind& k = kKinds[id - 1];
      const std::string n = std::to_string(id);
      rows.push_back(n + "," + k.tw + "," + k.cn + "," + k.en + ",1" + n + "01");
      ex.push_back(n + "," + k.jp + "," + k.ko + "," + k.de);
    }
    writeObjectRows(rows, ex);
    writeStages({{2, {1, {{1, 1}, {2, 1}, {3, 1}}}}, {3, {1, {{4, 1}, {5, 1}, {6, 1}}}}});
  }
  QuestLayer* board() { return findChild<QuestLayer>(gs()); }
};

TEST_F(TargetNamesTest, NamesOfOneRowShareABaselineInEveryLanguage) {
  for (const char* code : {"TW", "CN", "EN", "JP", "KO", "DE"}) {
    for (int stage : {2, 3}) {
      const std::string what = std::string(code) + " stage " + std::to_string(stage);
      SCOPED_TRACE(what);
      gd().setLanguage(code);
      startStage(stage, false);
      ASSERT_TRUE(runUntilState(GameScene::kEnemyDes));
      frames(30);  // past the board's pop
      // The board: three rows 66 apart.
      std::vector<float> rows;
      for (int i = 0; i < 3; ++i) {
        auto* name = playtest::named<ui::NameLabel>(board(), "nameLabel" + std::to_string(i));
        ASSERT_NE(name, nullptr);
        ASSERT_TRUE(name->isShown());
        rows.push_back(baselineOf(*name) + 66.0f * float(i));
      }
      for (int i = 1; i < 3; ++i) EXPECT_NEAR(rows[size_t(i)], rows[0], 0.5f) << "board row " << i;
      // The plates: two beside each other, the third 42 under the first.
      untilBoardGone();
      std::vector<float> plates;
      for (int t = 0; t < 3; ++t) {
        ui::NameLabel* name = gs()->getTargetNameLabel(t);
        ASSERT_TRUE(name->isShown());
        plates.push_back(baselineOf(*name) + 42.0f * float(t / 2));
      }
      for (int t = 1; t < 3; ++t) EXPECT_NEAR(plates[size_t(t)], plates[0], 0.5f) << "plate " << t;
      if (stage == 3) {
        // The long name was set smaller, and stands on the line all the same.
        EXPECT_LT(gs()->getTargetNameLabel(2)->getDrawSize(), gs()->getTargetNameLabel(2)->getFontSize());
      }
    }
  }
}

}  // namespace
