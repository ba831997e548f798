// The boxes the content checker measures the game's texts in
// (content/texts/boxes.tsv) are the boxes the screens really set them in: every
// screen and dialog is built on the default pack in the six languages, and each
// label that shows a text of a table must have that table's box, size and font,
// and each row must be the box of a label that shows its texts.
//
// Not built here: the rows of the form alert (the texts of the free coins'
// rewards), which the system's alert box shows, not a label.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/director.h"
#include "engine/label.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/data/SkillTables.h"
#include "game/menus/SettingLayer.h"
#include "game/menus/StageScene.h"
#include "game/menus/StartScene.h"
#include "game/menus/ZoneScene.h"
#include "game/play/EnemyDesLayer.h"
#include "game/play/FailLayer.h"
#include "game/play/FinishLayer.h"
#include "game/play/GameScene.h"
#include "game/play/PauseLayer.h"
#include "game/play/PlayStart.h"
#include "game/play/ResultLayer.h"
#include "game/play/TrainingLayer.h"
#include "game/store/FreeCoinLayer.h"
#include "game/store/RateLayer.h"
#include "game/store/ShopLayer.h"
#include "game/store/SkillUpLayer.h"
#include "game/store/UpdateLayer.h"
#include "game/ui/MsgLayer.h"
#include "game/ui/NotKeptNotice.h"
#include "game/ui/OpenElsewhereNotice.h"
#include "game/ui/PhoneOnly.h"
#include "tests/game/menus/menu_fixture.h"
#include "tools/check/text_fit.h"

namespace {

namespace fs = std::filesystem;
using contentcheck::TextBox;
const fs::path kSource = SILKHAND_SOURCE_DIR;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A label shown on a screen, in design units (its box, line and size times the
// scale it is drawn at).
struct Shown {
  std::string screen, code, text;
  float width = 0, height = 0, maxWidth = 0, size = 0;
  std::string font;  // the font file asked for, "" for the system font
};

void collect(const eng::Node& n, const std::string& screen, const std::string& code, std::vector<Shown>& out) {
  if (auto* l = dynamic_cast<const eng::Label*>(&n); l && l->isShown() && !l->getString().empty()) {
    const eng::Affine t = l->getNodeToWorldTransform();
    const float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
    out.push_back({screen, code, l->getString(), l->getDimensions().width * sx, l->getDimensions().height * sy,
                   l->getMaxWidth() * sx, float(l->getFontSize()) * sy, l->getRequestedFont()});
  }
  for (const auto& c : n.getChildren()) collect(*c, screen, code, out);
}

// Whether a table's text is the label's: the same, or the same around the
// number or name filled in at run time (a price, "%s").
bool showsText(const std::string& table, const std::string& label) {
  for (const std::string hole : {"88888", "%s"}) {
    const size_t at = table.find(hole);
    if (at == std::string::npos) continue;
    const std::string before = table.substr(0, at), after = table.substr(at + hole.size());
    if (label.size() <= before.size() + after.size() || !label.starts_with(before) || !label.ends_with(after))
      return false;
    const std::string filled = label.substr(before.size(), label.size() - before.size() - after.size());
    return hole != "88888" || filled.find_first_not_of("0123456789") == std::string::npos;
  }
  return table == label;
}

std::string fontOf(const TextBox& row, const std::string& code) {
  std::istringstream entries(row.fonts);
  for (std::string e; std::getline(entries, e, ',');)
    if (e.starts_with(code + "=")) return e.substr(code.size() + 1);
  return "";
}

bool near(float a, float b) {
  return std::fabs(a - b) < 0.5f;
}

// The row's box is the label's: a box of the row's size, or (height 0) one line
// no wider than the row's width; the size and the font alike.
bool sameBox(const TextBox& row, const Shown& s) {
  const bool box = row.height > 0 ? near(s.width, row.width) && near(s.height, row.height)
                                  : near(s.width, 0) && near(s.height, 0) && near(s.maxWidth, row.width);
  return box && near(s.size, float(row.size)) && s.font == fontOf(row, s.code);
}

std::string describe(const Shown& s) {
  std::ostringstream o;
  if (s.height > 0)
    o << s.width << " x " << s.height << " box";
  else
    o << "line of " << (s.maxWidth > 0 ? std::to_string(int(std::lround(s.maxWidth))) : std::string("any width"));
  o << " at " << s.size << " in " << (s.font.empty() ? "the system font" : s.font);
  return o.str();
}

// Faults of the rows against the labels shown: "boxes.tsv:LINE: ..." for a row
// that no label shows its texts in, "SCREEN CODE: ..." for a label whose box no
// row of its table gives.
std::vector<std::string> boxFaults(const std::string& boxesTsv, const std::vector<Shown>& shown) {
  std::vector<std::string> faults;
  const auto rows = contentcheck::readBoxes(boxesTsv, "boxes.tsv", faults);
  std::map<std::pair<std::string, std::string>, std::vector<const TextBox*>> tables;
  for (const auto& r : rows)
    if (r.form != "alert") tables[{r.file, r.table}].push_back(&r);
  for (const auto& [key, group] : tables) {
    std::string fault;
    std::vector<contentcheck::MissingText> missing;
    const auto texts = contentcheck::textsOf(*group.front(), readAll(kSource / key.first), fault, missing);
    if (!fault.empty()) faults.push_back(key.first + ": " + fault);
    for (const auto& m : missing) faults.push_back(key.first + ":" + std::to_string(m.line) + ": " + m.what);
    std::vector<bool> used(group.size(), false);
    for (const Shown& s : shown) {
      bool ours = false;
      for (const auto& t : texts) ours = ours || (t.language == s.code && !t.text.empty() && showsText(t.text, s.text));
      if (!ours) continue;
      bool found = false;
      for (size_t i = 0; i < group.size(); ++i)
        if (sameBox(*group[i], s)) found = used[i] = true;
      if (!found)
        faults.push_back(s.screen + " " + s.code + ": \"" + s.text + "\" of " + key.first + " " + key.second +
                         " is set in a " + describe(s) + ", which no row of the table gives");
    }
    for (size_t i = 0; i < group.size(); ++i)
      if (!used[i])
        faults.push_back("boxes.tsv:" + std::to_string(group[i]->line) + ": " + key.first + " " + key.second +
                         ": no label shows its texts in its box");
  }
  return faults;
}

class TextBoxesTest : public menutest::MenuTest {
 protected:
  // Runs the scene until the pop-ins end and keeps its labels.
  void keep(const std::string& screen) {
    frames(70);
    collect(*eng::Director::get().getRunningScene(), screen, gd().language(), shown_);
  }
  eng::Scene* blank() {
    eng::Director::get().replaceScene(eng::Scene::create().get());
    frames(1);
    return eng::Director::get().getRunningScene();
  }
  void dialog(const std::string& screen, eng::Ref<eng::Node> node) {
    ASSERT_TRUE(node) << screen;
    node->setVisible(true);
    blank()->addChild(node.get(), 4);
    keep(screen);
  }
  // Every screen and dialog that shows a text of a table, in the language of the game.
  void buildEveryScreen() {
    gd().setCurZone(1);
    gd().setCurStage(101);  // the zone notice follows the last stage of zone 1
    eng::Director::get().replaceScene(StartScene::createScene(gd()).get());
    frames(1);
    eng::Director::get().getRunningScene()->addChild(SettingLayer::createLayer(gd(), nullptr).get(), 10);
    keep("settings");

    auto panel = SkillUpLayer::createLayer(gd());
    blank()->addChild(panel.get(), 4);
    for (int n = skills::kCharacters; n >= 1; --n) {  // the first one last: it is the player's
      gd().setUserChar(n);
      panel->menuOnBtnChar();
      keep("character-" + std::to_string(n));
    }
    panel->menuOnBtnSkill();
    keep("skills");
    panel->menuOnBtnBuySkill(0);
    keep("skill-confirm");
    gd().setUserTeamer(3, 1);  // owned, not in use: its button says so
    panel->menuOnBtnTeam();
    keep("team");
    panel->menuOnBtnBuyChar(1);
    keep("character-confirm");

    auto tutorial = TrainingLayer::createLayer(gd(), TrainingLayer::kFromTitle);
    blank()->addChild(tutorial.get(), 4);
    for (int step = 1; step <= 7; ++step) {
      keep("tutorial-" + std::to_string(step));
      tutorial->menuOnBtnNextStep();
    }

    auto result = ResultLayer::createLayer(gd(), nullptr);
    result->setMyVisible();
    dialog("result", result);
    auto pause = PauseLayer::createLayer(gd(), nullptr);
    pause->setMyVisible();
    dialog("pause", pause);
    auto zoneDone = FinishLayer::createLayer(gd());
    zoneDone->setMyVisible();
    dialog("zone-done", zoneDone);
    auto fail = FailLayer::createLayer(gd(), nullptr);
    dialog("fail", fail);
    fail->menuOnBtnAdd30Sec();
    keep("fail-confirm");
    dialog("free-coins", FreeCoinLayer::createLayer(gd()));
    dialog("rate", RateLayer::createLayer(gd()));
    dialog("update", UpdateLayer::createLayer(gd()));
    dialog("not-kept", ui::NotKeptNotice::create(gd()));
    dialog("open-elsewhere", ui::OpenElsewhereNotice::create(gd(), [](eng::Node*) {}));
    MsgLayer::showNotEnoughCoins(gd(), blank(), 4);
    keep("not-enough-coins");
    showStageUnavailable(gd(), blank());
    keep("stage-unavailable");
    for (int stage = 1; stage <= 900; ++stage)
      if (EnemyDesLayer::introducesObstacle(stage))
        dialog("briefing-" + std::to_string(stage), EnemyDesLayer::createLayer(gd(), stage));
    for (int s = 0; s <= static_cast<int>(ui::PhoneService::Pack); ++s) {
      // The desktop's host serves none of the phone's services: the button says what it would do.
      ui::callOrTell(gd(), "phoneOnly", ui::PhoneService(s), blank(), 4, "Silkhand");
      keep("on-phone-" + std::to_string(s));
    }
  }
  std::vector<Shown> shown_;
};

TEST_F(TextBoxesTest, EveryRowIsTheBoxItsScreenSetsItsTextsIn) {
  gd().setUserCoinDiff(1234567);  // every purchase asks first
  for (const char* code : lang::codes()) {
    SCOPED_TRACE(code);
    gd().setLanguage(code);
    buildEveryScreen();
  }
  const std::string boxes = readAll(kSource / "content/texts/boxes.tsv");
  for (const auto& f : boxFaults(boxes, shown_)) ADD_FAILURE() << f;

  // A row that states another box, size or font than its screen's is found, at its line and at the screen's label.
  struct Planted {
    const char* row;
    const char* wrong;
    const char* screen;  // where its text is shown
    bool unused;         // no label at all is set in the wrong row's box
  };
  const Planted planted[] = {
      {"game/ui/MsgLayer.cpp\tkNotEnoughCoins\tsix\t500\t140\t32\tsystem",
       "game/ui/MsgLayer.cpp\tkNotEnoughCoins\tsix\t520\t140\t32\tsystem", "not-enough-coins KO", true},
      {"game/store/RateLayer.cpp\tkRateText\tsix\t500\t200\t30\tsystem",
       "game/store/RateLayer.cpp\tkRateText\tsix\t500\t200\t28\tsystem", "rate DE", true},
      {"game/store/FreeCoinLayer.cpp\tkLikeLabel\tsix\t180\t0\t30\tsystem",
       "game/store/FreeCoinLayer.cpp\tkLikeLabel\tsix\t180\t60\t30\tsystem", "free-coins JP", true},
      // The other languages' labels are in the system font: the row is some label's box all the same.
      {"game/play/FinishLayer.cpp\tkMessage\tsix\t540\t140\t40\tEN=fonts/ARLRDBD_0.TTF",
       "game/play/FinishLayer.cpp\tkMessage\tsix\t540\t140\t40\tsystem", "zone-done EN", false},
      // One of two rows of a text shown in two boxes.
      {"content/texts/skills.tsv\tcharacter.effect\tsix\t660\t200\t35\tsystem",
       "content/texts/skills.tsv\tcharacter.effect\tsix\t600\t200\t35\tsystem", "character-3 TW", true},
  };
  for (const auto& p : planted) {
    SCOPED_TRACE(p.wrong);
    std::string wrong = boxes;
    const size_t at = wrong.find(p.row);
    ASSERT_NE(at, std::string::npos);
    wrong.replace(at, std::string(p.row).size(), p.wrong);
    const int line = 1 + int(std::count(wrong.begin(), wrong.begin() + std::ptrdiff_t(at), '\n'));
    const auto faults = boxFaults(wrong, shown_);
    bool atRow = false, atLabel = false;
    for (const auto& f : faults) {
      atRow = atRow || f.starts_with("boxes.tsv:" + std::to_string(line) + ": ");
      atLabel = atLabel || f.starts_with(std::string(p.screen) + ": ");
    }
    EXPECT_EQ(atRow, p.unused) << ::testing::PrintToString(faults);
    EXPECT_TRUE(atLabel) << ::testing::PrintToString(faults);
  }
}

// The texts made at run time at their longest, in every language: the largest
// balance on every coin label, the dearest price and the widest step of every
// level on the skill cards, every character's price, a long price of the host's
// store on every pack, and the biggest pack and the longest title filled into
// their messages. Each fits its room whole at no less than the 20 a phone shows
// readably.
TEST_F(TextBoxesTest, TextsMadeAtRunTimeFitTheirRoomAtTheirLongest) {
  gd().setUserCoinDiff(INT_MAX);
  ASSERT_EQ(gd().getUserCoin(), INT_MAX);  // the most a balance holds
  for (const auto& p : {"buy300Coins", "buy945Coins", "buy1725Coins", "buy3750Coins", "buy12150Coins", "buy40500Coins"})
    host_->setPrice(p, "NT$3,290.00");  // as long as a store writes a price
  std::vector<std::string> faults;
  int measured = 0;
  auto measure = [&](const std::string& screen) {
    frames(70);
    std::function<void(const eng::Node&)> walk = [&](const eng::Node& n) {
      const std::string& name = n.getName();
      auto* l = dynamic_cast<const eng::Label*>(&n);
      const bool runTime = name == "coinLabel" || name.starts_with("price") || name.starts_with("skillPrice") ||
                           name.starts_with("skillStep") || name.starts_with("charPrice") ||
                           (screen.starts_with("message") && name == "textLabel");
      if (l && runTime && l->isShown() && !l->getString().empty()) {
        ++measured;
        if (!l->fitsWhole() || l->getDrawSize() < contentcheck::kLeastLetterSize)
          faults.push_back(screen + " " + gd().language() + ": " + name + " \"" + l->getString() + "\" fits only at " +
                           std::to_string(l->getDrawSize()) + (l->fitsWhole() ? "" : ", not whole"));
      }
      for (const auto& c : n.getChildren()) walk(*c);
    };
    walk(*eng::Director::get().getRunningScene());
  };
  for (const char* code : lang::codes()) {
    gd().setLanguage(code);
    gd().setCurZone(1);
    gd().setCurStage(12);
    eng::Director::get().replaceScene(ZoneScene::createScene(gd()).get());
    measure("zones");
    eng::Director::get().replaceScene(StageScene::createScene(gd()).get());
    measure("stages");
    eng::Director::get().replaceScene(GameScene::createScene(gd()).get());
    frames(400);  // past the board: the field and its coin label
    measure("play");

    auto panel = SkillUpLayer::createLayer(gd());
    blank()->addChild(panel.get(), 4);
    for (int level = 0; level < skills::kMaxLevel; ++level) {
      for (int k = 1; k <= skills::kSkills; ++k) gd().setUserSkillLvDiff(k, level - gd().getUserSkillLv(k));
      panel->menuOnBtnSkill();
      measure("skills-" + std::to_string(level));
    }
    panel->menuOnBtnTeam();
    measure("team");

    auto shop = ShopLayer::createLayer(gd());
    blank()->addChild(shop.get(), 4);
    measure("shop");
    shop->menuAdd40500Coin();
    measure("message-pack");
    auto freeCoins = FreeCoinLayer::createLayer(gd());
    blank()->addChild(freeCoins.get(), 4);
    for (int i = 0; i < 4; ++i) {
      freeCoins->menuOnBtnDownload(i);
      measure("message-download-" + std::to_string(i));
    }
  }
  for (const auto& f : faults) ADD_FAILURE() << f;
  // 3 coin labels, 7 levels of 8 steps and prices and 8 prices, 6 packs and 5 messages, in six languages.
  EXPECT_GE(measured, 6 * (3 + 7 * 16 + 7 + 6 + 5)) << "labels measured";
}

}  // namespace
