// Every screen and dialog on the default pack in the six languages: the glyphs
// of every label shown stay on the picture they sit on (a plate, a pill, a
// button, a panel). The pictures of the last run are left in the build folder
// (fits-SCREEN-CODE.png) for a look.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/resources.h"
#include "engine/render/sdl/offscreen.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/data/HCSVFile.h"
#include "game/data/Tables.h"
#include "game/menus/SettingLayer.h"
#include "game/menus/StageScene.h"
#include "game/menus/StartScene.h"
#include "game/menus/ZoneScene.h"
#include "game/play/FailLayer.h"
#include "game/play/FinishLayer.h"
#include "game/play/GameScene.h"
#include "game/play/PauseLayer.h"
#include "game/play/ResultLayer.h"
#include "game/play/TrainingLayer.h"
#include "game/store/FreeCoinLayer.h"
#include "game/store/RateLayer.h"
#include "game/store/ShopLayer.h"
#include "game/store/SkillUpLayer.h"
#include "game/store/UpdateLayer.h"
#include "game/ui/MsgLayer.h"
#include "game/ui/NameLabel.h"
#include "game/ui/PhoneOnly.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

// A box that text may sit on, in world coordinates, and the name that fault messages give it. For
// a sprite or menu item the name is its image name; for a painted plate it is a plain description.
struct Picture {
  eng::Rect box;
  std::string name;
};

// All four corners are transformed, because a turn or a flip can make a different corner the
// lowest or the leftmost. The result is the upright box around them: a 10 by 4 rectangle turned by
// 90 degrees comes back as 4 by 10.
eng::Rect worldRect(const eng::Node& n, const eng::Rect& local) {
  const eng::Affine t = n.getNodeToWorldTransform();
  eng::Vec2 c[4] = {t.apply({local.minX(), local.minY()}), t.apply({local.maxX(), local.minY()}),
                    t.apply({local.minX(), local.maxY()}), t.apply({local.maxX(), local.maxY()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

// The part of a picture that is not transparent, as shares of its size from the
// bottom left: a plate's margin of clear pixels is no room for text.
eng::Rect opaqueShare(const std::string& name) {
  // Kept for the whole run, as the same pictures return on many screens and scanning every pixel
  // is slow. The fallback for a picture that cannot be read is cached too.
  static std::map<std::string, eng::Rect> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  // The whole picture counts as opaque if the file is not found, does not load or has no pixel
  // with alpha above 64.
  eng::Rect share(0, 0, 1, 1);
  auto path = eng::resources::fullPath(name);
  SDL_Surface* raw = path ? IMG_Load(path->c_str()) : nullptr;
  // One known pixel layout lets the scan read alpha as the fourth byte of each pixel on a
  // little-endian machine, whatever format the file had.
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w; ++x)
        if (row[4 * x + 3] > 64) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    // Image rows count down from the top but the share is measured from the bottom, so the last
    // opaque row gives the lower margin. With height 100 and opaque rows 10 to 89, the share
    // starts at (100 - 1 - 89) / 100 = 0.1 and is 80 / 100 = 0.8 high; the + 1 counts both end
    // rows.
    if (x1 >= 0)
      share = {float(x0) / float(s->w), float(s->h - 1 - y1) / float(s->h), float(x1 - x0 + 1) / float(s->w),
               float(y1 - y0 + 1) / float(s->h)};
  }
  // SDL_FreeSurface accepts null, so the failed paths need no branch of their own.
  SDL_FreeSurface(s);
  SDL_FreeSurface(raw);
  return cache[name] = share;
}

// Plates painted inside a picture, in design space (the picture where the
// screen shows it): the text on them must keep to the plate, not merely to the
// picture. A paper's plate is the paper less a margin of 10 off its rim.
const std::vector<Picture>& paintedPlates(const std::string& picture) {
  static const std::map<std::string, std::vector<Picture>> plates = {
      {"images/GamePageBG3-0.png",
       {{{44, 1136 - 39, 294, 34}, "target plate 1"},
        {{402, 1136 - 39, 298, 34}, "target plate 2"},
        {{44, 1136 - 81, 294, 34}, "target plate 3"},
        {{444, 1136 - 81, 140, 34}, "done/total plate"}}},
      // The notice's paper, (66, 328)-(654, 490) from the top left.
      {"images/FinishLayer/FinishLayer.png", {{{76, 1136 - 480, 568, 142}, "the notice's paper"}}},
      // The message box's paper, (40, 86)-(600, 240) of the 640 x 440 picture from its top left.
      {"images/MsgLayer/MsgLayer.png", {{{90, 568 + 220 - 230, 540, 134}, "the message box's paper"}}},
  };
  static const std::vector<Picture> none;
  auto it = plates.find(picture);
  return it == plates.end() ? none : it->second;
}

bool shown(const eng::Node& n) {
  return n.isVisible() && n.getDisplayedOpacity() > 0;
}

// The picture a node shows itself (not its children's), or false.
bool pictureOf(const eng::Node& n, Picture& out) {
  const eng::Size size = n.getContentSize();
  if (size.width <= 0 || size.height <= 0) return false;
  std::string name;
  if (auto* s = dynamic_cast<const eng::Sprite*>(&n))
    name = s->getImageName();
  else if (auto* m = dynamic_cast<const eng::MenuItemSprite*>(&n); m && m->currentImage())
    name = m->currentImage()->getImageName();
  else
    return false;
  const eng::Rect o = opaqueShare(name);
  out = {worldRect(n, {o.minX() * size.width, o.minY() * size.height, o.size.width * size.width,
                       o.size.height * size.height}),
         name};
  return true;
}

// Strict comparisons: boxes that merely touch along an edge do not overlap.
bool overlaps(const eng::Rect& a, const eng::Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// A picture of the label's own layer drawn over its glyphs hides them (a full
// screen overlay excepted).
void checkCovered(const eng::Node& parent, std::vector<std::string>& faults) {
  const auto& kids = parent.getChildren();
  for (size_t i = 0; i < kids.size(); ++i) {
    auto* l = dynamic_cast<const eng::Label*>(kids[i].get());
    if (!l || !shown(*l) || l->getString().empty()) continue;
    const eng::Rect ink = worldRect(*l, l->inkBox());
    for (size_t j = i + 1; j < kids.size(); ++j) {
      Picture p;
      if (!shown(*kids[j]) || !pictureOf(*kids[j], p) || p.box.size.width >= 700) continue;
      if (overlaps(ink, p.box)) faults.push_back("\"" + l->getString() + "\" is covered by " + p.name);
    }
  }
}

// Walks the tree in drawing order: each shown label is checked against the
// last picture drawn before it that holds the middle of its glyphs.
void walk(const eng::Node& n, std::vector<Picture>& under, std::vector<std::string>& faults) {
  if (!shown(n)) return;
  checkCovered(n, faults);
  std::vector<const eng::Node*> before, after;
  for (const auto& c : n.getChildren()) (c->getLocalZOrder() < 0 ? before : after).push_back(c.get());
  for (auto* c : before) walk(*c, under, faults);
  if (Picture p; pictureOf(n, p)) {
    under.push_back(p);
    for (const Picture& plate : paintedPlates(p.name)) under.push_back(plate);
  }
  if (auto* l = dynamic_cast<const eng::Label*>(&n); l && !l->getString().empty()) {
    const eng::Rect ink = worldRect(n, l->inkBox());
    const eng::Vec2 mid(ink.minX() + ink.size.width / 2, ink.minY() + ink.size.height / 2);
    for (auto it = under.rbegin(); it != under.rend(); ++it) {
      if (!it->box.containsPoint(mid)) continue;
      const eng::Rect& b = it->box;
      const float slack = 1;
      if (ink.minX() < b.minX() - slack || ink.maxX() > b.maxX() + slack || ink.minY() < b.minY() - slack ||
          ink.maxY() > b.maxY() + slack) {
        std::ostringstream o;
        o << "\"" << l->getString() << "\" (" << ink.minX() << ", " << ink.minY() << ")-(" << ink.maxX() << ", "
          << ink.maxY() << ") leaves " << it->name << " (" << b.minX() << ", " << b.minY() << ")-(" << b.maxX() << ", "
          << b.maxY() << ")";
        faults.push_back(o.str());
      }
      break;
    }
  }
  for (auto* c : after) walk(*c, under, faults);
}

class TextFitsTest : public menutest::MenuTest {
 protected:
  // Runs the scene a while (pop-in animations end) and checks every label on it.
  void check(const std::string& screenName, const std::string& code) {
    frames(90);
    std::vector<Picture> under;
    std::vector<std::string> faults;
    walk(*eng::Director::get().getRunningScene(), under, faults);
    for (const auto& f : faults) ADD_FAILURE() << code << " " << screenName << ": " << f;
    std::string error;
    // The error is not looked at: the screenshot is only for viewing, and failing to write it does
    // not fail the test.
    eng::sdl::screenshot(std::string(SILKHAND_BINARY_DIR) + "/fits-" + screenName + "-" + code + ".png", error);
  }
  // The frame after replaceScene gives the director a chance to make the switch before the running
  // scene is read.
  eng::Scene* show(eng::Ref<eng::Scene> scene) {
    eng::Director::get().replaceScene(scene.get());
    frames(1);
    return eng::Director::get().getRunningScene();
  }
  eng::Scene* blank() { return show(eng::Scene::create()); }
};

TEST_F(TextFitsTest, EveryLabelOfEveryScreenStaysOnItsPictureInEveryLanguage) {
  gd().setUserCoinDiff(1234567);
  // The packs with the longest price a store writes.
  for (const char* p : {"buy300Coins", "buy945Coins", "buy1725Coins", "buy3750Coins", "buy12150Coins", "buy40500Coins"})
    host_->setPrice(p, "NT$3,290.00");
  HCSVFile objectData, objectDataEx;
  ASSERT_TRUE(objectData.openFile("ObjectData.csv") && objectDataEx.openFile("ObjectDataEx.csv"));
  const tables::ObjectTable objects(objectData, objectDataEx);
  for (const char* code : lang::codes()) {
    SCOPED_TRACE(code);
    gd().setLanguage(code);
    gd().setCurZone(1);
    gd().setCurStage(1);

    show(StartScene::createScene(gd()));
    check("title", code);
    eng::Director::get().getRunningScene()->addChild(SettingLayer::createLayer(gd(), nullptr).get(), 10);
    check("settings", code);
    show(ZoneScene::createScene(gd()));
    check("zones", code);
    show(StageScene::createScene(gd()));
    check("stages", code);

    gd().setUserTeamer(2, 1);  // owned, not in use: its button says so
    auto panel = SkillUpLayer::createLayer(gd());
    blank()->addChild(panel.get(), 4);
    check("characters", code);
    panel->menuOnBtnSkill();
    check("skills", code);
    panel->menuOnBtnTeam();
    check("team", code);

    auto tutorial = TrainingLayer::createLayer(gd(), TrainingLayer::kFromTitle);
    blank()->addChild(tutorial.get(), 4);
    for (int step = 1; step <= 7; ++step) {
      check("tutorial-" + std::to_string(step), code);
      tutorial->menuOnBtnNextStep();
    }

    gd().setCurStage(12);
    show(GameScene::createScene(gd()));
    check("quest-board", code);
    frames(400);
    check("play", code);
    // The widest names of all in the three target plates.
    auto* play = dynamic_cast<GameScene*>(eng::Director::get().getRunningScene()->getChildren().front().get());
    ASSERT_NE(play, nullptr);
    std::vector<std::pair<float, std::string>> names;
    for (int id = 1; id <= objects.objectCount(); ++id) {
      auto l = eng::Label::createWithSystemFont(objects.objectName(id, code), "", 29);
      names.push_back({l->getContentSize().width, l->getString()});
    }
    std::sort(names.rbegin(), names.rend());
    for (int t = 0; t < 3; ++t) {
      play->getTargetNameLabel(t)->setString(names[size_t(t)].second);
      play->getTargetNameLabel(t)->setVisible(true);
    }
    check("play-longest-names", code);

    struct Dialog {
      const char* name;
      std::function<eng::Ref<eng::Node>()> make;
    };
    const Dialog dialogs[] = {
        {"result",
         [this] {
           auto d = ResultLayer::createLayer(gd(), GameScene::onScreen());
           d->setMyVisible();
           return eng::Ref<eng::Node>(d.get());
         }},
        {"fail", [this] { return eng::Ref<eng::Node>(FailLayer::createLayer(gd(), GameScene::onScreen()).get()); }},
        {"pause",
         [this] {
           auto d = PauseLayer::createLayer(gd(), GameScene::onScreen());
           d->setMyVisible();
           return eng::Ref<eng::Node>(d.get());
         }},
        {"zone-done",
         [this] {
           auto d = FinishLayer::createLayer(gd());
           d->setMyVisible();
           return eng::Ref<eng::Node>(d.get());
         }},
        {"shop", [this] { return eng::Ref<eng::Node>(ShopLayer::createLayer(gd()).get()); }},
        {"free-coins", [this] { return eng::Ref<eng::Node>(FreeCoinLayer::createLayer(gd()).get()); }},
        {"rate", [this] { return eng::Ref<eng::Node>(RateLayer::createLayer(gd()).get()); }},
        {"update", [this] { return eng::Ref<eng::Node>(UpdateLayer::createLayer(gd()).get()); }},
        // The longest note a message box shows, with the pair of buttons.
        {"message",
         [this, code] {
           const std::string note = ui::onPhoneText(ui::PhoneService::Download, code, "Hazelbrook");
           return eng::Ref<eng::Node>(MsgLayer::createMsgLayer(gd(), note, [](eng::Node*) {}).get());
         }},
    };
    for (const auto& d : dialogs) {
      gd().setCurStage(101);  // the zone notice follows the last stage of zone 1
      auto node = d.make();
      ASSERT_TRUE(node) << d.name;
      node->setVisible(true);
      blank()->addChild(node.get(), 4);
      check(d.name, code);
    }
  }
}

// A message box is as tall as what it holds: its buttons lie on its panel, and
// the panel ends no more than its rim and shadow under them, with one button
// and with two, in every language.
TEST_F(TextFitsTest, MessageBoxesEndCloseUnderTheirButtons) {
  for (const char* code : lang::codes()) {
    SCOPED_TRACE(code);
    gd().setLanguage(code);
    for (bool withGo : {false, true}) {
      SCOPED_TRACE(withGo ? "go and close" : "close");
      auto box = MsgLayer::createMsgLayer(gd(), MsgLayer::notEnoughCoinsText(code),
                                          withGo ? MsgLayer::Callback([](eng::Node*) {}) : nullptr);
      ASSERT_TRUE(box);
      box->setVisible(true);
      blank()->addChild(box.get(), 4);
      frames(90);
      Picture panel;
      eng::Node* background = box->buttonMenu->getChildByName("background");
      ASSERT_TRUE(background && pictureOf(*background, panel));
      float lowest = 1e9f;
      for (eng::MenuItemImage* b : {box->goButton, box->closeButton}) {
        Picture button;
        if (!b) continue;
        ASSERT_TRUE(pictureOf(*b, button));
        const eng::Rect &p = panel.box, &k = button.box;
        EXPECT_TRUE(k.minX() >= p.minX() && k.maxX() <= p.maxX() && k.minY() >= p.minY() && k.maxY() <= p.maxY())
            << button.name << " is not on the panel";
        lowest = std::min(lowest, k.minY());
      }
      EXPECT_LE(lowest - panel.box.minY(), 48) << "an empty band under the buttons";
    }
  }
}

}  // namespace
