// The zone map and the stage map: pages, taps against drags, locks, snapping,
// arrows, back buttons and the coin label, driven by the runner's taps.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/content_parts.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/runner.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/menus/Paging.h"
#include "game/menus/StageScene.h"
#include "game/menus/ZoneScene.h"
#include "game/play/GameScene.h"
#include "game/play/PlayStart.h"
#include "game/store/ShopLayer.h"
#include "game/store/SkillUpLayer.h"
#include "game/ui/CoinLabel.h"
#include "game/ui/Navigation.h"
#include "tests/game/menus/menu_fixture.h"

namespace {

using menutest::MenuTest;

// Opens either map through the navigation and reads its state back by node name. The open helpers
// assert inside themselves, so a failure there ends the helper but not the calling test.
class MapTest : public MenuTest {
 protected:
  // The highest unlocked stage becomes s.
  void unlock(int s) {
    // The record takes a difference, so going from stage 250 to 101 passes -149; tests can lower
    // the progress as well as raise it.
    GameData* d = &gd();
    d->setUserStageDiff(s - d->getUserStage());
  }
  // Null unless a map is the running screen, so offset() needs openZones or openStages to have
  // succeeded first.
  MapLayer* map() const { return screenAs<MapLayer>(); }
  float offset() const { return map()->contentOffsetX(); }
  // Zone 0 means none chosen yet, which leaves the first page to the highest unlocked stage.
  void openZones(int curZone = 0) {
    gd().setCurZone(curZone);
    ASSERT_TRUE(nav::go(nav::Screen::ZoneMap));
    ASSERT_EQ(screenName(), "ZoneScene");
  }
  void openStages(int zone) {
    gd().setCurZone(zone);
    ASSERT_TRUE(nav::go(nav::Screen::StageMap));
    ASSERT_EQ(screenName(), "StageScene");
  }
  // The cast is unchecked: the name must belong to an existing label, and for image() to an
  // existing sprite.
  std::string text(const std::string& name) const { return static_cast<eng::Label*>(find(name))->getString(); }
  std::string image(const std::string& name) const { return static_cast<eng::Sprite*>(find(name))->getImageName(); }
};

TEST_F(MapTest, ZoneProgressAndTheFirstPageFollowTheHighestUnlockedStage) {
  struct Case {
    int stage, curZone;
    float offset;
    const char* z1;
    const char* z2;
    const char* z3;
  };
  // A page is 720 wide and a zone has 100 stages. Stage 250 lies in the third zone, so the map
  // opens two pages along at -1440 and that zone shows 250 - 200 = 50.
  const Case cases[] = {
      {1, 0, 0, "001/100", "000/100", "000/100"},
      {250, 0, -1440, "100/100", "100/100", "050/100"},
      {101, 0, -720, "100/100", "001/100", "000/100"},
      {250, 1, 0, "100/100", "100/100", "050/100"},  // a zone chosen before wins
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    unlock(c.stage);
    openZones(c.curZone);
    frames(40);
    EXPECT_EQ(offset(), c.offset);
    EXPECT_EQ(text("zoneProgress1"), c.z1);
    EXPECT_EQ(text("zoneProgress2"), c.z2);
    EXPECT_EQ(text("zoneProgress3"), c.z3);
  }
  // The second argument counts zones from 0, so 8 covers stages 801 to 900. Stage 810 gives 10,
  // and 901 is capped at 100.
  EXPECT_EQ(ZoneScene::progressText(900, 8), "100/100");
  EXPECT_EQ(ZoneScene::progressText(901, 8), "100/100");
  EXPECT_EQ(ZoneScene::progressText(810, 8), "010/100");
}

TEST_F(MapTest, ANewPlayerSeesZonesAheadLockedAndOpensZoneFiveOnceItIsReached) {
  openZones();
  // Zone 1 is open; the others are greyed under a padlock.
  for (int z = 1; z <= 9; ++z) {
    const std::string n = std::to_string(z);
    const eng::Node* lock = find("zoneButton" + n)->getChildByName("zoneLock" + n);
    EXPECT_EQ(lock != nullptr, z > 1) << z;
    EXPECT_EQ(find("zoneButton" + n)->getColor() == eng::Color3B(255, 255, 255), z == 1) << z;
  }
  const std::string right = at("rightArrow");
  // Four flips of -720 reach zone 5's page at -2880. Each wait lets the pages settle, because an
  // arrow pressed while they move is ignored.
  for (int i = 0; i < 4; ++i) script("tap " + right + "\nwait 0.5\n");
  ASSERT_EQ(offset(), -2880);
  script("tap " + at("zoneButton5") + "\nwait 0.5\n");
  EXPECT_EQ(screenName(), "ZoneScene");
  // Reached after the map was built: the lock is read again at the tap.
  unlock(401);
  // Stage 401 is the first of zone 5, the lowest progress that opens it.
  script("tap " + at("zoneButton5") + "\nframes 2\n");
  ASSERT_EQ(screenName(), "StageScene");
  EXPECT_EQ(gd().curZone(), 5);
}

TEST_F(MapTest, ATapOnALockedZoneOrStageShakesItWithABuzz) {
  struct Case {
    bool zones;
    const char* button;
  } cases[] = {{true, "zoneButton2"}, {false, "stageButton2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    unlock(1);
    if (c.zones) {
      openZones(1);
      // Zone 2's picture is on the second page, so the map is flipped there before the tap.
      script("tap " + at("rightArrow") + "\nwait 0.5\n");
    } else {
      openStages(1);
      frames(40);
    }
    eng::Node* button = find(c.button);
    const eng::Vec2 home = button->getPosition();
    // Drops the sounds made while getting here, so that the comparison below sees just the two
    // buzzes.
    eng::audio().takeEffects();
    // Two taps in a row: the second shake starts from home again, never from where the first had got to.
    script("tap " + at(c.button) + "\nframes 3\ntap " + at(c.button) + "\nframes 3\n");
    EXPECT_EQ(eng::audio().takeEffects(), (std::vector<std::string>{MapLayer::kLockedSound, MapLayer::kLockedSound}));
    // The shake is sideways only: three frames after the second tap x is off its place while y has
    // not changed. Thirty frames later the button must be exactly home, which fails if the second
    // shake took a displaced position as its start.
    EXPECT_NE(button->getPosition().x, home.x);
    EXPECT_EQ(button->getPosition().y, home.y);
    frames(30);
    EXPECT_EQ(button->getPosition(), home);
    EXPECT_EQ(screenName(), c.zones ? "ZoneScene" : "StageScene");
  }
}

TEST_F(MapTest, APageDragThatStartsOnAPictureIsNotATap) {
  // Moving the pages by 21 units is a drag, by 20 still a tap: zone map and stage map alike.
  for (bool zones : {true, false}) {
    SCOPED_TRACE(zones ? "zones" : "stages");
    // The map is opened afresh for each distance, as the 20 unit case leaves it for the next
    // screen.
    for (int moved : {21, 40, 20}) {
      SCOPED_TRACE(moved);
      if (zones)
        openZones(1);
      else
        openStages(1);
      const std::string button = zones ? "zoneButton1" : "stageButton1";
      const eng::Rect b = find(button)->getWorldBoundingBox();
      const float x = b.origin.x + b.size.width / 2, y = b.origin.y + b.size.height / 2;
      char s[200];
      // Press, move and release fall on separate frames, so the map sees the movement before the
      // finger lifts. The finger goes left, towards the next page, at constant height.
      std::snprintf(s, sizeof s, "press %.1f %.1f\nframes 1\nmove %.1f %.1f\nframes 1\nrelease %.1f %.1f\nwait 0.5\n",
                    x, y, x - float(moved), y, x - float(moved), y);
      script(s);
      if (moved > 20) {
        EXPECT_EQ(screenName(), zones ? "ZoneScene" : "StageScene");
        // Both drags are far below half a page (360), so the first page comes back.
        EXPECT_EQ(offset(), 0);  // snapped back
      } else {
        EXPECT_EQ(screenName(), zones ? "StageScene" : "GameScene");
      }
    }
  }
}

TEST_F(MapTest, ReleasedPagesSnapToTheNearestPageHalfwayGoingRight) {
  struct Case {
    bool zones;
    float from, to;
  };
  // Exactly half a page goes on to the right: -360 becomes -720, while -359 returns to 0. The same
  // holds at the far ends, where -5400 is 7.5 pages and lands on the ninth zone at -5760, and
  // -2520 is 3.5 pages and lands on the fifth stage page at -2880.
  const Case cases[] = {
      {true, -360, -720},    {true, -359, 0},       {true, -5400, -5760}, {true, -5399, -5040},
      {false, -2519, -2160}, {false, -2520, -2880}, {false, -10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    if (c.zones)
      openZones(1);
    else
      openStages(1);
    // Places the pages directly and calls the snapping itself, so the exact halfway values are
    // tested without a finger's path.
    map()->scrollView->setContentOffset({c.from, 0});
    map()->resetScroll();
    frames(20);
    EXPECT_EQ(offset(), c.to);
  }
  // A real drag by most of a page lands on the next page, not between two.
  openZones(1);
  // The finger travels 440 units, more than the 360 that half a page needs.
  script("drag 600 600 160 600 0.4\nwait 1\n");
  EXPECT_EQ(offset(), -720);
  // The drag state must be back at 0 once the pages rest.
  EXPECT_EQ(map()->dragState, 0);
}

TEST_F(MapTest, ArrowsFlipOnePageOnlyFromAPage) {
  openStages(1);
  const std::string left = at("leftArrow"), right = at("rightArrow");
  script("tap " + left + "\nwait 0.5\n");
  // On the first page the left arrow has nowhere to go.
  EXPECT_EQ(offset(), 0);
  // A second press while the pages still move does nothing.
  script("tap " + right + "\nframes 3\ntap " + right + "\nwait 0.5\n");
  EXPECT_EQ(offset(), -720);
  script("tap " + left + "\nwait 0.5\n");
  EXPECT_EQ(offset(), 0);
  map()->scrollView->setContentOffset({-2880, 0});
  script("tap " + right + "\nwait 0.5\n");
  // -2880 is the last of the five stage pages, so the right arrow leaves it alone.
  EXPECT_EQ(offset(), -2880);
  // -100 is not a multiple of 720, so neither arrow acts, and the offset stays where it was put
  // instead of snapping.
  map()->scrollView->setContentOffset({-100, 0});
  script("tap " + right + "\nwait 0.5\ntap " + left + "\nwait 0.5\n");
  EXPECT_EQ(offset(), -100);
}

TEST_F(MapTest, BackButtonsLeadToTheZoneMapAndTheTitle) {
  unlock(250);
  openStages(2);
  script("tap " + at("backButton") + "\nframes 1\n");
  ASSERT_EQ(screenName(), "ZoneScene");
  // The zone map opens on the zone the player came from.
  frames(40);
  // Zone 2 is one page along, although the highest stage, 250, would have led to zone 3 at -1440.
  EXPECT_EQ(offset(), -720);
  script("tap " + at("backButton") + "\nframes 1\n");
  EXPECT_EQ(screenName(), "StartScene");
}

TEST_F(MapTest, StageLocksAndTheFirstPage) {
  struct Case {
    int stage, zone, page, unlocked;
  };
  // The columns are highest stage, zone, expected page and expected unlocked buttons. With 20
  // stages to a page, stage 45 is on page (45 - 1) / 20 = 2. Progress beyond the zone stays on its
  // last page (101 in zone 1: page 4, all 100 open), and progress short of it gives the first page
  // with nothing open (150 in zone 3).
  const Case cases[] = {
      {1, 1, 0, 1},   {45, 1, 2, 45}, {100, 1, 4, 100}, {101, 1, 4, 100},
      {101, 2, 0, 1}, {150, 3, 0, 0}, {5, 0, 4, 0},  // no zone: nothing may start a stage below 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << " zone " << c.zone);
    unlock(c.stage);
    openStages(c.zone);
    frames(40);
    EXPECT_EQ(offset(), paging::pageOffset(c.page));
    int unlocked = 0;
    for (eng::Sprite* b : screenAs<StageScene>()->stageButtons) {
      const std::string& img = b->getImageName();
      EXPECT_TRUE(img == "images/YellowBtn.png" || img == "images/LockStage.png") << img;
      // The comparison adds 1 for each yellow button, so the sum is the number of unlocked stages.
      unlocked += img == "images/YellowBtn.png";
    }
    EXPECT_EQ(unlocked, c.unlocked);
  }
}

TEST_F(MapTest, ALockedStageCannotBeStarted) {
  struct Case {
    int stage, zone;
    const char* button;
  };
  // Each button is locked for its own reason: the next stage in the first zone, the one just past
  // the progress inside zone 2, and the first of a zone not reached at all.
  const Case cases[] = {{1, 1, "stageButton2"}, {150, 2, "stageButton151"}, {150, 3, "stageButton201"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    unlock(c.stage);
    openStages(c.zone);
    script("tap " + at(c.button) + "\nframes 5\n");
    EXPECT_EQ(screenName(), "StageScene");
    // Still 0 because no stage has been started in this run; the successful start at the end must
    // therefore come after this loop.
    EXPECT_EQ(gd().curStage(), 0);
  }
  // Unlocked after the map was built: the lock is read again at the tap.
  unlock(1);
  openStages(1);
  unlock(2);
  script("tap " + at("stageButton2") + "\nframes 2\n");
  EXPECT_EQ(screenName(), "GameScene");
  EXPECT_EQ(gd().curStage(), 2);
}

TEST_F(MapTest, AnUnlockedStageOpensThePlaySceneForIt) {
  unlock(200);
  openStages(2);
  // Stage 7 of zone 2: page 0, place 6.
  EXPECT_EQ(find("stageButton107"), screenAs<StageScene>()->stageButtons[6]);
  // Stage 107 is 100 stages of zone 1 plus 7, so the button's name carries the overall number and
  // not the place in the zone.
  script("tap " + at("stageButton107") + "\nframes 2\n");
  ASSERT_EQ(screenName(), "GameScene");
  EXPECT_EQ(gd().curStage(), 107);
  EXPECT_EQ(gd().curZone(), 2);
  ASSERT_NE(GameScene::onScreen(), nullptr);
}

TEST_F(MapTest, CoinAndCharacterChangesShowOnTheNextFrame) {
  for (bool zones : {true, false}) {
    SCOPED_TRACE(zones ? "zones" : "stages");
    if (zones)
      openZones();
    else
      openStages(1);
    GameData* d = &gd();
    // Read anew in each round, because the second map starts with the 250 coins added on the
    // first.
    const int coins = d->getUserCoin();
    // A different character per map makes sure that the picture has to change in the second round
    // too.
    d->setUserChar(zones ? 3 : 5);
    d->setUserCoinDiff(250);
    frames(1);
    EXPECT_EQ(text("coinLabel"), std::to_string(coins + 250));
    auto* skill = static_cast<eng::MenuItemImage*>(find("skillButton"));
    const std::string pic = zones ? "images/SkillUpBtn3.png" : "images/SkillUpBtn5.png";
    EXPECT_EQ(skill->getNormalImage()->getImageName(), pic);
    EXPECT_EQ(skill->getSelectedImage()->getImageName(), pic);
  }
}

TEST_F(MapTest, SkillPanelAndCoinShopOpenOverBothMaps) {
  for (bool zones : {true, false}) {
    SCOPED_TRACE(zones ? "zones" : "stages");
    if (zones)
      openZones();
    else
      openStages(1);
    SkillUpLayer* panel = map()->skillUpLayer;
    // The skill panel exists hidden from the moment the map is built; the shop further down is
    // searched for after its button was tapped.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), map());
    EXPECT_EQ(panel->getLocalZOrder(), 4);
    EXPECT_EQ(panel->getTag(), zones ? eng::kNoTag : StageScene::kSkillPanelTag);
    EXPECT_FALSE(panel->isVisible());
    script("tap " + at("skillButton") + "\nframes 1\n");
    EXPECT_TRUE(panel->isShown());

    // Picking an owned character in the panel renews the map's skill button on the next frame.
    gd().setUserTeamer(3, 1);
    // The team tab is opened through its handler. Character 3 was marked as owned just before, so
    // the tap picks it instead of having to buy it.
    panel->menuOnBtnTeam();
    script("tap " + at("buyChar3") + "\nframes 1\n");
    EXPECT_EQ(gd().getUserChar(), 3);
    EXPECT_EQ(static_cast<eng::MenuItemImage*>(map()->skillButton)->getNormalImage()->getImageName(),
              "images/SkillUpBtn3.png");
    panel->menuOnBtnClose();
    // Back to character 1, so that the stage map's round again starts from a different picture.
    gd().setUserChar(1);

    script("tap " + at("coinButton") + "\nframes 1\n");
    ShopLayer* shop = nullptr;
    for (const auto& c : map()->getChildren())
      if (auto* s = dynamic_cast<ShopLayer*>(c.get())) shop = s;
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->isShown());
    EXPECT_EQ(shop->getLocalZOrder(), 4);
    EXPECT_EQ(shop->getTag(), zones ? eng::kNoTag : StageScene::kShopTag);
  }
}

TEST_F(MapTest, TheShopWaitsUnderARingUntilItsPicturesAreInAndEachRingFitsItsButton) {
  // The browser's content in parts: the other screens and zone 2 still coming in.
  std::map<std::string, double> got{{"menus", 0.2}, {"zone2", 0.5}};
  std::vector<std::string> asked;
  // Parts not listed in got count as fully loaded. The functions hold got and asked by reference,
  // so changing a value in the test acts as loading progress.
  eng::parts::setSource({[&](const std::string& part) { return got.count(part) ? got[part] : 1.0; },
                         [&](const std::string& part) { asked.push_back(part); }});
  openZones();
  script("tap " + at("coinButton") + "\nframes 2\n");
  auto shopShown = [&] {
    for (const auto& c : map()->getChildren())
      if (auto* s = dynamic_cast<ShopLayer*>(c.get()); s && s->isShown()) return true;
    return false;
  };
  EXPECT_FALSE(shopShown()) << "no shop without its pictures";
  ASSERT_NE(find("coinButtonRing"), nullptr);
  // Only the tapped button's part is requested, and once, although zone 2 is unfinished as well.
  EXPECT_EQ(asked, (std::vector<std::string>{"menus"}));
  // A ring as wide as its button allows: the big zone picture's is the bigger.
  auto radius = [&](const char* ring) {
    // The ring's first child sits on its edge, so its distance from the ring's origin is the
    // radius.
    const eng::Vec2 top = find(ring)->getChildren().front()->getPosition();
    return std::hypot(top.x, top.y);
  };
  const eng::Size zone = find("zoneButton2")->getContentSize();
  EXPECT_NEAR(radius("zoneRing2"), std::min(zone.width, zone.height) * 0.42f, 1);
  EXPECT_GT(radius("zoneRing2"), 2 * radius("coinButtonRing"));
  // Loading completes without a second tap: the waiting ring must go and the shop open by itself.
  got["menus"] = 1;
  frames(2);
  EXPECT_EQ(find("coinButtonRing"), nullptr);
  EXPECT_TRUE(shopShown()) << "the shop opens once it is in";
  // The source refers to this test's local variables, so it is removed before they go out of
  // scope.
  eng::parts::setSource({});
}

TEST_F(MapTest, AStageWithObstaclesWaitsUnderARingForTheirPictures) {
  // The browser's content in parts: the obstacles still coming in. Zone 1's
  // first stages have none and start at once; stage 8 brings the first in.
  std::map<std::string, double> got{{"obstacles", 0.4}};
  eng::parts::setSource({[&](const std::string& part) { return got.count(part) ? got[part] : 1.0; }, {}});
  EXPECT_EQ(partsOfStage(7), std::vector<std::string>{});
  EXPECT_EQ(partsOfStage(8), std::vector<std::string>{"obstacles"});
  // Stage 8 has to be unlocked, or the tap would meet the lock and never get to the wait.
  unlock(10);
  openStages(1);
  script("tap " + at("stageButton8") + "\nframes 2\n");
  EXPECT_EQ(screenName(), "StageScene");
  EXPECT_NE(find("stageButton8Ring"), nullptr);
  got["obstacles"] = 1;
  frames(3);
  EXPECT_EQ(screenName(), "GameScene") << "stage 8 starts once its obstacles are in";
  EXPECT_EQ(gd().curStage(), 8);
  // The obstacles are missing again, which shows that stage 1 starts without asking for them.
  got["obstacles"] = 0;
  openStages(1);
  script("tap " + at("stageButton1") + "\nframes 2\n");
  EXPECT_EQ(screenName(), "GameScene");
  EXPECT_EQ(gd().curStage(), 1);
  eng::parts::setSource({});
}

TEST_F(MapTest, RunnerStartScenes) {
  std::string error;
  // The zone must be a number from 1 to 9; both neighbours of that range, a letter and a missing
  // value are refused with a message.
  for (const char* bad : {"stages:0", "stages:10", "stages:x", "stages"}) {
    EXPECT_FALSE(eng::Runner::get().startScene(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
  ASSERT_TRUE(eng::Runner::get().startScene("stages:3", error)) << error;
  EXPECT_EQ(screenName(), "StageScene");
  EXPECT_EQ(gd().curZone(), 3);
  EXPECT_EQ(gd().language(), "EN");
  ASSERT_TRUE(eng::Runner::get().startScene("zones", error)) << error;
  EXPECT_EQ(screenName(), "ZoneScene");
  // The zone was 3 after the start before this one, so starting at the zone map sets it to 1 and
  // does not keep it.
  EXPECT_EQ(gd().curZone(), 1);
  ASSERT_TRUE(eng::Runner::get().startScene("title", error)) << error;
  EXPECT_EQ(screenName(), "StartScene");
}

}  // namespace
