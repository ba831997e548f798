// Language determination, the settings arrows and the rules that pick texts.
#include "game/data/Language.h"

#include "engine/platform.h"
#include "engine/runner.h"
#include "tests/game/data/data_test_util.h"

// Checks how the language is chosen from a stored setting or else the device, how the settings
// arrows step through the codes, and how texts and picture paths follow from a code. The fixture
// overrides the device language in the process-wide run options and blanks the desktop's, then
// puts both back after each test. A stored choice must be written before startOn, which restarts,
// determines the language and returns the code.
class LanguageTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    savedDevice = eng::runOptions().deviceLanguage;
    // The machine's own locale must not decide.
    eng::platform::setDesktopLanguage("");
  }
  void TearDown() override {
    eng::runOptions().deviceLanguage = savedDevice;
    eng::platform::readDesktopLocale();
    DataTest::TearDown();
  }
  // The restart comes first because a language once determined is kept: without it, a loop over
  // devices would go on seeing the first result. Stored settings survive it.
  std::string startOn(const std::string& device) {
    restart();
    eng::runOptions().deviceLanguage = device;
    lang::determineLanguage(gd());
    return gd().language();
  }
  std::string savedDevice;
};

TEST_F(LanguageTest, FreshInstallFollowsTheDevice) {
  // Script and region are ignored, so each zh form gives TW, and case does not matter. A language
  // the game lacks, or none at all, gives EN.
  const std::pair<const char*, const char*> cases[] = {
      {"zh", "TW"}, {"zh-Hans", "TW"}, {"zh_CN", "TW"}, {"ja", "JP"}, {"ko", "KO"},
      {"de", "DE"}, {"DE", "DE"},      {"fr", "EN"},    {"en", "EN"}, {"", "EN"},
  };
  for (auto [device, code] : cases) EXPECT_EQ(startOn(device), code) << device;
  // Detection stores nothing: each start asks the device again.
  EXPECT_FALSE(eng::SettingsStore::get().hasKey("Language"));
}

TEST_F(LanguageTest, StoredChoiceWinsOverTheDevice) {
  lang::storeLanguage("KO");
  EXPECT_EQ(startOn("de"), "KO");
  EXPECT_EQ(onDisk().getStringForKey("Language", ""), "KO");
  lang::storeLanguage("CN");
  EXPECT_EQ(startOn("zh"), "CN");
}

TEST_F(LanguageTest, DeterminedOncePerProcess) {
  startOn("ja");
  lang::storeLanguage("DE");
  eng::runOptions().deviceLanguage = "ko";
  // No restart here, so neither the stored DE nor the new device language replaces JP.
  lang::determineLanguage(gd());
  EXPECT_EQ(gd().language(), "JP");
}

TEST_F(LanguageTest, StoredCodeTheGameNeverWritesIsNotUsed) {
  for (const char* bad : {"../../etc", "", "xx", "HK", "NONE"}) {
    lang::storeLanguage(bad);
    // Cleared after storing, so that the one line counted below comes from the start itself.
    eng::debuglog::clear();
    EXPECT_EQ(startOn("ja"), "JP") << bad;
    EXPECT_EQ(eng::debuglog::take().size(), 1u);
  }
}

TEST(LanguageArrowsTest, StepThroughTheSixCodes) {
  EXPECT_EQ(lang::stepRight("TW"), "CN");
  EXPECT_EQ(lang::stepRight("DE"), "TW");
  EXPECT_EQ(lang::stepLeft("TW"), "DE");
  EXPECT_EQ(lang::stepLeft("CN"), "TW");
  for (const char* start : lang::codes()) {
    std::string r = start, l = start;
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(lang::stepLeft(lang::stepRight(r)), r);
      r = lang::stepRight(r);
      l = lang::stepLeft(l);
    }
    EXPECT_EQ(r, start);
    EXPECT_EQ(l, start);
  }
  // Codes outside the ring come back unchanged; matching is by exact case, so "tw" is outside too.
  for (const char* other : {"HK", "NONE", "", "tw"}) {
    EXPECT_EQ(lang::stepRight(other), other);
    EXPECT_EQ(lang::stepLeft(other), other);
  }
}

TEST(LanguageTextsTest, NoFallbackLanguage) {
  // JP reads the fourth text and DE the sixth, whose null reads as an empty text, not as the
  // English one.
  const lang::Texts t = {"開始", "开始", "Start", "スタート", "시작", nullptr};
  EXPECT_EQ(lang::textFor(t, "JP"), "スタート");
  EXPECT_EQ(lang::textFor(t, "DE"), "");  // no entry
  EXPECT_EQ(lang::textFor(t, "HK"), "");
  EXPECT_EQ(lang::textFor(t, "NONE"), "");
  EXPECT_EQ(lang::textFor({{"TW", "新版"}, {"HK", "新版"}, {"EN", "New"}}, "HK"), "新版");
  EXPECT_EQ(lang::textFor({{"TW", "新版"}}, "EN"), "");
  EXPECT_EQ(lang::letteredPicture("images/StartBtn", "EN", ".png"), "images/StartBtnEN.png");
  EXPECT_EQ(lang::letteredPicture("images/animate/info_", "KO", ".csb"), "images/animate/info_KO.csb");
}
