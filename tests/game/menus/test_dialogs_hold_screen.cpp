// Every dialog of the game, on the screen that opens it and on the default
// pack: while it is shown, a tap anywhere on the screen reaches its own
// buttons or nothing; no button beneath it answers (every shown button of the
// screen is tapped at its centre), and the maps' pictures do not open a zone
// or stage. Once the dialog has gone, the buttons beneath answer again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/menu.h"
#include "game/app/AppDelegate.h"
#include "game/data/GameData.h"
#include "game/play/FinishLayer.h"
#include "game/play/GameScene.h"
#include "game/play/PlayStart.h"
#include "game/play/ResultLayer.h"
#include "game/store/RateLayer.h"
#include "game/store/UpdateLayer.h"
#include "game/ui/Dialog.h"
#include "game/ui/MsgLayer.h"
#include "game/ui/Navigation.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

using menutest::MenuTest;

class DialogsHoldTheScreenTest : public MenuTest {
 public:
  using MenuTest::frames;
  using MenuTest::gd;
  using MenuTest::screen;
  // The dialog of a kind shown in the running scene (the last one found), or null.
  template <class T = ui::Dialog>
  T* shownDialog() const {
    T* found = nullptr;
    visit(eng::Director::get().getRunningScene(), [&](eng::Node* n) {
      if (auto* d = dynamic_cast<T*>(n); d && d->isShown()) found = d;
    });
    return found;
  }
  static void visit(eng::Node* n, const std::function<void(eng::Node*)>& fn) {
    if (!n) return;
    fn(n);
    for (const auto& c : n->getChildren()) visit(c.get(), fn);
  }
  static bool under(const eng::Node* n, const eng::Node* root) {
    for (; n; n = n->getParent())
      if (n == root) return true;
    return false;
  }
  static eng::Vec2 centre(const eng::Node* n) {
    const eng::Rect b = n->getWorldBoundingBox();
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
  }
  void tapAt(eng::Vec2 p) { script("tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nframes 1\n"); }
  void tapNamed(const std::string& name) { script("tap " + at(name) + "\nframes 1\n"); }

  void title() {
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    frames(100);  // past the logo
  }
  void map(nav::Screen s) {
    gd().setCurZone(1);
    ASSERT_TRUE(nav::go(s));
    frames(40);
  }
  void play(int stage) {
    gd().setCurZone(1);
    std::string error;
    ASSERT_TRUE(startPlayScene(gd(), stage, error)) << error;
    frames(10);
    ASSERT_NE(gs(), nullptr);
  }
  void playPastBoard(int stage) {
    play(stage);
    frames(260);
  }
  GameScene* gs() const { return GameScene::onScreen(); }
  template <class T>
  T* addShown(eng::Ref<T> d, eng::Node* parent, int z) {
    d->setVisible(true);
    parent->addChild(d, z);
    frames(1);
    return d.get();
  }
};

TEST_F(DialogsHoldTheScreenTest, NothingBeneathAnyDialogAnswers) {
  struct Case {
    const char* what;
    std::function<void(DialogsHoldTheScreenTest&)> open;
    // Dialogs that go on a step or close with any tap (the tutorial, the
    // briefing) are tapped no more often than they stay up.
    int maxTaps = 1000;
  };
  const std::vector<Case> cases = {
      {"settings on the title",
       [](auto& t) {
         t.title();
         t.tapNamed("settingButton");
       }},
      {"tutorial on the title",
       [](auto& t) {
         t.title();
         t.tapNamed("trainingButton");
       },
       6},
      {"free coins on the title",
       [](auto& t) {
         t.title();
         t.tapNamed("button4");
       }},
      // On the desktop a phone-only button says what it does on a phone, in a message box.
      {"a phone-only button's message on the title",
       [](auto& t) {
         t.title();
         t.tapNamed("button0");
       }},
      {"a phone-only button's message on the free coins",
       [](auto& t) {
         t.title();
         t.tapNamed("button4");
         t.tapNamed("likeButton");
       }},
      {"update prompt on the title",
       [](auto& t) {
         t.title();
         t.addShown(UpdateLayer::createLayer(t.gd()), t.screen(), 3);
       }},
      {"skill panel on the zone map",
       [](auto& t) {
         t.map(nav::Screen::ZoneMap);
         t.tapNamed("skillButton");
       }},
      {"shop on the zone map",
       [](auto& t) {
         t.map(nav::Screen::ZoneMap);
         t.tapNamed("coinButton");
       }},
      {"message box on the skill panel",
       [](auto& t) {
         t.map(nav::Screen::StageMap);
         t.tapNamed("skillButton");
         t.tapNamed("skillTab");
         t.tapNamed("buySkill1");
       }},
      {"shop on the stage map",
       [](auto& t) {
         t.map(nav::Screen::StageMap);
         t.tapNamed("coinButton");
       }},
      {"a pack's message in the shop",
       [](auto& t) {
         t.map(nav::Screen::StageMap);
         t.tapNamed("coinButton");
         t.tapNamed("buy300Coins");
       }},
      {"skill panel on the stage map",
       [](auto& t) {
         t.map(nav::Screen::StageMap);
         t.tapNamed("skillButton");
       }},
      {"quest board of a first round", [](auto& t) { t.play(12); }},
      {"tutorial before stage 1", [](auto& t) { t.play(1); }, 6},
      {"briefing of stage 8", [](auto& t) { t.playPastBoard(8); }, 1},
      {"pause dialog",
       [](auto& t) {
         t.playPastBoard(12);
         t.tapNamed("pauseButton");
       }},
      {"shop during play",
       [](auto& t) {
         t.playPastBoard(12);
         t.tapNamed("coinPanelButton");
       }},
      {"not enough coins during play",
       [](auto& t) {
         t.playPastBoard(12);
         t.gd().setUserCoinDiff(-100000);
         t.tapNamed("hintButton");
       }},
      {"fail dialog",
       [](auto& t) {
         t.playPastBoard(12);
         t.gs()->timeLeft = 0;
         t.frames(130);
       }},
      {"result dialog",
       [](auto& t) {
         t.playPastBoard(12);
         dynamic_cast<ResultLayer*>(t.gs()->getChildByName("resultLayer"))->setMyVisible();
         t.frames(1);
       }},
      {"zone notice",
       [](auto& t) {
         t.playPastBoard(12);
         dynamic_cast<FinishLayer*>(t.gs()->getChildByName("finishLayer"))->setMyVisible();
         t.frames(1);
       }},
      {"skill panel on the result dialog",
       [](auto& t) {
         t.playPastBoard(12);
         auto* result = dynamic_cast<ResultLayer*>(t.gs()->getChildByName("resultLayer"));
         result->setMyVisible();
         t.frames(1);
         t.tapAt(centre(result->findNodeByName("skillButton")));
       }},
      {"rate prompt over the result dialog",
       [](auto& t) {
         t.playPastBoard(12);
         dynamic_cast<ResultLayer*>(t.gs()->getChildByName("resultLayer"))->setMyVisible();
         t.addShown(RateLayer::createLayer(t.gd()), t.gs(), 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gd().setUserCoinDiff(5000);
    c.open(*this);
    if (HasFatalFailure()) return;
    ui::Dialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    eng::Node* scene = eng::Director::get().getRunningScene();
    eng::Node* screenBefore = screen();

    // Every shown, enabled button outside the dialog, except where the dialog has a button of its own.
    std::vector<eng::Menu*> ownMenus;
    visit(dialog, [&](eng::Node* n) {
      if (auto* m = dynamic_cast<eng::Menu*>(n)) ownMenus.push_back(m);
    });
    int answered = 0;
    std::vector<eng::Vec2> beneath;
    visit(scene, [&](eng::Node* n) {
      auto* item = dynamic_cast<eng::MenuItem*>(n);
      if (!item || under(item, dialog) || !item->isShown() || !item->isEnabled()) return;
      const eng::Vec2 p = centre(item);
      if (p.x < 0 || p.y < 0 || p.x > 720 || p.y > 1136) return;
      // A picture of the dialog that covers the whole screen (the tutorial's, the board's) is no button of its own.
      for (eng::Menu* m : ownMenus)
        if (eng::MenuItem* own = m->isShown() ? m->itemAt(p) : nullptr;
            own && own->getWorldBoundingBox().size.width < 720)
          return;
      item->setCallback([&answered] { ++answered; });
      beneath.push_back(p);
    });
    // The maps' zone and stage pictures, which listen for taps themselves.
    for (const char* picture : {"zoneButton1", "stageButton1"})
      if (eng::Node* n = scene->findNodeByName(picture); n && n->isShown()) beneath.push_back(centre(n));
    // Before stage 1 nothing of the field is shown yet: a tap anywhere must still not start it.
    const bool anyBeneath = !beneath.empty();
    if (!anyBeneath) beneath = {{360, 568}, {40, 40}};

    int taps = 0;
    for (eng::Vec2 p : beneath) {
      if (taps++ == c.maxTaps) break;
      tapAt(p);
    }
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(eng::Director::get().getRunningScene(), scene);
    EXPECT_EQ(screen(), screenBefore);

    // The same taps reach the buttons once no dialog is up.
    for (ui::Dialog* d = shownDialog(); d; d = shownDialog()) d->setVisible(false);
    frames(1);
    if (!anyBeneath) {
      restartRun();
      continue;
    }
    tapAt(beneath.front());
    if (answered == 0) {
      EXPECT_NE(eng::Director::get().getRunningScene(), scene) << "the first button beneath";
    }
    restartRun();
  }
}

}  // namespace
