// A seventh language planted after the table's rows, seen through the tools and
// the game: the missing-text check names every text table that has no text for
// it, the generator writes its object names to the column its row names, and
// the game picks it for its device language, steps to it with the settings
// arrows, keeps it, and shows its lettered pictures and its object names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/app/AppDelegate.h"
#include "game/data/GameData.h"
#include "game/data/HCSVFile.h"
#include "game/data/Language.h"
#include "game/data/Tables.h"
#include "game/menus/SettingLayer.h"
#include "game/menus/StartScene.h"
#include "game/ui/NameLabel.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/game/play/play_fixture.h"
#include "tools/check/text_fit.h"
#include "tools/contentgen/tables.h"

namespace {

namespace fs = std::filesystem;
const fs::path kSource = SILKHAND_SOURCE_DIR;

// French, in the column after the three names of ObjectDataEx.csv.
constexpr lang::Language kFrench = {.code = "FR",
                                    .objectNames = lang::inObjectDataEx(4),
                                    .hanForms = eng::HanForms::Japanese,
                                    .deviceLanguages = {"fr", "fra", "fre"},
                                    .tutorialBanner = "pic_step0_fr.png",
                                    .tutorialTarget = "pic_step1_fr.png",
                                    .digitGroupMark = " ",
                                    .unitSpace = lang::UnitSpace::Always,
                                    .spacedWords = true};

// The row planted for the test's life.
class PlantedLanguage {
 public:
  PlantedLanguage() { lang::languagesOfRun().push_back(kFrench); }
  ~PlantedLanguage() { lang::languagesOfRun().pop_back(); }
};

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(PlantedLanguageTools, TheMissingTextCheckNamesEveryTableOfTheGameWithoutItsText) {
  PlantedLanguage planted;
  std::vector<std::string> faults;
  const auto boxes = contentcheck::readBoxes(readAll(kSource / "content/texts/boxes.tsv"), "boxes.tsv", faults);
  ASSERT_TRUE(faults.empty());
  ASSERT_GT(boxes.size(), 40u);
  std::set<std::string> named, tables;
  for (const auto& box : boxes) {
    std::string fault;
    std::vector<contentcheck::MissingText> missing;
    const auto texts = contentcheck::textsOf(box, readAll(kSource / box.file), fault, missing);
    EXPECT_EQ(fault, "") << box.file << " " << box.table;
    tables.insert(box.file + " " + box.table);
    for (const auto& m : missing) {
      EXPECT_EQ(m.what, box.table + " has no FR text") << box.file;
      EXPECT_GT(m.line, 0);
      named.insert(box.file + " " + box.table);
    }
    // The six languages' texts are read all the same.
    for (const auto& t : texts) EXPECT_NE(t.language, "FR");
  }
  EXPECT_EQ(named, tables);
}

TEST(PlantedLanguageTools, ATableWithItsTextsPassesAndGivesThem) {
  PlantedLanguage planted;
  const std::string source =
      "const lang::Texts kStart = {\"開始\", \"开始\", \"Start\", \"スタート\", \"시작\", \"Start\", \"Commencer\"};\n"
      "const lang::Texts kTwo[] = {{\"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"g\"},\n"
      "                            {\"a\", \"b\", \"c\", \"d\", \"e\", \"f\"}};\n"
      "constexpr PriceText kPrice[] = {{\"a\", \"b\"}, {\"a\", \"b\"}, {\"a\", \"b\"}, {\"a\", \"b\"},\n"
      "                                {\"a\", \"b\"}, {\"a\", \"b\"}, {\"Payer \", \" pièces ?\"}};\n"
      "std::string prompt(const std::string& code) {\n"
      "  return lang::textFor({{\"TW\", \"a\"}, {\"CN\", \"a\"}, {\"EN\", \"a\"}, {\"JP\", \"a\"}, {\"KO\", \"a\"},\n"
      "                        {\"DE\", \"a\"}}, code);\n"
      "}\n";
  struct Case {
    const char* table;
    const char* form;
    std::vector<std::string> missing;  // line: what
    const char* french;                // the FR text read, or ""
  } cases[] = {
      {"kStart", "six", {}, "Commencer"},
      {"kTwo", "six", {"3: kTwo has no FR text"}, "g"},
      {"kPrice", "price", {}, "Payer 88888 pièces ?"},
      {"prompt", "pairs", {"7: prompt has no FR text"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    contentcheck::TextBox box;
    box.file = "game/planted.cpp";
    box.table = c.table;
    box.form = c.form;
    std::string fault;
    std::vector<contentcheck::MissingText> missing;
    const auto texts = contentcheck::textsOf(box, source, fault, missing);
    EXPECT_EQ(fault, "");
    std::vector<std::string> said;
    for (const auto& m : missing) said.push_back(std::to_string(m.line) + ": " + m.what);
    EXPECT_EQ(said, c.missing);
    std::string french;
    for (const auto& t : texts)
      if (t.language == "FR") french = t.text;
    EXPECT_EQ(french, c.french);
  }
}

// The generator's tables carry the planted language's object names, and the play field shows them.
class PlantedLanguagePlay : public playtest::PlayTest {
 protected:
  PlantedLanguage planted;
};

TEST_F(PlantedLanguagePlay, TheGeneratorWritesItsObjectNamesWhereItsRowSaysAndTheFieldShowsThem) {
  std::vector<contentgen::ObjectKind> kinds;
  for (int id = 1; id <= 3; ++id) {
    const std::string n = std::to_string(id);
    kinds.push_back(
        {id, {10000 + 100 * id + 1}, {"物" + n, "物" + n, "Object " + n, "JP" + n, "KO" + n, "DE" + n, "Objet " + n}});
    picture("images/ObjectPic/" + std::to_string(10000 + 100 * id + 1) + ".png");
  }
  std::string error;
  ASSERT_TRUE(contentgen::writeTables(dir + "/content", {}, kinds, error)) << error;
  // The row's column follows the three names of ObjectDataEx.csv.
  EXPECT_EQ(readAll(dir + "/content/ObjectDataEx.csv").substr(0, 20), "1,JP1,KO1,DE1,Objet ");
  writeStages({{4, {1, {{2, 1}}}}});

  struct Case {
    const char* language;
    const char* name;
  } cases[] = {{"FR", "Objet 2"}, {"JP", "JP2"}, {"EN", "Object 2"}, {"DE", "DE2"}};
  for (const auto& c : cases) {
    gd().setLanguage(c.language);
    startStage(4);
    EXPECT_EQ(gs()->getTargetNameLabel(0)->getString(), c.name) << c.language;
  }
}

// The title on the default pack: the planted language is the device's, the arrows' and the record's.
class PlantedLanguageTitle : public menutest::MenuTest {
 protected:
  PlantedLanguage planted;
  void launch() {
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    ASSERT_EQ(screenName(), "StartScene");
  }
  std::string titlePicture() const { return static_cast<eng::Sprite*>(find("titlePicture"))->getImageName(); }
  std::string startPicture() const {
    return static_cast<eng::MenuItemImage*>(find("startButton"))->getNormalImage()->getImageName();
  }
};

TEST_F(PlantedLanguageTitle, ItsDeviceLanguageStartsItTheArrowsReachItAndTheTitleShowsItsLettering) {
  eng::platform::setDesktopLanguage("fr");
  launch();
  GameData* data = &gd();
  ASSERT_EQ(data->language(), "FR");
  EXPECT_EQ(titlePicture(), "images/GameNamePicFR.png");
  EXPECT_EQ(startPicture(), "images/StartBtnFR.png");
  EXPECT_FALSE(find("bahaButton")->isShown());

  // From German the right arrow comes to it, and from it to Traditional Chinese.
  script("tap " + at("settingButton") + "\nframes 1\n");
  ASSERT_TRUE(screenAs<StartScene>()->settingLayer->isShown());
  const std::string left = at("leftLanguage"), right = at("rightLanguage");
  script("tap " + left + "\nframes 1\n");
  EXPECT_EQ(data->language(), "DE");
  EXPECT_EQ(titlePicture(), "images/GameNamePicDE.png");
  script("tap " + right + "\nframes 1\n");
  EXPECT_EQ(data->language(), "FR");
  EXPECT_EQ(eng::SettingsStore::get().getStringForKey("Language", ""), "FR");
  EXPECT_EQ(static_cast<eng::Sprite*>(find("settingText"))->getImageName(), "images/SettingDlg/SettingText_FR.png");
  EXPECT_EQ(titlePicture(), "images/GameNamePicFR.png");
  script("tap " + right + "\nframes 1\n");
  EXPECT_EQ(data->language(), "TW");
  script("tap " + left + "\nframes 1\n");

  // The stored choice is one of the game's: the next start keeps it over an English device.
  restartRun();
  eng::platform::setDesktopLanguage("en");
  lang::determineLanguage(gd());
  EXPECT_EQ(gd().language(), "FR");
}

}  // namespace
