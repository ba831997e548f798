// The title scene and its settings dialog, driven by the runner's taps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/content_parts.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/app/AppDelegate.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/menus/SettingLayer.h"
#include "game/menus/StartScene.h"
#include "game/play/TrainingLayer.h"
#include "game/store/FreeCoinLayer.h"
#include "game/store/MoreGameLayer.h"
#include "game/store/UpdateLayer.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/support/phone_host.h"

namespace {

using menutest::MenuTest;

// Boots the app up to its title scene for each test, then plays the user: taps are sent as small
// scripts at the positions of named nodes, frames are stepped by hand, and the scene tree, the
// stored settings, the audio state and the calls made to the host are checked afterwards. Set-up
// makes the host act as a phone before a test calls launch, and whatever a launch must find in
// place (a host answer, a device language, a content source) is set between the two. Closing the
// settings replaces the scene, so tests look the title up again instead of keeping a pointer to
// it.
class TitleTest : public MenuTest {
 protected:
  // The title as a phone shows it: its buttons call the host.
  void SetUp() override {
    // The base set-up has to come first, since host_ is tested and used right after it; a null
    // host_ is left alone.
    MenuTest::SetUp();
    if (host_) testutil::actAsPhone(*host_);
  }
  // The ASSERT macros return from this helper only, so a failed launch is recorded here while the
  // calling test runs on.
  void launch() {
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    ASSERT_EQ(screenName(), "StartScene");
  }
  SettingLayer* dialog() const { return screenAs<StartScene>()->settingLayer; }
  // The tap needs a frame after it before its effect is looked at, which is why each script here
  // ends in a frames line.
  void openSettings() {
    script("tap " + at("settingButton") + "\nframes 1\n");
    ASSERT_TRUE(dialog()->isShown());
  }
  // The fallback of -1 tells a key that was never written from a stored 0, which means switched
  // off.
  int stored(const char* key) { return eng::SettingsStore::get().getIntegerForKey(key, -1); }
};

TEST_F(TitleTest, FirstLaunchShowsTheLogoForOneAndAHalfSecondsAndTheSettingsCloseRebuildsWithoutIt) {
  launch();
  GameData* data = &gd();
  EXPECT_EQ(data->language(), "EN");
  eng::Node* logo = find("logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(logo->isShown());
  // The title is silent: a track is chosen and paused until the zone map.
  const std::string track = eng::audio().musicFile();
  EXPECT_TRUE(track == "music/Music1.mp3" || track == "music/Music2.mp3" || track == "music/Music3.mp3") << track;
  EXPECT_TRUE(eng::audio().isBackgroundMusicPaused());
  EXPECT_EQ(hostMethods(), (std::vector<std::string>{"hideAd", "IsNewVersionAvailable"}));
  // 89 frames and one more make 90, which is 1.5 seconds at 60 frames a second, so both sides of
  // the moment the logo goes are checked.
  frames(89);
  EXPECT_TRUE(logo->isShown());
  frames(1);
  EXPECT_FALSE(logo->isShown());

  // Closing the settings builds a new title: no logo and no second version question.
  openSettings();
  // Kept only to compare addresses: it is not followed again once the close button has replaced
  // the scene.
  StartScene* first = screenAs<StartScene>();
  script("tap " + at("closeButton") + "\nframes 1\n");
  ASSERT_EQ(screenName(), "StartScene");
  EXPECT_NE(screenAs<StartScene>(), first);
  EXPECT_EQ(find("logo"), nullptr);
  EXPECT_EQ(count("IsNewVersionAvailable"), 1);
  // The first title accounted for one hideAd and the rebuilt one adds the second, whereas the
  // version question stays at one.
  EXPECT_EQ(count("hideAd"), 2);
  EXPECT_TRUE(eng::audio().isBackgroundMusicPaused());
  EXPECT_FALSE(dialog()->isVisible());
}

TEST_F(TitleTest, TheLogoTheBrowserShowedWhileLoadingCountsTowardsItsSecondAndAHalf) {
  // Seconds the page showed the logo before the game started: the logo stays for the rest of 1.5 s.
  const struct {
    float before;
    // The rest of 1.5 s at 60 frames a second, never below zero: 1.0 s before leaves 0.5 s, or 30
    // frames, and 4.0 s before leaves none.
    int framesShown;
  } cases[] = {{0, 90}, {1.0f, 30}, {1.5f, 0}, {4.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    // Each case needs a run of its own, because a title rebuilt within a run has no logo to time.
    // The seconds are then set before the launch that uses them.
    restartRun();
    gd().setLogoSecondsShownBefore(c.before);
    launch();
    StartScene* title = screenAs<StartScene>();
    ASSERT_NE(find("logo"), nullptr);
    // With no time left there is no frame on which the logo must still be seen, and framesShown -
    // 1 would be negative. The logo node exists even then and is hidden after the first frame.
    if (c.framesShown > 0) {
      frames(c.framesShown - 1);
      EXPECT_FALSE(title->titleInView());
      EXPECT_TRUE(find("logo")->isShown());
    }
    frames(1);
    EXPECT_TRUE(title->titleInView());
    EXPECT_FALSE(find("logo")->isShown());
  }
}

TEST_F(TitleTest, StartTheTutorialAndTheFreeCoinsWaitUnderARingForTheirPictures) {
  // The browser's content in parts: the maps, the field and the other screens still coming in.
  std::map<std::string, double> got{{"maps", 0.3}, {"play", 0.0}, {"menus", 0.1}};
  std::vector<std::string> asked;
  // The first function gives the share of a part that is in, with 1 for parts not in the map; the
  // second records what is asked for. Both hold references to the locals, so a later write to got
  // is seen on the next look, and the source is cleared at the end before those locals go.
  eng::parts::setSource({[&](const std::string& part) { return got.count(part) ? got[part] : 1.0; },
                         [&](const std::string& part) { asked.push_back(part); }});
  launch();
  frames(90);
  // The tutorial is tapped before the start button, which is the order of the expected requests:
  // "play" for the tutorial, then "maps" for the zone map.
  script("tap " + at("trainingButton") + "\nframes 2\ntap " + at("startButton") + "\nframes 2\n");
  EXPECT_EQ(screenName(), "StartScene");
  EXPECT_EQ(screenAs<StartScene>()->trainingLayer, nullptr) << "no tutorial without its pictures";
  ASSERT_NE(find("startButtonRing"), nullptr);
  ASSERT_NE(find("trainingButtonRing"), nullptr);
  EXPECT_EQ(asked, (std::vector<std::string>{"play", "maps"})) << "each asked for before the others";
  // Searches the strip by type on each call, as the layer does not exist until its part is in.
  auto freeCoins = [this]() -> FreeCoinLayer* {
    for (const auto& c : screenAs<StartScene>()->strip->getChildren())
      if (auto* f = dynamic_cast<FreeCoinLayer*>(c.get())) return f;
    return nullptr;
  };
  script("tap " + at("button4") + "\nframes 2\n");
  EXPECT_EQ(freeCoins(), nullptr) << "no free coins without their pictures";
  ASSERT_NE(find("button4Ring"), nullptr);
  // Skips the two requests already checked, so only the one made by this tap is left.
  EXPECT_EQ(std::vector<std::string>(asked.begin() + 2, asked.end()), (std::vector<std::string>{"menus"}));
  got["menus"] = 1;
  frames(2);
  EXPECT_EQ(find("button4Ring"), nullptr);
  ASSERT_NE(freeCoins(), nullptr);
  EXPECT_TRUE(freeCoins()->isShown()) << "the free coins open once they are in";
  got["play"] = 1;
  frames(2);
  EXPECT_EQ(find("trainingButtonRing"), nullptr);
  EXPECT_NE(screenAs<StartScene>()->trainingLayer, nullptr) << "the tutorial opens once it is in";
  EXPECT_EQ(screenName(), "StartScene");
  // The maps are finished last because they leave the title: the checks above still need
  // StartScene as the running scene.
  got["maps"] = 1;
  frames(2);
  EXPECT_EQ(screenName(), "ZoneScene");
  eng::parts::setSource({});
}

TEST_F(TitleTest, ALanguageStillComingInIsTakenOnceItsPicturesAreIn) {
  const std::string next = lang::stepRight("EN");
  std::map<std::string, double> got{{"lang-" + next, 0.5}};
  eng::parts::setSource({[&](const std::string& part) { return got.count(part) ? got[part] : 1.0; }, {}});
  launch();
  frames(90);
  openSettings();
  script("tap " + at("rightLanguage") + "\nframes 2\n");
  EXPECT_EQ(gd().language(), "EN") << "nothing lettered in " << next << " is in yet";
  EXPECT_NE(find("rightLanguageRing"), nullptr);
  // No second tap follows: the first one is remembered, and the language changes when its part
  // reaches 1.
  got["lang-" + next] = 1;
  frames(2);
  EXPECT_EQ(gd().language(), next);
  EXPECT_EQ(find("rightLanguageRing"), nullptr);
  eng::parts::setSource({});
}

TEST_F(TitleTest, ANewVersionIsAskedForOnlyOnceInAProcessAndOpensThePrompt) {
  // Set ahead of the launch, since the question is put to the host while the title is being built.
  host_->setAnswer("IsNewVersionAvailable", 1);
  launch();
  EXPECT_EQ(count("IsNewVersionAvailable"), 1);
  // Counts the visible prompts only, so a prompt that is in the tree but hidden adds 0.
  auto prompts = [&] {
    int n = 0;
    for (const auto& c : screen()->getChildren())
      if (auto* u = dynamic_cast<UpdateLayer*>(c.get())) {
        EXPECT_EQ(u->getLocalZOrder(), 3);
        n += u->isVisible();
      }
    return n;
  };
  EXPECT_EQ(prompts(), 1);
  // Rebuilt titles ask no more and show no prompt.
  for (int i = 0; i < 2; ++i) {
    // Calls the handlers directly instead of tapping, and fetches the scene anew in each round
    // because closing the settings has replaced it.
    screenAs<StartScene>()->menuOnBtnSetting();
    screenAs<StartScene>()->settingLayer->menuOnBtnClose();
    frames(1);
    ASSERT_EQ(screenName(), "StartScene");
    EXPECT_EQ(prompts(), 0);
  }
  EXPECT_EQ(count("IsNewVersionAvailable"), 1);
}

TEST_F(TitleTest, TheTutorialButtonOpensTheTutorialFromTheTitle) {
  launch();
  frames(90);  // the logo has gone
  script("tap " + at("trainingButton") + "\nframes 1\n");
  auto* tutorial = dynamic_cast<TrainingLayer*>(screenAs<StartScene>()->trainingLayer);
  ASSERT_NE(tutorial, nullptr);
  EXPECT_EQ(tutorial->getFromPlay(), TrainingLayer::kFromTitle);
  EXPECT_EQ(tutorial->getLocalZOrder(), 2);
  EXPECT_TRUE(tutorial->isShown());
  EXPECT_EQ(screenName(), "StartScene");
}

TEST_F(TitleTest, StartClearsTheZoneAndStageAndOpensTheZoneMap) {
  launch();
  GameData* data = &gd();
  // Both values differ from the ones expected below, so the test fails if either survives the
  // start button.
  data->setCurZone(5);
  data->setCurStage(450);
  script("tap " + at("startButton") + "\nframes 1\n");
  ASSERT_EQ(screenName(), "ZoneScene");
  // Cleared, then the zone map derives the zone from the highest unlocked stage.
  EXPECT_EQ(data->curZone(), 1);
  EXPECT_EQ(data->curStage(), 0);
  // The track that the title held paused is playing once the zone map is up.
  EXPECT_TRUE(eng::audio().isBackgroundMusicPlaying());
  EXPECT_EQ(count("showAd"), 1);
}

TEST_F(TitleTest, BahaButtonOnlyInTraditionalChineseAndTheArrowsStepAndStoreTheLanguage) {
  // The device language matters only while none is stored, so it is set before the first launch.
  eng::platform::setDesktopLanguage("zh");
  launch();
  GameData* data = &gd();
  ASSERT_EQ(data->language(), "TW");
  EXPECT_TRUE(find("bahaButton")->isShown());
  script("tap " + at("bahaButton") + "\nframes 1\n");
  EXPECT_EQ(count("OpenBaha"), 1);

  openSettings();
  // The same label is read after every step: a language change rewrites the nodes in place, on the
  // dialog and on the title beneath it.
  auto* label = static_cast<eng::Label*>(find("languageLabel"));
  EXPECT_EQ(label->getString(), "繁體中文");
  const std::string right = at("rightLanguage"), left = at("leftLanguage");
  script("tap " + right + "\nframes 1\n");
  EXPECT_EQ(data->language(), "CN");
  // Stored at once, so it survives a restart even if the dialog is never closed.
  EXPECT_EQ(eng::SettingsStore::get().getStringForKey("Language", ""), "CN");
  EXPECT_FALSE(find("bahaButton")->isShown());
  EXPECT_EQ(label->getString(), "简体中文");
  EXPECT_EQ(static_cast<eng::Sprite*>(find("settingText"))->getImageName(), "images/SettingDlg/SettingText_CN.png");
  EXPECT_EQ(static_cast<eng::Sprite*>(find("titlePicture"))->getImageName(), "images/GameNamePicCN.png");
  EXPECT_EQ(static_cast<eng::MenuItemImage*>(find("startButton"))->getNormalImage()->getImageName(),
            "images/StartBtnCN.png");
  ASSERT_NE(screenAs<StartScene>()->strip, nullptr);
  EXPECT_EQ(screenAs<StartScene>()->strip->buttons[3]->getNormalImage()->getImageName(),
            "images/MoreGameLayer/moregames_BtnCN.png");

  // Right from TW walks the whole cycle; left walks it back.
  const std::vector<std::string> cycle = {"EN", "JP", "KO", "DE", "TW"};
  const std::vector<std::string> names = {"English", "日本語", "한국어", "Deutsch", "繁體中文"};
  // The earlier tap went from TW to CN, so these five steps complete the round of six and end on
  // TW again.
  for (size_t i = 0; i < cycle.size(); ++i) {
    script("tap " + right + "\nframes 1\n");
    EXPECT_EQ(data->language(), cycle[i]);
    EXPECT_EQ(eng::SettingsStore::get().getStringForKey("Language", ""), cycle[i]);
    EXPECT_EQ(label->getString(), names[i]);
  }
  EXPECT_TRUE(find("bahaButton")->isShown());
  const std::vector<std::string> back = {"DE", "KO", "JP", "EN", "CN", "TW"};
  for (const auto& code : back) {
    script("tap " + left + "\nframes 1\n");
    EXPECT_EQ(data->language(), code);
  }
  // A restart keeps the chosen language whatever the device says.
  script("tap " + left + "\nframes 1\n");
  ASSERT_EQ(data->language(), "DE");
  // The scene is dropped and the store reopened from its folder before the new run, so the
  // language can come only from what was saved. The check then goes through gd() again and not
  // through the pointer taken before the restart.
  eng::Director::get().reset();
  eng::SettingsStore::open(dir);
  restartRun();
  eng::platform::setDesktopLanguage("ja");
  launch();
  EXPECT_EQ(gd().language(), "DE");
}

TEST_F(TitleTest, SwitchesAreAppliedAtEveryBuildAndStoredAtOnce) {
  // Switched off before the launch, so the volume of 0 shows that building the title applies the
  // setting, without any tap.
  gd().setIsMusicOn(0);
  launch();
  EXPECT_EQ(eng::audio().getBackgroundMusicVolume(), 0.0f);
  EXPECT_EQ(eng::audio().getEffectsVolume(), 1.0f);
  EXPECT_TRUE(find("musicOffMark")->isVisible());
  EXPECT_FALSE(find("soundOffMark")->isVisible());

  openSettings();
  const std::string music = at("musicButton"), sound = at("soundButton");
  script("tap " + music + "\nframes 1\n");
  EXPECT_EQ(stored("isMusicOn"), 1);
  EXPECT_EQ(eng::audio().getBackgroundMusicVolume(), 1.0f);
  EXPECT_FALSE(find("musicOffMark")->isVisible());
  // Two taps flip the switch off and on again, ending where it began.
  script("tap " + music + "\nframes 1\ntap " + music + "\nframes 1\n");
  EXPECT_EQ(stored("isMusicOn"), 1);
  EXPECT_EQ(eng::audio().getBackgroundMusicVolume(), 1.0f);
  // Off keeps the track going silently.
  script("tap " + music + "\nframes 1\n");
  EXPECT_EQ(stored("isMusicOn"), 0);
  EXPECT_EQ(eng::audio().getBackgroundMusicVolume(), 0.0f);
  EXPECT_FALSE(eng::audio().musicFile().empty());

  script("tap " + sound + "\nframes 1\n");
  EXPECT_EQ(stored("isSoundOn"), 0);
  EXPECT_EQ(eng::audio().getEffectsVolume(), 0.0f);
  EXPECT_TRUE(find("soundOffMark")->isVisible());

  // The switches are on disk: a new process reads them back.
  eng::SettingsStore::open(dir);
  // A lost key would read -1 here, so 0 proves that the value was saved.
  EXPECT_EQ(stored("isMusicOn"), 0);
  EXPECT_EQ(stored("isSoundOn"), 0);
}

TEST_F(TitleTest, WhileTheSettingsAreOpenNeitherTheStartButtonNorTheTutorialButtonBeneathAnswers) {
  launch();
  openSettings();
  for (const char* beneath : {"startButton", "trainingButton"}) {
    // The tap goes to where the covered button lies, so it lands on the open dialog's screen and
    // must change nothing beneath.
    script("tap " + at(beneath) + "\nframes 1\n");
    EXPECT_EQ(screenName(), "StartScene") << beneath;
    EXPECT_EQ(find("trainingLayer"), nullptr) << beneath;
    EXPECT_TRUE(dialog()->isShown()) << beneath;
  }
  int tutorials = 0;
  // Searches by type as well, which would catch a tutorial added under another name than the one
  // looked up above.
  for (const auto& c : screenAs<StartScene>()->getChildren())
    tutorials += dynamic_cast<TrainingLayer*>(c.get()) != nullptr;
  EXPECT_EQ(tutorials, 0);
}

}  // namespace
