// The free-coins dialog: which favours can still be earned, what a close pays
// and announces, and the daily share by the local calendar.
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "game/data/GameData.h"
#include "game/store/FreeCoinLayer.h"
#include "tests/game/store/prompts_fixture.h"

namespace {

// Opens the free-coins dialog on a test scene, taps it at fixed screen points and checks what ends
// up in the settings store, the alert list and the host's call record. Pressing a button and being
// paid are separate steps: a press calls the host, and closing the dialog pays out and raises the
// alerts. Coins are read back through a second store opened on the same directory, so the totals
// show what was really written. Most tests run from open() to closeDialog(); the ones that remove
// the dialog directly do so to leave the payout out.
constexpr int64_t kDay = 86400;
// 2027-03-05 12:00:00 UTC.
constexpr int64_t kMarch5 = eng::platform::kVirtualEpoch + 63 * kDay + 12 * 3600;

// The buttons form one column with centres 114 apart: like at 937, share at 823, then the
// downloads from 709 down. These points must match the dialog's layout, because every tap in these
// tests lands by position.
const eng::Vec2 kLike{360, 937}, kShare{360, 823}, kClose{627, 1049};
// The i-th download button, counted from the top: 0 gives y 709 and 4 gives 709 - 456 = 253.
eng::Vec2 downloadAt(int i) {
  return {360, 709.0f - 114 * i};
}

class FreeCoinTest : public storetest::PromptTest {
 protected:
  // The base SetUp ends by setting a time of its own, so setNow must come after it. The button
  // pictures are 100 high with centres 114 apart, which leaves a gap of 14 so that a tap at one
  // centre cannot hit its neighbour.
  void SetUp() override {
    PromptTest::SetUp();
    setNow(kMarch5);
    testutil::writePicture("images/FreeCoinLayer/FreeCoinDlg.png", 720, 1136);
    testutil::writePicture("images/FreeCoinLayer/MsgCloceBtn.png", 76, 76);
    testutil::writePicture("images/FreeCoinLayer/TitleEN.png", 300, 60);
    for (const char* b :
         {"Like", "Share", "ProjectHazel", "ProjectAlder", "ProjectBirch", "ProjectLarch", "ProjectCedar"}) {
      testutil::writePicture(std::string("images/FreeCoinLayer/Share/") + b + "Btn.png", 600, 100);
      testutil::writePicture(std::string("images/FreeCoinLayer/Share/") + b + "Btn2.png", 600, 100);
    }
  }
  // The host calls recorded up to this point are thrown away at the end, so a later hostCalls()
  // lists only what the test itself caused. The scene holds the dialog; the returned pointer is
  // good only while the dialog is still in it.
  FreeCoinLayer* open() {
    auto dialog = FreeCoinLayer::createLayer(gd());
    dialog->setVisible(true);
    scene()->addChild(dialog, 2);
    frames(1);
    hostCalls();
    return dialog.get();
  }
  // The parent is checked before the next frame runs. Afterwards treat d as gone; the tests call
  // open() again for a new dialog.
  void closeDialog(FreeCoinLayer* d) {
    tap(kClose);
    ASSERT_EQ(d->getParent(), nullptr);
    frames(1);
  }
  // Enabled state of like, share and the five download buttons.
  static std::vector<bool> enabled(FreeCoinLayer* d) {
    std::vector<bool> v = {d->likeButton->isEnabled(), d->shareButton->isEnabled()};
    for (auto* b : d->downloadButtons) v.push_back(b->isEnabled());
    return v;
  }
  // Same order as enabled(), so one index means the same favour in both lists.
  static std::vector<bool> labelsShown(FreeCoinLayer* d) {
    std::vector<bool> v;
    for (auto* l : d->buttonLabels) v.push_back(l->isVisible());
    return v;
  }
};

TEST_F(FreeCoinTest, FreshInstallOffersEveryFavourWithItsLabel) {
  FreeCoinLayer* d = open();
  EXPECT_EQ(enabled(d), std::vector<bool>(7, true));
  EXPECT_EQ(labelsShown(d), std::vector<bool>(7, true));
  EXPECT_EQ(d->buttonLabels[0]->getString(), "Like");
  EXPECT_EQ(d->buttonLabels[1]->getString(), "Share");
  for (int k = 2; k < 7; ++k) EXPECT_EQ(d->buttonLabels[k]->getString(), "Download");
  for (int k = 0; k < 7; ++k) {
    // Each label sits one unit above its button's centre: 938 against 937 for like, 824 against
    // 823 for share.
    EXPECT_EQ(d->buttonLabels[k]->getPosition(), eng::Vec2(525, 938.0f - 114 * k)) << k;
    EXPECT_EQ(d->buttonLabels[k]->getColor(), eng::kBlack);
    EXPECT_EQ(d->buttonLabels[k]->getFontSize(), 30);
  }
  EXPECT_EQ(d->likeButton->getPosition(), kLike);
  EXPECT_EQ(d->shareButton->getPosition(), kShare);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(d->downloadButtons[i]->getPosition(), downloadAt(i));
}

TEST_F(FreeCoinTest, LabelsFollowTheLanguageAndOtherCodesGetNone) {
  struct Case {
    const char* code;
    const char* like;
    const char* share;
    const char* download;
  };
  const Case cases[] = {
      {"TW", "按讚", "每日分享", "下載"},
      {"CN", "点赞", "每日分享", "下载"},
      {"JP", "いいね！", "シェア", "ダウンロード"},
      {"KO", "좋아요", "공유", "다운로드"},
      {"DE", "Gefällt mir", "Teilen", "Herunterladen"},
      {"HK", "", "", ""},
  };
  for (const Case& c : cases) {
    // The language is set before the dialog is created, since each case expects a new dialog to
    // come up already in that language.
    gd().setLanguage(c.code);
    FreeCoinLayer* d = open();
    EXPECT_EQ(d->buttonLabels[0]->getString(), c.like) << c.code;
    EXPECT_EQ(d->buttonLabels[1]->getString(), c.share) << c.code;
    EXPECT_EQ(d->buttonLabels[6]->getString(), c.download) << c.code;
    // Removing the dialog skips the close, so no case pays coins or asks the host about installed
    // games.
    d->removeFromParent();
  }
}

TEST_F(FreeCoinTest, TheButtonsCallTheirHostMethods) {
  FreeCoinLayer* d = open();
  tap(kLike);
  tap(kShare);
  for (int i = 0; i < 5; ++i) tap(downloadAt(i));
  EXPECT_EQ(hostCalls(),
            (std::vector<std::string>{"LikeOnFB", "ShareOnAndroid", "DownloadProjectHazel", "DownloadProjectAlder",
                                      "DownloadProjectBirch", "DownloadProjectLarch", "DownloadProjectCedar"}));
  EXPECT_EQ(d->likePressed, 1);
  EXPECT_TRUE(d->sharePressed);
  // Nothing is paid and nothing changes on screen until the close.
  EXPECT_EQ(storedCoins(), 2000);
  EXPECT_EQ(enabled(d), std::vector<bool>(7, true));
  EXPECT_TRUE(eng::platform::raisedAlerts().empty());
}

TEST_F(FreeCoinTest, ClosingWithoutAnyFavourPaysNothing) {
  FreeCoinLayer* d = open();
  closeDialog(d);
  // 2000 is also what storedCoins() returns when no coin count has been saved, so this holds
  // whether or not the close writes one.
  EXPECT_EQ(storedCoins(), 2000);
  EXPECT_TRUE(eng::platform::raisedAlerts().empty());
  // Every sibling game is asked about on each close, the one without a button first.
  EXPECT_EQ(hostCalls(),
            (std::vector<std::string>{"IsDownloadProjectMaple", "IsDownloadProjectHazel", "IsDownloadProjectAlder",
                                      "IsDownloadProjectBirch", "IsDownloadProjectLarch", "IsDownloadProjectCedar"}));
}

TEST_F(FreeCoinTest, LikeIsPaidOnceEver) {
  FreeCoinLayer* d = open();
  tap(kLike);
  // The second tap must not add a second reward: the total below is 2000 + 1000, not 4000.
  tap(kLike);
  closeDialog(d);
  EXPECT_EQ(storedCoins(), 3000);
  EXPECT_EQ(stored("IsGetLikeCoinAlready"), 1);
  EXPECT_EQ(alertMessages(), std::vector<std::string>{"Thanks for liking our page! You receive 1,000 coins."});
  EXPECT_EQ(eng::platform::raisedAlerts()[0].title, "Message");
  // The next day and ever after the like button stays off, its label hidden.
  setNow(kMarch5 + 40 * kDay);
  d = open();
  EXPECT_FALSE(d->likeButton->isEnabled());
  EXPECT_FALSE(d->buttonLabels[0]->isVisible());
  tap(kLike);  // a disabled button takes no tap
  closeDialog(d);
  EXPECT_EQ(storedCoins(), 3000);
}

TEST_F(FreeCoinTest, ShareIsPaidOncePerDayOfTheMonth) {
  FreeCoinLayer* d = open();
  tap(kShare);
  // Both values are already stored before the close. The press uses up the day's share, while the
  // 200 coins wait for closeDialog().
  EXPECT_EQ(stored("ShareTime"), kMarch5);
  EXPECT_EQ(stored("ShareDay"), 5);
  closeDialog(d);
  EXPECT_EQ(storedCoins(), 2200);
  EXPECT_EQ(alertMessages(), std::vector<std::string>{"Thanks for sharing! You receive 200 coins."});

  // Only the day of the month is compared with the last share, and the clock
  // must have passed the moment of that share.
  struct Case {
    const char* when;
    int64_t at;
    bool enabled;
  };
  // The stored share is 5 March at noon. Adding 31 days gives 5 April, the same day number, so the
  // button stays off; adding 32 gives 6 April and turns it on. Going back 27 days gives 6
  // February: the day number differs, but the time is before the share, so it stays off.
  const Case cases[] = {
      {"later the same day", kMarch5 + 3600, false},
      {"the next day", kMarch5 + kDay, true},
      {"the 5th of the next month", kMarch5 + 31 * kDay, false},
      {"the 6th of the next month", kMarch5 + 32 * kDay, true},
      {"a clock set back to the 4th", kMarch5 - kDay, false},
      {"a clock set back to last month's 6th", kMarch5 - 27 * kDay, false},
  };
  for (const Case& c : cases) {
    setNow(c.at);
    d = open();
    EXPECT_EQ(d->shareButton->isEnabled(), c.enabled) << c.when;
    EXPECT_EQ(d->buttonLabels[1]->isVisible(), c.enabled) << c.when;
    // No case taps share or closes the dialog, so each one is compared with the same stored share
    // of 5 March.
    d->removeFromParent();
  }
}

TEST_F(FreeCoinTest, LeavingWithoutClosingPaysNothing) {
  FreeCoinLayer* d = open();
  tap(kLike);
  tap(kShare);
  d->removeFromParent();  // the title scene replaced with the dialog still open
  frames(1);
  d = open();
  EXPECT_TRUE(d->likeButton->isEnabled());
  EXPECT_FALSE(d->shareButton->isEnabled());  // the share was stored when pressed
  // The new dialog knows nothing of the presses made in the old one, so this close pays neither
  // the like nor the share.
  closeDialog(d);
  EXPECT_EQ(storedCoins(), 2000);
  EXPECT_TRUE(eng::platform::raisedAlerts().empty());
}

TEST_F(FreeCoinTest, InstalledSiblingGamesArePaidOnceEachWhateverWasPressed) {
  // Only an answer of exactly 1 counts as installed. The 2, the -1, the missing method and the
  // game with no scripted answer must all leave the coins and the stored flags alone.
  host->setAnswer("IsDownloadProjectMaple", 1);  // the one without a button
  host->setAnswer("IsDownloadProjectHazel", 2);
  host->setAnswer("IsDownloadProjectAlder", -1);
  host->setAnswer("IsDownloadProjectBirch", 1);
  host->setMissing("IsDownloadProjectLarch");
  FreeCoinLayer* d = open();
  closeDialog(d);
  // 2000 to start with, plus 1000 each for Maple and Birch, although no button was pressed.
  EXPECT_EQ(storedCoins(), 4000);
  EXPECT_EQ(alertMessages(), (std::vector<std::string>{"Thanks for downloading Maplewood! You receive 1,000 coins.",
                                                       "Thanks for downloading Birchfield! You receive 1,000 coins."}));
  EXPECT_EQ(stored("IsDownloadProjectMaple"), 1);
  EXPECT_EQ(stored("IsDownloadProjectBirch"), 1);
  EXPECT_EQ(stored("IsDownloadProjectHazel"), 0);
  EXPECT_EQ(stored("IsDownloadProjectAlder"), 0);

  // Paid ones are not asked about again, and their buttons are off.
  hostCalls();
  d = open();
  // Index 4 is the third download button, Birch, after like, share, Hazel and Alder. Maple was
  // paid as well but has no button to turn off.
  EXPECT_EQ(enabled(d), (std::vector<bool>{true, true, true, true, false, true, true}));
  EXPECT_EQ(labelsShown(d), (std::vector<bool>{true, true, true, true, false, true, true}));
  closeDialog(d);
  EXPECT_EQ(hostCalls(), (std::vector<std::string>{"IsDownloadProjectHazel", "IsDownloadProjectAlder",
                                                   "IsDownloadProjectLarch", "IsDownloadProjectCedar"}));
  EXPECT_EQ(storedCoins(), 4000);
}

TEST_F(FreeCoinTest, OneCloseAnnouncesEveryRewardInOrder) {
  struct Case {
    const char* code;
    const char* title;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"TW",
       "訊息",
       {"感謝你為粉絲專頁按讚！獲得1000金幣。", "感謝你分享給朋友！獲得200金幣。",
        "感謝下載《Cedarline》！獲得1000金幣。"}},
      {"CN",
       "消息",
       {"感谢你为主页点赞！获得1000金币。", "感谢你分享给朋友！获得200金币。",
        "感谢下载《Cedarline》！获得1000金币。"}},
      {"JP",
       "お知らせ",
       {"「いいね！」ありがとう！1,000コインをゲット！", "シェアありがとう！200コインをゲット！",
        "「Cedarline」のダウンロードありがとう！1,000コインをゲット！"}},
      {"KO",
       "알림",
       {"좋아요를 눌러 주셔서 감사해요! 1,000코인을 드려요.", "공유해 주셔서 감사해요! 200코인을 드려요.",
        "《Cedarline》 다운로드 감사해요! 1,000코인을 드려요."}},
      {"DE",
       "Nachricht",
       {"Danke für dein „Gefällt mir“! Du bekommst 1.000 Münzen.", "Danke fürs Teilen! Du bekommst 200 Münzen.",
        "Danke, dass du „Cedarline“ geladen hast! Du bekommst 1.000 Münzen."}},
      {"HK", "", {}},  // no alert for a code without a title; the coins all the same
  };
  int day = 0;
  for (const Case& c : cases) {
    // Like and download rewards are paid once, so their flags are cleared for every language. This
    // has to happen before open(), or the like button would come up disabled.
    eng::SettingsStore::get().setIntegerForKey("IsGetLikeCoinAlready", 0);
    eng::SettingsStore::get().setIntegerForKey("IsDownloadProjectCedar", 0);
    host->setAnswer("IsDownloadProjectCedar", 1);
    // The share flag is not cleared; the date moves on instead. The six cases run from 6 to 11
    // March, each a later day with a new day number, so share can be earned every time.
    setNow(kMarch5 + (++day) * kDay);
    eng::platform::clearAlerts();
    // Coins add up over the cases, so each one checks its own gain: 1000 for the like, 200 for the
    // share and 1000 for the download.
    const int before = storedCoins();
    gd().setLanguage(c.code);
    FreeCoinLayer* d = open();
    tap(kLike);
    tap(kShare);
    closeDialog(d);
    EXPECT_EQ(storedCoins() - before, 2200) << c.code;
    EXPECT_EQ(alertMessages(), c.messages) << c.code;
    for (const auto& a : eng::platform::raisedAlerts()) EXPECT_EQ(a.title, c.title) << c.code;
  }
}

TEST_F(FreeCoinTest, GetTimeReadsTheLocalCalendar) {
  // 2027-03-05 12:00:00 UTC is 21:30:07 in a zone 9 h 30 min ahead, one second on.
  setNow(kMarch5 + 7);
  // This must follow setNow, which installs the clock with a zone offset of 0. The offset is in
  // seconds, and 12:00:07 plus 9:30 reads as 21:30:07 on the same day.
  eng::platform::setClockForTesting([this] { return now; }, 9 * 3600 + 30 * 60);
  // Months count from 1, so March is 3. A field name that is not known, or an empty one, gives 0.
  const std::pair<const char*, int> cases[] = {{"year", 2027}, {"mon", 3}, {"day", 5},  {"hour", 21},
                                               {"min", 30},    {"sec", 7}, {"week", 0}, {"", 0}};
  for (const auto& [field, value] : cases) EXPECT_EQ(FreeCoinLayer::getTime(field), value) << field;
  // Shares count by that local day: 00:30 of the 6th there is still the 5th in UTC.
  eng::platform::setClockForTesting([this] { return now; }, 12 * 3600 + 30 * 60);
  // 12:00:07 plus 12:30 passes midnight and becomes 00:30:07 on the 6th.
  EXPECT_EQ(FreeCoinLayer::getTime("day"), 6);
}

}  // namespace
