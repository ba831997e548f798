// The new-version prompt: its layout file per language, the text in its panel,
// the yes and no buttons under a moving timeline, and files it cannot use.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/label.h"
#include "engine/layout_file.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/resources.h"
#include "game/data/GameData.h"
#include "game/store/UpdateLayer.h"
#include "tests/game/store/prompts_fixture.h"

namespace {

// A panel in the middle of the screen; the yes button flies in from below
// during the first 30 frames, the no button grows from nothing in frames 10 … 20.
std::string layout(bool withButtons = true) {
  std::string buttons = withButtons ? R"(,
      "children": [
        {"type": "button", "name": "YesBtn", "normal": "images/animate/yes.png", "position": [-125, -140],
         "timeline": {"position": [{"frame": 0, "value": [-125, -440]}, {"frame": 30, "value": [-125, -140]}]}},
        {"type": "button", "name": "NoBtn", "normal": "images/animate/no.png", "position": [125, -140],
         "timeline": {"scale": [{"frame": 0, "value": 0}, {"frame": 10, "value": 0}, {"frame": 20, "value": 1}]}}
      ])"
                                    : "";
  return R"({"layout": 1, "duration": 60, "root": {"type": "node", "name": "info_root", "size": [720, 1136],
    "position": [50, 50], "children": [
      {"type": "node", "name": "info_panel", "position": [360, 568])" +
         buttons + "}]}}";
}

class UpdateTest : public storetest::PromptTest {
 protected:
  void SetUp() override {
    PromptTest::SetUp();
    testutil::writePicture("images/BlackPage.png", 720, 1136);
    testutil::writePicture("images/animate/yes.png", 200, 80);
    testutil::writePicture("images/animate/no.png", 200, 80);
    for (const char* code : {"EN", "DE", "TW"})
      writeFile(std::string("images/animate/info_") + code + ".csb", layout());
    below = eng::MenuItemImage::create(testutil::writePicture("images/below.png", 720, 1136), "images/below.png",
                                       [this] { ++belowTaps; });
    below->setPosition(360, 568);
    auto menu = eng::Menu::create();
    menu->addChild(below);
    scene()->addChild(menu, 0);
  }
  void writeFile(const std::string& name, const std::string& text) {
    auto path = std::filesystem::path(eng::resources::root()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  UpdateLayer* show() {
    auto prompt = UpdateLayer::createLayer(gd());
    if (!prompt) return nullptr;
    prompt->setVisible(true);
    scene()->addChild(prompt, 3);
    hostCalls();
    return prompt.get();
  }
  static constexpr eng::Vec2 kYes{235, 428}, kNo{485, 428};
  eng::Ref<eng::MenuItemImage> below;
  int belowTaps = 0;
};

TEST_F(UpdateTest, TheLanguagesLayoutFileIsPlayedInOnceWithTheTextInItsPanel) {
  const std::pair<const char*, const char*> cases[] = {
      {"EN", "New version available. Update now?"},
      {"TW", "有新版本囉！要現在更新嗎？"},
      {"DE", "Eine neue Version ist da. Jetzt aktualisieren?"},
  };
  for (const auto& [code, text] : cases) {
    gd().setLanguage(code);
    UpdateLayer* u = show();
    ASSERT_NE(u, nullptr) << code;
    EXPECT_EQ(u->layoutRoot->getPosition(), eng::Vec2(0, 0));  // the file's own position is replaced
    EXPECT_EQ(u->layoutRoot->getLocalZOrder(), 2);
    EXPECT_EQ(u->textLabel->getString(), text) << code;
    EXPECT_EQ(u->textLabel->getParent(), u->infoPanel);
    EXPECT_EQ(u->textLabel->getLocalZOrder(), 2);
    EXPECT_EQ(u->textLabel->getPosition(), eng::Vec2(0, 35));
    EXPECT_EQ(u->textLabel->getDimensions(), eng::Size(480, 136));
    EXPECT_EQ(u->textLabel->getFontSize(), 35);
    EXPECT_EQ(u->textLabel->getColor(), eng::kBlack);
    ASSERT_NE(u->timeline, nullptr);
    EXPECT_TRUE(u->timeline->isPlaying());
    EXPECT_EQ(u->yesButton->getPosition(), eng::Vec2(-125, -440));  // frame 0 at once
    frames(60);
    EXPECT_FALSE(u->timeline->isPlaying());
    EXPECT_EQ(u->timeline->getCurrentFrame(), 60);
    EXPECT_EQ(u->yesButton->getPosition(), eng::Vec2(-125, -140));
    u->removeFromParent();
    frames(1);
  }
}

TEST_F(UpdateTest, YesOpensTheStorePageAndNoJustCloses) {
  UpdateLayer* u = show();
  frames(60);
  tap(kYes);
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"DownloadProjectRowan"});
  EXPECT_EQ(u->getParent(), nullptr);
  frames(1);
  u = show();
  frames(60);
  tap(kNo);
  EXPECT_TRUE(hostCalls().empty());
  EXPECT_EQ(u->getParent(), nullptr);
  frames(1);
  EXPECT_EQ(belowTaps, 0);  // the buttons let the touch on to the cover, which takes it
}

TEST_F(UpdateTest, TheCoverTakesEveryOtherTap) {
  UpdateLayer* u = show();
  frames(60);
  tap({360, 900});
  tap({20, 20});
  EXPECT_EQ(belowTaps, 0);
  EXPECT_EQ(u->getParent(), scene());
  EXPECT_TRUE(hostCalls().empty());
}

TEST_F(UpdateTest, AButtonActsUnlessItMovedDuringTheTouch) {
  UpdateLayer* u = show();
  frames(60);
  tap(kYes, {700, 1100});  // ends far away, but the button stood still
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"DownloadProjectRowan"});
  EXPECT_EQ(u->getParent(), nullptr);
  frames(1);

  // Caught while flying in: the timeline carries it more than 20 away before the finger lifts.
  u = show();
  frames(5);
  const eng::Vec2 on = u->yesButton->convertToWorldSpace({100, 40});
  eng::EventDispatcher::get().touchBegan(0, on);
  frames(10);
  eng::EventDispatcher::get().touchEnded(0, on);
  EXPECT_TRUE(hostCalls().empty());
  EXPECT_EQ(u->getParent(), scene());

  // Moved by 20 or less still counts.
  frames(14);  // frame 29: one frame (10 units) before its place
  const eng::Vec2 at = u->yesButton->convertToWorldSpace({100, 40});
  eng::EventDispatcher::get().touchBegan(0, at);
  frames(1);
  eng::EventDispatcher::get().touchEnded(0, at);
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"DownloadProjectRowan"});
  EXPECT_EQ(u->getParent(), nullptr);
}

TEST_F(UpdateTest, AButtonHeldAtZeroSizeTakesNoTouch) {
  UpdateLayer* u = show();
  frames(2);
  // Shrunk to nothing, the no button has no space of its own to be touched in:
  // a tap near the screen's corner must not land on it.
  for (eng::Vec2 at : {eng::Vec2{50, 40}, eng::Vec2{485, 428}}) tap(at);
  EXPECT_EQ(u->getParent(), scene());
  EXPECT_EQ(belowTaps, 0);
  frames(20);
  tap(kNo);
  EXPECT_EQ(u->getParent(), nullptr);
}

TEST_F(UpdateTest, NoPromptWithoutAUsableLayoutFile) {
  writeFile("images/animate/info_KO.csb", layout(false));
  writeFile("images/animate/info_JP.csb", "{\"layout\": 1, \"root\": ");
  for (const char* code : {"KO", "JP", "HK", "NONE"}) {
    gd().setLanguage(code);
    eng::debuglog::clear();
    EXPECT_EQ(UpdateLayer::createLayer(gd()), nullptr) << code;
    bool said = false;
    for (const auto& line : eng::debuglog::peek()) said |= line.find("update prompt") != std::string::npos;
    EXPECT_TRUE(said) << code;
  }
}

}  // namespace
