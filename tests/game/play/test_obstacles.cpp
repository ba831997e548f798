// Obstacles: hit points and skill G, taps through the real dispatcher, sounds,
// spreading, doors, walkers and clean-up at the end of a stage.
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/audio/null/audio_null.h"
#include "engine/resources.h"
#include "engine/render/texture.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "game/data/SkillTables.h"
#include "game/play/SpriteBtn.h"
#include "tests/game/play/play_fixture.h"

using playtest::PlayTest;
using playtest::StageDef;

namespace {

// What the obstacle's dump says of it.
nlohmann::ordered_json fieldsOf(const SpriteBtn* b) {
  nlohmann::ordered_json j;
  b->dumpFields(j);
  return j;
}
int kindOf(const SpriteBtn* b) {
  return fieldsOf(b)["kind"].get<int>();
}
float hpOf(const SpriteBtn* b) {
  return fieldsOf(b)["hp"].get<float>();
}
float maxHpOf(const SpriteBtn* b) {
  return fieldsOf(b)["maxHp"].get<float>();
}
int spreadCountOf(const SpriteBtn* b) {
  return fieldsOf(b)["spreadCount"].get<int>();
}

// The obstacle's parts, by their names.
template <class T>
T* part(SpriteBtn* b, const char* name) {
  return dynamic_cast<T*>(b->findNodeByName(name));
}
eng::Sprite* body(SpriteBtn* b) {
  return part<eng::Sprite>(b, "body");
}
eng::Sprite* doorLower(SpriteBtn* b) {
  return part<eng::Sprite>(b, "doorLower");
}
eng::Sprite* hpBar(SpriteBtn* b) {
  return part<eng::Sprite>(b, "hpBar");
}
eng::MenuItemImage* hitArea(SpriteBtn* b) {
  return part<eng::MenuItemImage>(b, "hitArea");
}
eng::MenuItemImage* hitAreaLower(SpriteBtn* b) {
  return part<eng::MenuItemImage>(b, "hitAreaLower");
}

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
    if (auto* s = dynamic_cast<eng::Sprite*>(c.get());
        s && s != body(b) && s->getImageName().find("Hit000") != std::string::npos)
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
    for (const char* f :
         {"Wood1", "Stone1", "Stone2", "Iron1", "Iron2", "Iron3", "BSmoke1", "BSmoke7", "GSmoke1", "WoodDoor1",
          "WoodDoor2", "IronDoor1", "IronDoor2", "Police1", "policeB_01", "panda01", "wsmoke_king_01", "wsmoke01"})
      picture(std::string("images/Enemy/") + f + ".png", 100, 100);
    scene = eng::Scene::create();
    eng::Director::get().runWithScene(scene);
    eng::Director::get().tick(0);
  }
  void TearDown() override {
    scene = nullptr;
    PlayTest::TearDown();
  }

  // What a play scene tells the obstacles it makes when the player has skill G at the level.
  void setSkillG(int level) {
    skillG = level > 0 ? rules::Learned(skills::skillEffect(rules::kSkillG, level)) : std::nullopt;
  }

  // A lone obstacle in a running scene without a play scene.
  SpriteBtn* make(int kind, int x = 360, int y = 500) {
    auto b = SpriteBtn::createSpriteBtn(kind, x, y, {skillG, {}});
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
  eng::Vec2 centre(eng::Node* n) const {
    return n->getWorldBoundingBox().origin +
           eng::Vec2(n->getWorldBoundingBox().size.width / 2, n->getWorldBoundingBox().size.height / 2);
  }
  void seconds(double s) { frames(int(std::lround(s * 60))); }

  eng::Ref<eng::Scene> scene;
  rules::Learned skillG;
};

TEST_F(ObstacleTest, HitPointsFollowSkillGButNeverDropBelowOneOrTouchPlates) {
  struct Case {
    int kind, level;
    float hp;
    int tapsToBreak;
  } cases[] = {
      {4, 7, 3, 3},                                         // 15 x 0.2
      {7, 7, 1, 1},                                         // a little keeps the minimum
      {1, 7, 1, 1},      {2, 7, 2, 2},       {3, 7, 3, 3},  // plates are never reduced
      {18, 1, 54, 54},                                      // 60 x 0.9
      {9, 1, 19.8f, 20},                                    // 22 x 0.9, not rounded
      {21, 0, 40, 40},   {43, 5, 27.5f, 28},                // 55 x 0.5
  };
  for (const auto& c : cases) {
    setSkillG(c.level);
    SpriteBtn* b = make(c.kind);
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(hpOf(b), c.hp) << c.kind;
    EXPECT_FLOAT_EQ(maxHpOf(b), c.hp) << c.kind;
    int taps = 0;
    while (hpOf(b) > 0 && taps < 100) {
      b->menuOnHit();
      ++taps;
    }
    EXPECT_EQ(taps, c.tapsToBreak) << c.kind;
    b->removeFromParent();
  }
  // The green king of kind 9 after 19 taps: about 0.8 / 19.8 of its bar is left.
  setSkillG(1);
  SpriteBtn* g = make(9);
  for (int i = 0; i < 19; ++i) g->menuOnHit();
  EXPECT_NEAR(hpBar(g)->getScaleX(), 0.8 / 19.8, 1e-4);
  EXPECT_GT(hpOf(g), 0);
}

TEST_F(ObstacleTest, KindsOutsideTheTableAreRefused) {
  // The kinds of the table and no others: 1 … 21 and 30 … 43 today.
  for (int kind = -1; kind <= 100; ++kind)
    EXPECT_EQ(bool(SpriteBtn::createSpriteBtn(kind, 0, 0)), rules::isObstacleKind(kind)) << kind;
  for (int kind : {1000, INT_MIN}) EXPECT_FALSE(SpriteBtn::createSpriteBtn(kind, 0, 0)) << kind;
}

TEST_F(ObstacleTest, AKingSpreadsExactlyEighteenLittlesOnTwoRingsThenStops) {
  const eng::Vec2 offsets[18] = {{112, 0},  {56, -112},  {-56, -112}, {-112, 0}, {-56, 112},   {56, 112},
                                 {224, 0},  {168, -112}, {112, -224}, {0, -224}, {-112, -224}, {-168, -112},
                                 {-224, 0}, {-168, 112}, {-112, 224}, {0, 224},  {112, 224},   {168, 112}};
  SpriteBtn* king = make(4, 300, 500);
  auto littles = [&] { return int(obstaclesIn(scene).size()) - 1; };
  seconds(1.95);
  EXPECT_EQ(littles(), 0) << "nothing before the first period";
  seconds(0.1);
  ASSERT_EQ(littles(), 1);
  // Beat every little as it comes: the king does not make more for it.
  for (int period = 1; period < 18; ++period) {
    for (SpriteBtn* b : obstaclesIn(scene))
      if (b != king && hpOf(b) > 0) b->menuOnHit();
    seconds(2.0);
  }
  EXPECT_EQ(spreadCountOf(king), 18);
  seconds(2.0 * 5);
  EXPECT_EQ(spreadCountOf(king), 18);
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
    EXPECT_EQ(kindOf(made[i]), 11);
    EXPECT_EQ(body(made[i])->getPosition().x, 300 + offsets[i].x) << i;
    EXPECT_EQ(body(made[i])->getPosition().y, 500 + offsets[i].y) << i;
  }
}

TEST_F(ObstacleTest, KingAndLittleAnimations) {
  SpriteBtn* king = make(4);
  frames(1);
  king->menuOnHit();
  // The bar shrinks at the tap, not at the end of the hit frames.
  EXPECT_FLOAT_EQ(hpBar(king)->getScaleX(), 14.0f / 15.0f);
  frames(1);
  EXPECT_EQ(body(king)->getImageName(), "images/Enemy/BSmoke5.png");
  seconds(0.1);
  EXPECT_EQ(body(king)->getImageName(), "images/Enemy/BSmoke6.png");
  seconds(0.1);
  frames(1);
  EXPECT_EQ(body(king)->getImageName(), "images/Enemy/BSmoke1.png") << "the normal loop again";
  seconds(0.1);
  EXPECT_EQ(body(king)->getImageName(), "images/Enemy/BSmoke2.png");

  // A little grows from nothing to full size in 0.05 s.
  SpriteBtn* little = make(7);
  EXPECT_EQ(body(little)->getScale(), 0);
  frames(2);
  EXPECT_GT(body(little)->getScale(), 0);
  EXPECT_LT(body(little)->getScale(), 1);
  frames(2);
  EXPECT_FLOAT_EQ(body(little)->getScale(), 1);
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
  std::vector<SpriteBtn*> onField() { return obstaclesIn(playtest::named<eng::Menu>(gs(), "objectMenu")); }
  SpriteBtn* ofKind(int kind) {
    for (SpriteBtn* b : obstaclesIn(gs()))
      if (kindOf(b) == kind) return b;
    return nullptr;
  }
};

TEST_F(FieldObstacleTest, PlatesTakeTheTapsUntilTheyBreakThenTapsReachTheObject) {
  startStage(3);
  untilBoardGone();
  SpriteBtn* stone = ofKind(2);
  SpriteBtn* iron = ofKind(3);
  ASSERT_TRUE(stone && iron);
  EXPECT_EQ(body(stone)->getPosition(), GameScene::slotPosition(0, 0));
  effects();
  const int timeBefore = gs()->timeLeft;

  script(tapAt(screenPos(0, 0)));
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/HitRock.wav"});
  EXPECT_EQ(body(stone)->getImageName(), "images/Enemy/Stone2.png");
  EXPECT_EQ(gs()->timeLeft, timeBefore) << "the object under the stone was not tapped";

  script(tapAt(screenPos(0, 0)));
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/RockBroken.WAV"});
  EXPECT_FALSE(hitArea(stone)->isEnabled());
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
    EXPECT_EQ(body(iron)->getImageName(), pic);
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
  EXPECT_EQ(body(door)->getPositionY(), 1256);
  EXPECT_EQ(doorLower(door)->getPositionY(), -44);
  seconds(10);
  EXPECT_NEAR(body(door)->getPositionY(), 1256 - 215, 1);
  EXPECT_NEAR(hitArea(door)->getPositionY(), body(door)->getPositionY(), 0.01);
  seconds(10.1);
  EXPECT_EQ(body(door)->getPositionY(), 826);
  EXPECT_EQ(doorLower(door)->getPositionY(), 386);
  EXPECT_EQ(hitAreaLower(door)->getPositionY(), 386);
  seconds(5);
  EXPECT_EQ(body(door)->getPositionY(), 826);
  // Closed, both halves take taps where they now are, and each tap pushes them apart.
  effects();
  script(tapAt(centre(hitArea(door))));
  script(tapAt(centre(hitAreaLower(door))));
  EXPECT_EQ(effects(), std::vector<std::string>(2, "sound/HitDoor.WAV"));
  EXPECT_EQ(hpOf(door), 18);
  seconds(0.1);
  EXPECT_GT(body(door)->getPositionY(), 826);
  EXPECT_LT(doorLower(door)->getPositionY(), 386);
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
    float last = body(d)->getPositionY();
    for (int i = 1; i <= c.taps; ++i) {
      d->menuOnHit();
      seconds(1);
      if (i < c.taps) {
        ASSERT_EQ(d->getParent(), scene.get()) << c.kind << " tap " << i;
        const float y = body(d)->getPositionY();
        if (c.opens) {
          EXPECT_GT(y, last) << "tap " << i;
        } else {
          EXPECT_NEAR(y, last - 5.8, 0.2) << "tap " << i;
        }
        EXPECT_NEAR(hitArea(d)->getPositionY(), y, 0.01);
        last = y;
      }
    }
    EXPECT_EQ(d->getParent(), nullptr) << c.kind << " opens in 0.3 s and goes";
  }
}

TEST_F(ObstacleTest, WalkersCarryTheirBarAndTapAreaAndTapsDuringTheHitFramesOnlyCost) {
  SpriteBtn* p = make(33, 360, 500);
  eng::Ref<SpriteBtn> keep(p);
  const eng::Vec2 barOff = hpBar(p)->getPosition() - body(p)->getPosition();
  EXPECT_EQ(barOff, eng::Vec2(-42, 142));
  frames(1);
  seconds(1);
  EXPECT_EQ(body(p)->getPosition(), eng::Vec2(160, 500));
  EXPECT_FALSE(body(p)->isFlippedX());
  seconds(1.5);  // walking right again: mirrored
  EXPECT_TRUE(body(p)->isFlippedX());
  const eng::Vec2 off = hpBar(p)->getPosition() - body(p)->getPosition();
  EXPECT_NEAR(off.x, barOff.x, 0.01);
  EXPECT_NEAR(off.y, barOff.y, 0.01);
  EXPECT_NEAR(hitArea(p)->getPositionX(), body(p)->getPositionX(), 0.01);
  // Where it stood at first there is nothing to tap now.
  effects();
  script(tapAt({360, 500}));
  EXPECT_TRUE(effects().empty());
  EXPECT_EQ(hpOf(p), 25);

  // Three taps within 0.2 s: three points, one run of hit frames and one flash.
  for (int i = 0; i < 3; ++i) {
    script(tapAt(centre(hitArea(p))));
    frames(2);
  }
  EXPECT_EQ(hpOf(p), 22);
  EXPECT_EQ(flashes(p), 1);
  EXPECT_FLOAT_EQ(hpBar(p)->getScaleX(), 24.0f / 25.0f);
  EXPECT_EQ(effects(), std::vector<std::string>(3, "sound/HitMovingEnemy.wav"));
  seconds(0.25);
  // The hit frames are over: the next tap plays them again, with a flash of its own.
  p->menuOnHit();
  EXPECT_EQ(flashes(p), 2);

  // A standing policeman restarts its hit frames on every tap.
  SpriteBtn* s = make(30, 200, 300);
  for (int i = 0; i < 3; ++i) {
    script(tapAt(centre(hitArea(s))));
    frames(2);
  }
  EXPECT_EQ(flashes(s), 3);
  EXPECT_FLOAT_EQ(hpBar(s)->getScaleX(), 17.0f / 20.0f);

  // A walker vanishes on its last tap with the break sound.
  while (hpOf(p) > 1) p->menuOnHit();
  effects();
  p->menuOnHit();
  EXPECT_EQ(p->getParent(), nullptr);
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/HitMovingEnemy.WAV"});
}

TEST_F(ObstacleTest, AWanderingPandaStaysInItsBoxAndKeepsItsParts) {
  SpriteBtn* p = make(40, 360, 628);
  frames(1);
  const eng::Vec2 barOff = hpBar(p)->getPosition() - body(p)->getPosition();
  for (int move = 0; move < 60; ++move) {
    seconds(1);
    const eng::Vec2 at = body(p)->getPosition();
    EXPECT_GE(at.x, 150);
    EXPECT_LE(at.x, 569);
    EXPECT_GE(at.y, 330);
    EXPECT_LE(at.y, 879);
    EXPECT_NEAR((hpBar(p)->getPosition() - at).x, barOff.x, 1.01) << move;
    EXPECT_NEAR((hpBar(p)->getPosition() - at).y, barOff.y, 1.01) << move;
    EXPECT_NEAR((hitArea(p)->getPosition() - at).x, 0, 1.01) << move;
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
  for (const rules::ObstacleKind& k : rules::obstacleKinds()) {
    const int kind = k.kind;
    SpriteBtn* b = make(kind, 360, 600);
    eng::Ref<SpriteBtn> keep(b);
    frames(130);  // normal loops; kings spread once
    for (int i = 0; i < 20 && hpOf(b) > 0; ++i) {
      b->menuOnHit();
      frames(15);
    }
    frames(60);
    EXPECT_EQ(b->getParent(), nullptr) << kind;
    for (SpriteBtn* o : obstaclesIn(scene)) o->removeFromParent();
    for (const auto& line : eng::debuglog::take()) ADD_FAILURE() << "kind " << kind << ": " << line;
  }
}

// Kinds that are not in the game, planted as rows of the table with their own
// pictures and sounds: a glass pane, an ember king that spreads embers, and a
// pacing mime as the roaming figure. Nothing but the rows tells the game how
// they look, sound, move and break.
class PlantedKindTest : public ObstacleTest {
 protected:
  static std::vector<rules::ObstacleKind> rows() {
    using G = rules::ObstacleGroup;
    rules::ObstacleKind glass{.kind = 60,
                              .name = "glass pane",
                              .group = G::plate,
                              .hitPoints = 2,
                              .loweredBy = 0,
                              .debut = 3,
                              .picture = "images/Enemy/Glass1.png",
                              .hitSound = "sound/HitGlass.wav",
                              .breakSound = "sound/GlassBroken.wav",
                              .broken = {"Glass", 3, 4, 0, 0.05f},
                              .shakes = true,
                              .art = "stone"};
    glass.cracked[1] = "images/Enemy/Glass2.png";
    const rules::ObstacleKind emberKing{.kind = 61,
                                        .name = "ember king",
                                        .group = G::king,
                                        .hitPoints = 4,
                                        .debut = 3,
                                        .little = 62,
                                        .spreadEvery = 1.0f,
                                        .layer = 2,
                                        .bar = rules::Bar::low,
                                        .picture = "images/Enemy/ember_king_1.png",
                                        .hitSound = "sound/HitEmber.wav",
                                        .breakSound = "sound/EmberBroken.wav",
                                        .normal = {"ember_king_", 1, 2},
                                        .hit = {"ember_king_hit", 1, 1},
                                        .broken = {"ember_break", 1, 2},
                                        .art = "black smoke"};
    const rules::ObstacleKind ember{.kind = 62,
                                    .name = "ember",
                                    .group = G::little,
                                    .hitPoints = 1,
                                    .debut = 3,
                                    .picture = "images/Enemy/ember1.png",
                                    .hitSound = "sound/HitEmber.wav",
                                    .breakSound = "sound/EmberBroken.wav",
                                    .normal = {"ember", 1, 2},
                                    .broken = {"ember_break", 1, 2},
                                    .art = "black smoke"};
    const rules::ObstacleKind mime{.kind = 63,
                                   .name = "mime",
                                   .group = G::walker,
                                   .hitPoints = 3,
                                   .debut = 3,
                                   .walk = rules::Walk::paces,
                                   .bar = rules::Bar::high,
                                   .picture = "images/Enemy/mime1.png",
                                   .hitSound = "sound/HitMime.wav",
                                   .breakSound = "sound/MimeGone.wav",
                                   .normal = {"mime", 1, 2},
                                   .hit = {"mime_hit", 1, 1},
                                   .art = "police"};
    return {glass, emberKing, ember, mime};
  }

  void SetUp() override {
    ObstacleTest::SetUp();
    for (const auto& k : planted_rows_)
      for (const auto& name : rules::pictureNames(k)) picture(name, 100, 100);
    writeObjects(20);
    // Layout 1: the glass over slot 0, the ember king over slot 35; the mime
    // comes 4 s after play starts.
    std::string grid = "0,0,0,0,0,0\n60,0,0,0,0,0\n";
    for (int g = 1; g < 7; ++g) grid += g == 5 ? "0,0,0,0,0,61\n" : "0,0,0,0,0,0\n";
    writeFile("EnemyLocationData.csv", grid);
    writeStages({{3, {1, {{5, 1}}, {1, 1, 1, 63, 0}}}});
  }

  SpriteBtn* ofKind(int kind) {
    for (SpriteBtn* b : obstaclesIn(gs()))
      if (kindOf(b) == kind) return b;
    return nullptr;
  }

  const std::vector<rules::ObstacleKind> planted_rows_ = rows();
  rules::PlantedKinds planted_{planted_rows_};
};

TEST_F(PlantedKindTest, APlantedKindComesOnTheFieldTakesItsTapsBreaksAndTheStageIsWon) {
  startStage(3);
  untilBoardGone();
  // The target lies under the glass.
  gs()->setSlot(0, 0, 5, 10501);
  SpriteBtn* glass = ofKind(60);
  SpriteBtn* king = ofKind(61);
  ASSERT_TRUE(glass && king);
  EXPECT_EQ(body(glass)->getPosition(), GameScene::slotPosition(0, 0));
  EXPECT_EQ(body(glass)->getImageName(), "images/Enemy/Glass1.png");
  EXPECT_EQ(glass->getLocalZOrder(), 1);
  EXPECT_EQ(king->getLocalZOrder(), 2) << "the row's layer";
  EXPECT_TRUE(hpBar(king)) << "a low bar";
  EXPECT_FALSE(hpBar(glass));
  EXPECT_FLOAT_EQ(maxHpOf(king), 4);

  effects();
  const int timeBefore = gs()->timeLeft;
  script(tapAt(screenPos(0, 0)));
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/HitGlass.wav"});
  EXPECT_EQ(body(glass)->getImageName(), "images/Enemy/Glass2.png") << "cracked with one hit point left";
  EXPECT_EQ(gs()->timeLeft, timeBefore) << "the target under the glass was not tapped";
  script(tapAt(screenPos(0, 0)));
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/GlassBroken.wav"});
  eng::Ref<SpriteBtn> keepGlass(glass);
  frames(4);
  EXPECT_EQ(body(glass)->getImageName(), "images/Enemy/Glass4.png") << "the break frames, 0.05 s each";
  frames(6);
  EXPECT_EQ(glass->getParent(), nullptr) << "gone after its break frames";

  // The king spreads its own little kind every second, the first beside it.
  const int spread = spreadCountOf(king);
  seconds(2);
  EXPECT_EQ(spreadCountOf(king), spread + 2);
  std::vector<SpriteBtn*> embers;
  for (SpriteBtn* b : obstaclesIn(gs()))
    if (kindOf(b) == 62) embers.push_back(b);
  ASSERT_EQ(int(embers.size()), spread + 2);
  EXPECT_EQ(body(embers[0])->getPosition(), body(king)->getPosition() + eng::Vec2(112, 0));
  SpriteBtn* ember = embers[0];
  effects();
  ember->menuOnHit();
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/EmberBroken.wav"});

  // The mime comes as the roaming figure, paces with its bar, and goes at its third tap.
  seconds(1);
  SpriteBtn* mime = ofKind(63);
  ASSERT_TRUE(mime);
  EXPECT_EQ(mime->getParent(), gs());
  EXPECT_TRUE(hpBar(mime));
  const eng::Vec2 start = body(mime)->getPosition();
  seconds(0.5);
  EXPECT_NE(body(mime)->getPosition(), start) << "it paces";
  eng::Ref<SpriteBtn> keepMime(mime);
  effects();
  for (int i = 0; i < 3; ++i) {
    script(tapAt(centre(hitArea(mime))));
    frames(15);
  }
  EXPECT_EQ(effects(), (std::vector<std::string>{"sound/HitMime.wav", "sound/HitMime.wav", "sound/MimeGone.wav"}));
  EXPECT_EQ(mime->getParent(), nullptr);

  // The target was under the glass: the stage is won, and every obstacle goes.
  script(tapAt(screenPos(0, 0)));
  ASSERT_TRUE(runUntilState(GameScene::kWaiting, 70));
  frames(1);
  EXPECT_TRUE(obstaclesIn(gs()).empty());
}
