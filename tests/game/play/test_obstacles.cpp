// Obstacles: hit points and skill G, taps through the real dispatcher, sounds,
// spreading, doors, walkers and clean-up at the end of a stage.
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/audio/null/audio_null.h"
#include "engine/resources.h"
#include "engine/render/texture.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "game/play/SpriteBtn.h"
#include "tests/game/play/play_fixture.h"

using playtest::PlayTest;
using playtest::StageDef;

namespace {

void collect(eng::Node* n, std::vector<SpriteBtn*>& out) {
  if (auto* b = dynamic_cast<SpriteBtn*>(n)) out.push_back(b);
  for (auto& c : n->getChildren()) collect(c.get(), out);
}

std::string tapAt(eng::Vec2 p) {
  char line[64];
  std::snprintf(line, sizeof line, "tap %.2f %.2f\n", p.x, p.y);
  return line;
}

// How many hit flashes the obstacle holds.
int flashes(SpriteBtn* b) {
  int n = 0;
  for (auto& c : b->getChildren())
    if (auto* s = dynamic_cast<eng::Sprite*>(c.get()); s && s != b->getBody() && s->getImageName().find("Hit000") != std::string::npos)
      ++n;
  return n;
}

}  // namespace

class ObstacleTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    picture("images/Alpha_108_108.png", 108, 108);
    picture("images/BloodBg.png", 92, 14);
    picture("images/BloodBar.png", 88, 10);
    for (int i = 1; i <= 3; ++i) picture("images/Hit000" + std::to_string(i) + ".png", 60, 60);
    for (const char* f : {"Wood1", "Stone1", "Stone2", "Iron1", "Iron2", "Iron3", "BSmoke1", "BSmoke7", "GSmoke1",
                          "WoodDoor1", "WoodDoor2", "IronDoor1", "IronDoor2", "Police1", "policeB_01", "panda01",
                          "wsmoke_king_01", "wsmoke01"})
      picture(std::string("images/Enemy/") + f + ".png", 100, 100);
    scene = eng::Scene::create();
    eng::Director::get().runWithScene(scene);
    eng::Director::get().tick(0);
  }
  void TearDown() override {
    scene = nullptr;
    PlayTest::TearDown();
  }

  void setSkillG(int level) { eng::SettingsStore::get().setIntegerForKey("iUserSkillGLv", level); }

  // A lone obstacle in a running scene without a play scene.
  SpriteBtn* make(int kind, int x = 360, int y = 500) {
    auto b = SpriteBtn::createSpriteBtn(kind, x, y);
    EXPECT_TRUE(b) << kind;
    if (!b) return nullptr;
    scene->addChild(b, 1);
    return b.get();
  }
  std::vector<SpriteBtn*> obstaclesIn(eng::Node* root) {
    std::vector<SpriteBtn*> out;
    collect(root, out);
    return out;
  }
  // Where an obstacle's tap area is on the screen (its centre).
  eng::Vec2 centre(eng::Node* n) const { return n->getWorldBoundingBox().origin + eng::Vec2(n->getWorldBoundingBox().size.width / 2, n->getWorldBoundingBox().size.height / 2); }
  void seconds(double s) { frames(int(std::lround(s * 60))); }

  eng::Ref<eng::Scene> scene;
};

TEST_F(ObstacleTest, HitPointsFollowSkillGButNeverDropBelowOneOrTouchPlates) {
  struct Case {
    int kind, level;
    float hp;
    int tapsToBreak;
  } cases[] = {
      {4, 7, 3, 3},        // 15 x 0.2
      {7, 7, 1, 1},        // a little keeps the minimum
      {1, 7, 1, 1}, {2, 7, 2, 2}, {3, 7, 3, 3},  // plates are never reduced
      {18, 1, 54, 54},     // 60 x 0.9
      {9, 1, 19.8f, 20},   // 22 x 0.9, not rounded
      {21, 0, 40, 40},
      {43, 5, 27.5f, 28},  // 55 x 0.5
  };
  for (const auto& c : cases) {
    setSkillG(c.level);
    SpriteBtn* b = make(c.kind);
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->getHp(), c.hp) << c.kind;
    EXPECT_FLOAT_EQ(b->getMaxHp(), c.hp) << c.kind;
    int taps = 0;
    while (b->getHp() > 0 && taps < 100) {
      b->menuOnHit(b->getHitItem());
      ++taps;
    }
    EXPECT_EQ(taps, c.tapsToBreak) << c.kind;
    b->removeFromParent();
  }
  // The green king of kind 9 after 19 taps: about 0.8 / 19.8 of its bar is left.
  setSkillG(1);
  SpriteBtn* g = make(9);
  for (int i = 0; i < 19; ++i) g->menuOnHit(g->getHitItem());
  EXPECT_NEAR(g->getHpBar()->getScaleX(), 0.8 / 19.8, 1e-4);
  EXPECT_GT(g->getHp(), 0);
}

TEST_F(ObstacleTest, KindsOutsideTheTableAreRefused) {
  for (int kind : {-1, 0, 22, 25, 29, 44, 1000}) EXPECT_FALSE(SpriteBtn::createSpriteBtn(kind, 0, 0)) << kind;
  for (int kind = 1; kind <= 43; ++kind)
    if (kind <= 21 || kind >= 30) {
      EXPECT_TRUE(SpriteBtn::createSpriteBtn(kind, 0, 0)) << kind;
    }
}

TEST_F(ObstacleTest, AKingSpreadsExactlyEighteenLittlesOnTwoRingsThenStops) {
  const eng::Vec2 offsets[18] = {{112, 0},    {56, -112},   {-56, -112},  {-112, 0},   {-56, 112},  {56, 112},
                                 {224, 0},    {168, -112},  {112, -224},  {0, -224},   {-112, -224}, {-168, -112},
                                 {-224, 0},   {-168, 112},  {-112, 224},  {0, 224},    {112, 224},  {168, 112}};
  SpriteBtn* king = make(4, 300, 500);
  auto littles = [&] { return int(obstaclesIn(scene).size()) - 1; };
  seconds(1.95);
  EXPECT_EQ(littles(), 0) << "nothing before the first period";
  seconds(0.1);
  ASSERT_EQ(littles(), 1);
  // Beat every little as it comes: the king does not make more for it.
  for (int period = 1; period < 18; ++period) {
    for (SpriteBtn* b : obstaclesIn(scene))
      if (b != king && b->getHp() > 0) b->menuOnHit(b->getHitItem());
    seconds(2.0);
  }
  EXPECT_EQ(king->getSpreadCount(), 18);
  seconds(2.0 * 5);
  EXPECT_EQ(king->getSpreadCount(), 18);
  // An untouched king: the littles stand on the two rings, each where the table puts it.
  king->removeFromParent();
  frames(60);  // the beaten littles finish breaking
  for (SpriteBtn* b : obstaclesIn(scene)) b->removeFromParent();
  SpriteBtn* k2 = make(8, 300, 500);
  seconds(2.0 * 20 + 0.1);
  std::vector<SpriteBtn*> made;
  for (SpriteBtn* b : obstaclesIn(scene))
    if (b != k2) made.push_back(b);
  ASSERT_EQ(made.size(), 18u);
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(made[i]->getKind(), 11);
    EXPECT_EQ(made[i]->getBody()->getPosition().x, 300 + offsets[i].x) << i;
    EXPECT_EQ(made[i]->getBody()->getPosition().y, 500 + offsets[i].y) << i;
  }
}

TEST_F(ObstacleTest, KingAndLittleAnimations) {
  SpriteBtn* king = make(4);
  frames(1);
  king->menuOnHit(king->getHitItem());
  // The bar shrinks at the tap, not at the end of the hit frames.
  EXPECT_FLOAT_EQ(king->getHpBar()->getScaleX(), 14.0f / 15.0f);
  frames(1);
  EXPECT_EQ(king->getBody()->getImageName(), "images/Enemy/BSmoke5.png");
  seconds(0.1);
  EXPECT_EQ(king->getBody()->getImageName(), "images/Enemy/BSmoke6.png");
  seconds(0.1);
  frames(1);
  EXPECT_EQ(king->getBody()->getImageName(), "images/Enemy/BSmoke1.png") << "the normal loop again";
  seconds(0.1);
  EXPECT_EQ(king->getBody()->getImageName(), "images/Enemy/BSmoke2.png");

  // A little grows from nothing to full size in 0.05 s.
  SpriteBtn* little = make(7);
  EXPECT_EQ(little->getBody()->getScale(), 0);
  frames(2);
  EXPECT_GT(little->getBody()->getScale(), 0);
  EXPECT_LT(little->getBody()->getScale(), 1);
  frames(2);
  EXPECT_FLOAT_EQ(little->getBody()->getScale(), 1);
}

// A stage with a layout of obstacles over the first slots of page 0.
class FieldObstacleTest : public ObstacleTest {
 protected:
  void SetUp() override {
    ObstacleTest::SetUp();
    writeObjects(20);
    // Layout 1: a stone over slot 0, an iron plate over slot 1, a black king over
    // slot 35, far from the plates.
    std::string grid = "0,0,0,0,0,0\n2,3,0,0,0,0\n";
    for (int g = 1; g < 7; ++g) grid += g == 5 ? "0,0,0,0,0,4\n" : "0,0,0,0,0,0\n";
    writeFile("EnemyLocationData.csv", grid);
    writeStages({{3, {1, {{5, 1}, {0, 0}, {0, 0}, {6, 1}}, {1, 1, 1, 33, 0}}}});
  }
  std::vector<SpriteBtn*> onField() { return obstaclesIn(gs()->getObjectMenu()); }
  SpriteBtn* ofKind(int kind) {
    for (SpriteBtn* b : obstaclesIn(gs())) if (b->getKind() == kind) return b;
    return nullptr;
  }
};

TEST_F(FieldObstacleTest, PlatesTakeTheTapsUntilTheyBreakThenTapsReachTheObject) {
  startStage(3);
  SpriteBtn* stone = ofKind(2);
  SpriteBtn* iron = ofKind(3);
  ASSERT_TRUE(stone && iron);
  EXPECT_EQ(stone->getBody()->getPosition(), GameScene::slotPosition(0, 0));
  effects();
  const int timeBefore = gs()->timeLeft;

  script(tapAt(screenPos(0, 0)));
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/HitRock.wav"});
  EXPECT_EQ(stone->getBody()->getImageName(), "images/Enemy/Stone2.png");
  EXPECT_EQ(gs()->timeLeft, timeBefore) << "the object under the stone was not tapped";

  script(tapAt(screenPos(0, 0)));
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/RockBroken.WAV"});
  EXPECT_FALSE(stone->getHitItem()->isEnabled());
  // During the break (four frames in 0.2 s) a tap reaches the object below.
  script(tapAt(screenPos(0, 0)));
  auto fx = effects();
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_TRUE(fx[0] == "sound/HitCorrect.WAV" || fx[0] == "sound/HitWrong.wav") << fx[0];
  eng::Ref<SpriteBtn> keep(stone);
  frames(13);
  EXPECT_EQ(stone->getParent(), nullptr) << "removed after its break frames";

  const char* ironPictures[] = {"images/Enemy/Iron2.png", "images/Enemy/Iron3.png"};
  for (const char* pic : ironPictures) {
    script(tapAt(screenPos(0, 1)));
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/HitIron.wav"});
    EXPECT_EQ(iron->getBody()->getImageName(), pic);
  }
  script(tapAt(screenPos(0, 1)));
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/IronBroken.wav"});
}

TEST_F(FieldObstacleTest, EverythingGoesWhenTheResultIsShownButRoundsKeepThem) {
  startStage(3);
  seconds(4.5);  // the roaming figure comes 0 + 4 s after play starts, the king spreads twice
  ASSERT_TRUE(ofKind(33)) << "the roaming figure";
  EXPECT_EQ(ofKind(33)->getParent(), gs());
  const size_t before = obstaclesIn(gs()).size();
  EXPECT_EQ(before, 3u + 2u + 1u);
  // The next round of the same stage keeps them all.
  gs()->gameState = GameScene::kQuestShow;
  ASSERT_TRUE(runUntilState(GameScene::kPlaying));
  EXPECT_GE(obstaclesIn(gs()).size(), before);
  // A won stage's result clears them, littles and roaming figure included, within one frame.
  gs()->gameState = GameScene::kResult;
  frames(1);
  EXPECT_EQ(gs()->gameState, GameScene::kWaiting);
  frames(1);
  EXPECT_TRUE(obstaclesIn(gs()).empty());
}

TEST_F(ObstacleTest, DoorsCloseAndTapsPushThemOpen) {
  // Untouched, a wooden door closes in 20 s and stays closed.
  SpriteBtn* door = make(20, 360, 600);
  EXPECT_EQ(door->getBody()->getPositionY(), 1256);
  EXPECT_EQ(door->getDoorLower()->getPositionY(), -44);
  seconds(10);
  EXPECT_NEAR(door->getBody()->getPositionY(), 1256 - 215, 1);
  EXPECT_NEAR(door->getHitItem()->getPositionY(), door->getBody()->getPositionY(), 0.01);
  seconds(10.1);
  EXPECT_EQ(door->getBody()->getPositionY(), 826);
  EXPECT_EQ(door->getDoorLower()->getPositionY(), 386);
  EXPECT_EQ(door->getHitItemLower()->getPositionY(), 386);
  seconds(5);
  EXPECT_EQ(door->getBody()->getPositionY(), 826);
  // Closed, both halves take taps where they now are, and each tap pushes them apart.
  effects();
  script(tapAt(centre(door->getHitItem())));
  script(tapAt(centre(door->getHitItemLower())));
  EXPECT_EQ(effects(), std::vector<std::string>(2, "sound/HitDoor.WAV"));
  EXPECT_EQ(door->getHp(), 18);
  seconds(0.1);
  EXPECT_GT(door->getBody()->getPositionY(), 826);
  EXPECT_LT(door->getDoorLower()->getPositionY(), 386);
  door->removeFromParent();

  // Tapped once a second from the start (both halves begin off the screen, so
  // the taps go straight to the tap action): a wooden door opens a little
  // further each time and breaks on the 20th tap; an iron door keeps closing
  // and breaks on the 40th.
  struct Case {
    int kind, taps;
    bool opens;
  } cases[] = {{20, 20, true}, {21, 40, false}};
  for (const auto& c : cases) {
    SpriteBtn* d = make(c.kind, 360, 600);
    eng::Ref<SpriteBtn> keep(d);
    frames(1);
    float last = d->getBody()->getPositionY();
    for (int i = 1; i <= c.taps; ++i) {
      d->menuOnHit(d->getHitItem());
      seconds(1);
      if (i < c.taps) {
        ASSERT_EQ(d->getParent(), scene.get()) << c.kind << " tap " << i;
        const float y = d->getBody()->getPositionY();
        if (c.opens) {
          EXPECT_GT(y, last) << "tap " << i;
        } else {
          EXPECT_NEAR(y, last - 5.8, 0.2) << "tap " << i;
        }
        EXPECT_NEAR(d->getHitItem()->getPositionY(), y, 0.01);
        last = y;
      }
    }
    EXPECT_EQ(d->getParent(), nullptr) << c.kind << " opens in 0.3 s and goes";
  }
}

TEST_F(ObstacleTest, WalkersCarryTheirBarAndTapAreaAndTapsDuringTheHitFramesOnlyCost) {
  SpriteBtn* p = make(33, 360, 500);
  eng::Ref<SpriteBtn> keep(p);
  const eng::Vec2 barOff = p->getHpBar()->getPosition() - p->getBody()->getPosition();
  EXPECT_EQ(barOff, eng::Vec2(-42, 142));
  frames(1);
  seconds(1);
  EXPECT_EQ(p->getBody()->getPosition(), eng::Vec2(160, 500));
  EXPECT_FALSE(p->getBody()->isFlippedX());
  seconds(1.5);  // walking right again: mirrored
  EXPECT_TRUE(p->getBody()->isFlippedX());
  const eng::Vec2 off = p->getHpBar()->getPosition() - p->getBody()->getPosition();
  EXPECT_NEAR(off.x, barOff.x, 0.01);
  EXPECT_NEAR(off.y, barOff.y, 0.01);
  EXPECT_NEAR(p->getHitItem()->getPositionX(), p->getBody()->getPositionX(), 0.01);
  // Where it stood at first there is nothing to tap now.
  effects();
  script(tapAt({360, 500}));
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(p->getHp(), 25);

  // Three taps within 0.2 s: three points, one run of hit frames and one flash.
  for (int i = 0; i < 3; ++i) {
    script(tapAt(centre(p->getHitItem())));
    frames(2);
  }
  EXPECT_EQ(p->getHp(), 22);
  EXPECT_EQ(flashes(p), 1);
  EXPECT_FLOAT_EQ(p->getHpBar()->getScaleX(), 24.0f / 25.0f);
  EXPECT_EQ(effects(), std::vector<std::string>(3, "sound/HitMovingEnemy.wav"));
  seconds(0.25);
  EXPECT_FALSE(p->isHitBusy());

  // A standing policeman restarts its hit frames on every tap.
  SpriteBtn* s = make(30, 200, 300);
  for (int i = 0; i < 3; ++i) {
    script(tapAt(centre(s->getHitItem())));
    frames(2);
  }
  EXPECT_EQ(flashes(s), 3);
  EXPECT_FLOAT_EQ(s->getHpBar()->getScaleX(), 17.0f / 20.0f);

  // A walker vanishes on its last tap with the break sound.
  while (p->getHp() > 1) p->menuOnHit(p->getHitItem());
  effects();
  p->menuOnHit(p->getHitItem());
  EXPECT_EQ(p->getParent(), nullptr);
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/HitMovingEnemy.WAV"});
}

TEST_F(ObstacleTest, AWanderingPandaStaysInItsBoxAndKeepsItsParts) {
  SpriteBtn* p = make(40, 360, 628);
  frames(1);
  const eng::Vec2 barOff = p->getHpBar()->getPosition() - p->getBody()->getPosition();
  for (int move = 0; move < 60; ++move) {
    seconds(1);
    const eng::Vec2 at = p->getBody()->getPosition();
    EXPECT_GE(at.x, 150); EXPECT_LE(at.x, 569);
    EXPECT_GE(at.y, 330); EXPECT_LE(at.y, 879);
    EXPECT_NEAR((p->getHpBar()->getPosition() - at).x, barOff.x, 1.01) << move;
    EXPECT_NEAR((p->getHpBar()->getPosition() - at).y, barOff.y, 1.01) << move;
    EXPECT_NEAR((p->getHitItem()->getPosition() - at).x, 0, 1.01) << move;
  }
}

TEST_F(ObstacleTest, EveryKindFindsItsPicturesAndSoundsInThePack) {
  // Each kind lives, is hit until it breaks and goes, on the default pack: a
  // frame or sound name that the pack does not have shows up as a log line.
  eng::resources::setRoot(std::string(SILKHAND_BINARY_DIR) + "/content");
  eng::TextureCache::clear();
  eng::setAudio(std::make_unique<eng::NullAudio>());
  setSkillG(7);
  eng::debuglog::clear();
  for (int kind = 1; kind <= 43; ++kind) {
    if (kind > 21 && kind < 30) continue;
    SpriteBtn* b = make(kind, 360, 600);
    eng::Ref<SpriteBtn> keep(b);
    frames(130);  // normal loops; kings spread once
    for (int i = 0; i < 20 && b->getHp() > 0; ++i) {
      b->menuOnHit(b->getHitItem());
      frames(15);
    }
    frames(60);
    EXPECT_EQ(b->getParent(), nullptr) << kind;
    for (SpriteBtn* o : obstaclesIn(scene)) o->removeFromParent();
    for (const auto& line : eng::debuglog::take()) ADD_FAILURE() << "kind " << kind << ": " << line;
  }
}
