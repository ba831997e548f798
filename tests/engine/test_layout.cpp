// Layout files: the tree they build, the timeline they play, and bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/label.h"
#include "engine/layout_file.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;

namespace {

// Writes small JSON layouts and pictures as resource files, then reads them back through
// LayoutFile::load, which gives the node tree, and LayoutFile::loadTimeline, which gives an action
// that moves the nodes of such a tree. The two are separate calls on the same file and meet when
// the tree's root runs the timeline. This prompt layout is the well-formed sample: its tree and
// key frames are checked value by value, and later it is damaged at random places. The other
// inputs are short broken files, checked by what still loads and by the single log line they
// leave.
const char* kPrompt = R"({
  "layout": 1,
  "duration": 60,
  "root": {
    "name": "root", "size": [720, 1136],
    "children": [
      {"type": "sprite", "name": "info_panel", "image": "panel.png", "position": [360, 568], "z": 1,
       "timeline": {
         "scale": [{"frame": 0, "value": 0.2}, {"frame": 30, "value": 1.2}, {"frame": 45, "value": 1}],
         "opacity": [{"frame": 0, "value": 0}, {"frame": 10, "value": 255}],
         "visible": [{"frame": 0, "value": false}, {"frame": 1, "value": true}]
       },
       "children": [
         {"type": "button", "name": "YesBtn", "normal": "yes.png", "pressed": "yes_on.png", "position": [150, 60],
          "timeline": {"position": [{"frame": 20, "value": [150, 60]}, {"frame": 40, "value": [150, 160], "tween": false},
                                    {"frame": 50, "value": [150, 200]}]}},
         {"type": "button", "name": "NoBtn", "normal": "no.png", "position": [390, 60], "rotation": 10}
       ]},
      {"type": "label", "name": "caption", "text": "New version", "fontSize": 30, "color": [0, 0, 0],
       "box": [480, 60], "hAlign": "center", "vAlign": "center", "position": [270, 300], "visible": false},
      {"name": "YesBtn", "position": [1, 1], "z": 2}
    ]
  }
})";

class LayoutTest : public testutil::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Sizes matter here: the layout gives the buttons no size, so the 200 x 80 expected of YesBtn
    // can come only from its picture.
    testutil::writePicture("panel.png", 540, 400);
    testutil::writePicture("yes.png", 200, 80);
    testutil::writePicture("no.png", 200, 80);
    // The content is plain JSON text although the name ends in .csb.
    write("images/animate/info_EN.csb", kPrompt);
  }
  // Creates the parent directories first, because an ofstream does not make them. An existing file
  // is overwritten, which the damage test relies on, and the temporary stream closes at the end of
  // its statement, so the text is complete on disk before a load reads it.
  void write(const std::string& name, const std::string& text) {
    auto path = std::filesystem::path(resources::root()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
};

TEST_F(LayoutTest, BuildsTheTreeOfNamedNodes) {
  auto root = LayoutFile::load("images/animate/info_EN.csb");
  ASSERT_TRUE(root);
  // A well-formed file must load without logging a line.
  EXPECT_TRUE(debuglog::take().empty());
  EXPECT_EQ(root->getContentSize(), Size(720, 1136));
  ASSERT_EQ(root->getChildrenCount(), 3u);
  // Found depth first in drawing order: the panel's button before the node of the
  // same name drawn above the panel.
  auto* yes = dynamic_cast<LayoutButton*>(root->findNodeByName("YesBtn"));
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->getImageName(), "yes.png");
  EXPECT_EQ(yes->getPressedImage(), "yes_on.png");
  EXPECT_EQ(yes->getContentSize(), Size(200, 80));
  EXPECT_EQ(yes->getPosition(), Vec2(150, 60));
  // Tells the two YesBtn nodes apart: the other one is a direct child of the root at (1, 1).
  EXPECT_EQ(yes->getParent()->getName(), "info_panel");
  EXPECT_EQ(root->findNodeByName("NoBtn")->getRotation(), 10);
  auto* panel = dynamic_cast<Sprite*>(root->findNodeByName("info_panel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getLocalZOrder(), 1);
  // The layout names no anchor for the panel, so this is the default a sprite gets.
  EXPECT_EQ(panel->getAnchorPoint(), Vec2(0.5f, 0.5f));
  auto* caption = dynamic_cast<Label*>(root->findNodeByName("caption"));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getString(), "New version");
  EXPECT_EQ(caption->getDimensions(), Size(480, 60));
  EXPECT_EQ(caption->getHAlign(), HAlign::Center);
  EXPECT_EQ(caption->getColor(), kBlack);
  EXPECT_FALSE(caption->isVisible());
  // The panel is drawn above the caption (z 1 against 0).
  EXPECT_EQ(root->getChildren()[1]->getName(), "info_panel");
}

TEST_F(LayoutTest, TimelinePlaysFromFrameAToFrameBAtSixtyFramesASecond) {
  auto root = LayoutFile::load("images/animate/info_EN.csb");
  auto timeline = LayoutFile::loadTimeline("images/animate/info_EN.csb");
  ASSERT_TRUE(root && timeline);
  EXPECT_EQ(timeline->getDuration(), 60);
  scene()->addChild(root);
  // The timeline acts on the tree below the node that runs it, so it is run on the root, which is
  // already in the scene and is ticked by frames().
  root->runAction(timeline);
  timeline->gotoFrameAndPlay(0, 60, false);
  Node* panel = root->findNodeByName("info_panel");
  Node* yes = root->findNodeByName("YesBtn");
  // Frame 0 shows at once.
  EXPECT_FLOAT_EQ(panel->getScale(), 0.2f);
  // Opacity and visibility have keys at frame 0 as well, so all three tracks must be applied
  // before the first tick.
  EXPECT_EQ(panel->getOpacity(), 0);
  EXPECT_FALSE(panel->isVisible());
  frames(1);
  EXPECT_TRUE(panel->isVisible());
  frames(14);  // frame 15: half way from 0.2 to 1.2
  EXPECT_FLOAT_EQ(panel->getScale(), 0.7f);
  // The last opacity key is at frame 10; past it the track keeps 255.
  EXPECT_EQ(panel->getOpacity(), 255);
  // 1 + 14 + 25 frames make 40. The key there has "tween": false, so its value (150, 160) stays
  // until the next key at frame 50 instead of gliding towards (150, 200).
  frames(25);  // frame 40: the held key takes over at once
  EXPECT_EQ(yes->getPosition(), Vec2(150, 160));
  frames(5);  // frame 45: still held
  EXPECT_EQ(yes->getPosition(), Vec2(150, 160));
  EXPECT_EQ(panel->getScale(), 1.0f);
  frames(15);  // frame 60, the end: exact values, and it rests
  EXPECT_EQ(timeline->getCurrentFrame(), 60);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_EQ(yes->getPosition(), Vec2(150, 200));
  // Without looping, further ticks must not move the timeline past its end.
  frames(30);
  EXPECT_EQ(timeline->getCurrentFrame(), 60);

  // Played again, in a loop over part of it.
  timeline->gotoFrameAndPlay(0, 30, true);
  frames(45);
  // The loop from 0 to 30 has a period of 30 frames, so 45 - 30 = 15. The scale is then 0.2 + (1.2
  // - 0.2) * 15 / 30 = 0.7, as in the first run.
  EXPECT_EQ(timeline->getCurrentFrame(), 15);
  EXPECT_FLOAT_EQ(panel->getScale(), 0.7f);
  // Gone with the tree.
  root->removeFromParent();
  frames(1);
  // The local reference keeps the root alive after its removal, so its action count can still be
  // read.
  EXPECT_EQ(root->getNumberOfRunningActions(), 0);
}

TEST_F(LayoutTest, BadFilesGiveNothingAndOneLogLine) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no such file
    bool loads;
    // Only the start of the expected line, so a case may leave out the details that follow.
    const char* log;
  };
  const Case cases[] = {
      {"images/animate/info_KO.csb", nullptr, false, "resource missing: images/animate/info_KO.csb"},
      {"images/animate/../../secret.csb", nullptr, false, "resource name refused"},
      {"bad.csb", "{\"root\": {\"name\": ", false, "layout file bad.csb: not a layout"},
      {"list.csb", "[1, 2]", false, "layout file list.csb: not a layout"},
      {"noroot.csb", "{\"duration\": 3}", false, "layout file noroot.csb: no root node"},
      {"fields.csb",
       R"({"root": {"name": "r", "position": "left", "scale": [1, 2, 3], "type": "window",
                    "children": [{"name": "a", "opacity": 999}, 7, {"name": "b", "visible": 1}]}})",
       true, "layout file fields.csb: 5 problems, the first: root: unknown type 'window'"},
  };
  for (const auto& c : cases) {
    if (c.text) write(c.name, c.text);
    // Dropping earlier lines makes the count below belong to this load alone.
    debuglog::clear();
    auto root = LayoutFile::load(c.name);
    EXPECT_EQ(bool(root), c.loads) << c.name;
    auto lines = debuglog::take();
    // Must be an ASSERT: the next line reads lines[0], which does not exist if nothing was logged.
    ASSERT_EQ(lines.size(), 1u) << c.name;
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the line begins with c.log.
    EXPECT_EQ(lines[0].rfind(c.log, 0), 0u) << lines[0];
    if (root) {
      // Wrong fields keep their defaults, the rest is built.
      EXPECT_EQ(root->getPosition(), Vec2(0, 0));
      // The entry 7 in the list is not an object and adds no node; "a" and "b" remain.
      EXPECT_EQ(root->getChildrenCount(), 2u);
      EXPECT_EQ(root->findNodeByName("a")->getOpacity(), 255);
      EXPECT_TRUE(root->findNodeByName("b")->isVisible());
    }
  }
  // A timeline with bad keys plays what is good.
  write("keys.csb", R"({"root": {"name": "r", "timeline": {
      "rotation": [{"frame": 0, "value": 0}, {"value": 5}, {"frame": 10, "value": 90}],
      "spin": [], "position": [{"frame": 0, "value": 3}]}}})");
  debuglog::clear();
  auto t = LayoutFile::loadTimeline("keys.csb");
  ASSERT_TRUE(t);
  // Several bad entries in one file still make one line.
  EXPECT_EQ(debuglog::take().size(), 1u);
  // Only rotation survives: its key without a frame is dropped and the two others stay. "position"
  // has a single key, whose value is not a pair, so it leaves no track.
  ASSERT_EQ(t->tracks().size(), 1u);
  // The file states no duration, so it follows from the last good key, at frame 10.
  EXPECT_EQ(t->getDuration(), 10);
}

TEST_F(LayoutTest, DamagedFilesNeverCrash) {
  // Values of the wrong kind anywhere in the file, and files cut short. Under the
  // sanitizers a bad access or an escaped exception fails here.
  using json = nlohmann::json;
  const json good = json::parse(kPrompt);
  // flatten() maps the JSON pointer of each leaf to its value, for example "/root/size/0" to 720,
  // so every key names a place that exists in the sample.
  const auto paths = good.flatten();
  std::vector<std::string> keys;
  for (auto it = paths.begin(); it != paths.end(); ++it) keys.push_back(it.key());
  // Wrong kinds, and numbers at the limits: 1e30 fits a float but no int, 1e300 overflows a float,
  // and 4294967296 is one more than 32 unsigned bits hold.
  const json replacements[] = {nullptr,
                               true,
                               -1,
                               1e30,
                               1e300,
                               -0.0,
                               "x",
                               json::array(),
                               json::array({1, "a"}),
                               json::object(),
                               json::array({json::array({1, 2})}),
                               4294967296LL};
  // A fixed seed repeats the same damage on each run, so a failing round can be reproduced.
  random::seed(7);
  for (int round = 0; round < 200; ++round) {
    // A fresh copy each round, so damage does not add up.
    json j = good;
    // "/root/size/0" may be shortened below to "/root/size", which replaces the whole list. A
    // top-level key such as "/layout" has its only slash at position 0 and is left as it is, since
    // an empty pointer would mean the whole document.
    std::string key = keys[random::next() % keys.size()];
    // Sometimes the whole object or list around the value.
    if (random::next() % 3 == 0 && key.rfind('/') > 0) key = key.substr(0, key.rfind('/'));
    j[json::json_pointer(key)] = replacements[random::next() % std::size(replacements)];
    std::string text = j.dump();
    // Every fourth round also cuts the text. The remainder makes the new length smaller than the
    // old one, and it may be 0, an empty file.
    if (round % 4 == 3) text.resize(random::next() % text.size());
    write("damaged.csb", text);
    auto root = LayoutFile::load("damaged.csb");
    auto timeline = LayoutFile::loadTimeline("damaged.csb");
    // Either load may give nothing for a damaged file; only a pair can be played.
    if (root && timeline) {
      scene()->addChild(root);
      root->runAction(timeline);
      timeline->gotoFrameAndPlay(0, 60, true);
      frames(3);
      // Takes the tree out again so that the next round does not play on top of it.
      root->removeFromParent();
    }
  }
  debuglog::clear();
}

}  // namespace
