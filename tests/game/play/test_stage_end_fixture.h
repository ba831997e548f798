// The play scene with its stage-end dialogs on the test pack: pictures for every
// button (so taps land), a scripted host that records its calls, and stand-ins
// for the stage and zone maps that the dialogs' buttons lead to.
#pragma once
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/menu.h"
#include "game/platform/HostBridge.h"
#include "game/platform/ScriptedHost.h"
#include "tests/support/phone_host.h"
#include "game/play/PlayStart.h"
#include "game/play/TrainingLayer.h"
#include "game/ui/Navigation.h"
#include "tests/game/play/play_fixture.h"

namespace playtest {

class StageEndTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    for (const char* dlg :
         {"images/ResultDlg.png", "images/FailDlg.png", "images/PauseDlg.png", "images/FinishLayer/FinishLayer.png"})
      picture(dlg, 720, 1136);
    for (const char* btn : {"images/VideoAdBtn.png", "images/NextBtn.png", "images/BackToChooseStageBtn.png",
                            "images/RestartGameBtn.png", "images/ExitGameBtn.png", "images/ClosePauseDlgBtn.png"})
      picture(btn, 150, 108);
    picture("images/Reset30sGameBtn.png", 150, 130);
    for (int c = 1; c <= 8; ++c) picture("images/SkillUpBtn" + std::to_string(c) + ".png", 128, 128);
    picture("images/FinishLayer/BackBtnEN.png", 260, 100);
    writeObjects(20);
    // Stages 1 … 100 of one page, each asking for one object 1; 101 so that the
    // record can point past stage 100.
    writeStages({{101, {1, {{1, 1}}}}});
    auto host = std::make_unique<ScriptedHost>(false);
    host_ = host.get();
    // A phone's stage end: the video button and the rate prompt are there.
    testutil::actAsPhone(*host_);
    setHost(std::move(host));
    registerPlayScene(gd());
    for (auto [screen, name] : {std::pair{nav::Screen::StageMap, "stage map"}, {nav::Screen::ZoneMap, "zone map"}}) {
      nav::install(screen, [name = std::string(name)] {
        auto scene = eng::Scene::create();
        scene->setName(name);
        return scene;
      });
    }
  }
  void TearDown() override {
    nav::uninstall(nav::Screen::StageMap);
    nav::uninstall(nav::Screen::ZoneMap);
    setHost(nullptr);
    PlayTest::TearDown();
  }

  // Opens stage n and plays past the round's start, which sets the clock to 60
  // after 3 s, and past the quest board, which takes every tap for 4 s.
  // Stage 1 opens the tutorial first, which is stepped through to its end.
  void startPlaying(int n) {
    if (n == 1) {
      startStage(n, false);
      ASSERT_TRUE(runUntilState(GameScene::kWaiting));
      for (int i = 0; i < 20; ++i) {
        TrainingLayer* tutorial = nullptr;
        for (const auto& c : gs()->getChildren())
          if (auto* t = dynamic_cast<TrainingLayer*>(c.get())) tutorial = t;
        if (!tutorial) break;
        tutorial->menuOnBtnNextStep();
        frames(1);
      }
      ASSERT_TRUE(runUntilState(GameScene::kPlaying));
    } else {
      startStage(n);
    }
    frames(250);
  }
  // Finds the one object of the stage and taps it; the win check a second later
  // moves to state 8, which shows the dialog in the same frame.
  void winStage() {
    auto [p, s] = findKind(1);
    ASSERT_GE(p, 0);
    gs()->setSlot(p, s, 1, 10101);
    script(tapAt(screenPos(p, s)));
    ASSERT_TRUE(runUntilState(GameScene::kWaiting, 70));
  }
  // Runs the clock out: 0:00 shows on one tick, time is up on the next.
  void runOutOfTime() {
    gs()->timeLeft = 0;
    for (int i = 0; i < 130 && !gs()->timeIsUp(); ++i) frames(1);
    ASSERT_TRUE(gs()->timeIsUp());
  }
  template <class T>
  T* dialog(const char* name) const {
    return dynamic_cast<T*>(gs()->getChildByName(name));
  }
  // Taps the centre of a named menu item of a dialog, through the dispatcher.
  void tapItem(eng::Node* layer, const char* item) {
    eng::Node* n = layer->findNodeByName(item);
    ASSERT_NE(n, nullptr) << item;
    script(tapAt(n->convertToWorldSpace({n->getContentSize().width / 2, n->getContentSize().height / 2})));
  }
  static std::string tapAt(eng::Vec2 at) { return "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n"; }
  std::string runningSceneName() const { return eng::Director::get().getRunningScene()->getName(); }
  std::vector<std::string> hostMethods() const {
    std::vector<std::string> out;
    for (const auto& c : host_->calls()) out.push_back(c.method);
    return out;
  }

  ScriptedHost* host_ = nullptr;
};

}  // namespace playtest
