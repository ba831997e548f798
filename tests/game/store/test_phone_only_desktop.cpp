// The buttons whose service only a phone has, on the desktop's host, as a
// player reaches them on the default pack: each says, in the language in use,
// what it does on a phone, calls nobody and pays nothing; on a phone's host
// the same buttons call their methods.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "game/app/AppDelegate.h"
#include "game/data/GameData.h"
#include "game/store/FreeCoinLayer.h"
#include "game/store/UpdateLayer.h"
#include "game/ui/MsgLayer.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/support/phone_host.h"

namespace {

class PhoneOnlyTest : public menutest::MenuTest {
 public:
  using MenuTest::frames;
  using MenuTest::screen;
  void launch(const std::string& language) {
    eng::SettingsStore::get().setStringForKey("Language", language);
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    frames(100);  // past the logo
  }
  void tapNamed(const std::string& name) { script("tap " + at(name) + "\nframes 1\n"); }
  // The message boxes shown in the running scene.
  std::vector<MsgLayer*> boxes() const {
    std::vector<MsgLayer*> out;
    std::function<void(eng::Node*)> visit = [&](eng::Node* n) {
      if (auto* m = dynamic_cast<MsgLayer*>(n); m && m->isShown()) out.push_back(m);
      for (const auto& c : n->getChildren()) visit(c.get());
    };
    visit(eng::Director::get().getRunningScene());
    return out;
  }
};

struct Case {
  const char* what;
  const char* language;
  std::function<void(PhoneOnlyTest&)> press;
  const char* method;
  const char* text;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> c = {
      {"a sibling game on the strip", "EN", [](PhoneOnlyTest& t) { t.tapNamed("button0"); }, "DownloadProjectAlder",
       "On a phone, this button opens the store page of Alderwood, where you can download it."},
      {"the more-games list", "DE", [](PhoneOnlyTest& t) { t.tapNamed("button3"); }, "OpenMoreGame",
       "Auf dem Handy öffnet sich hier eine Liste unserer anderen Spiele."},
      {"like", "JP",
       [](PhoneOnlyTest& t) {
         t.tapNamed("button4");
         t.tapNamed("likeButton");
       },
       "LikeOnFB",
       "スマートフォンでは、このボタンでゲームのファンページが開きます。「いいね！」すると一度だけ1,000コインがもらえます。"},
      {"share", "KO",
       [](PhoneOnlyTest& t) {
         t.tapNamed("button4");
         t.tapNamed("shareButton");
       },
       "ShareOnAndroid", "휴대폰에서는 이 버튼으로 친구에게 게임을 공유할 수 있어요. 하루에 한 번 200코인을 드려요."},
      {"a sibling game in the free coins", "TW",
       [](PhoneOnlyTest& t) {
         t.tapNamed("button4");
         t.tapNamed("downloadButton0");
       },
       "DownloadProjectHazel", "在手機上，這個按鈕會開啟《Hazelbrook》的商店頁面，讓你下載。"},
      {"the community page", "TW", [](PhoneOnlyTest& t) { t.tapNamed("bahaButton"); }, "OpenBaha",
       "在手機上，這個按鈕會開啟遊戲的社群頁面。"},
      {"the update prompt's yes", "CN",
       [](PhoneOnlyTest& t) {
         UpdateLayer* prompt = nullptr;
         for (const auto& c : t.screen()->getChildren())
           if (auto* u = dynamic_cast<UpdateLayer*>(c.get())) prompt = u;
         ASSERT_NE(prompt, nullptr);
         prompt->menuOnBtnYes();
         t.frames(1);
       },
       "DownloadProjectRowan", "在手机上，这个按钮会打开游戏在应用商店的页面。"},
  };
  return c;
}

TEST_F(PhoneOnlyTest, OnTheDesktopEachSaysWhatItDoesOnAPhoneAndCallsNobody) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // The update prompt covers the title: only its own case asks for it.
    if (std::string(c.method) == "DownloadProjectRowan") host_->setAnswer("IsNewVersionAvailable", 1);
    launch(c.language);
    c.press(*this);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count(c.method), 0);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->textLabel->getString(), c.text);
    // The box is on top: its close button closes it and nothing else.
    const eng::Rect b = shown[0]->closeButton->getWorldBoundingBox();
    script("tap " + std::to_string(b.origin.x + b.size.width / 2) + " " +
           std::to_string(b.origin.y + b.size.height / 2) + "\nframes 1\n");
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(count(c.method), 0);
  }
}

TEST_F(PhoneOnlyTest, OnAPhoneEachCallsItsMethodAndSaysNothing) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    testutil::actAsPhone(*host_);
    // The update prompt covers the title: only its own case asks for it.
    if (std::string(c.method) == "DownloadProjectRowan") host_->setAnswer("IsNewVersionAvailable", 1);
    launch(c.language);
    c.press(*this);
    if (HasFatalFailure()) return;
    EXPECT_EQ(count(c.method), 1);
    EXPECT_TRUE(boxes().empty());
  }
}

TEST_F(PhoneOnlyTest, OnTheDesktopALikeOrAShareThatCannotHappenEarnsNothing) {
  eng::platform::useVirtualClock();
  eng::platform::clearAlerts();
  launch("EN");
  const int before = gd().getUserCoin();
  tapNamed("button4");
  for (const char* button : {"likeButton", "shareButton"}) {
    tapNamed(button);
    ASSERT_EQ(boxes().size(), 1u) << button;
    boxes()[0]->menuOnBtnClose();
    frames(1);
  }
  tapNamed("closeButton");
  EXPECT_EQ(gd().getUserCoin(), before);
  EXPECT_TRUE(eng::platform::pendingAlerts().empty());
  // The share can still be made on a phone the same day.
  EXPECT_EQ(eng::SettingsStore::get().getIntegerForKey("ShareDay", 0), 0);
}

}  // namespace
