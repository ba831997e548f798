// Obstacles: creation, hit points, taps and sounds, spreading, doors, paths and
// clean-up. The frame animations are in SpriteBtnAnimations.cpp.
#include "game/play/SpriteBtn.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/data/GameData.h"
#include "game/data/PlayRules.h"
#include "game/data/SkillTables.h"
#include "game/play/GameScene.h"
#include "game/ui/Screen.h"

namespace {

enum class Bar { none, low, high };

struct KindInfo {
  const char* picture;
  Bar bar;
  const char* hitSound;
  const char* breakSound;
};

const char* const kMovingHit = "sound/HitMovingEnemy.wav";
// A different file from the hit sound: resource names are case-sensitive.
const char* const kMovingBreak = "sound/HitMovingEnemy.WAV";

// First picture, bar, hit and break sound (the hit points are rules::hitPoints).
const KindInfo* kindInfo(int kind) {
  static const KindInfo table[] = {
      /* 0 */ {nullptr, Bar::none, nullptr, nullptr},
      /* 1 */ {"images/Enemy/Wood1.png", Bar::none, "sound/HitWood.wav", "sound/HitWood.wav"},
      /* 2 */ {"images/Enemy/Stone1.png", Bar::none, "sound/HitRock.wav", "sound/RockBroken.WAV"},
      /* 3 */ {"images/Enemy/Iron1.png", Bar::none, "sound/HitIron.wav", "sound/IronBroken.wav"},
      /* 4 */ {"images/Enemy/BSmoke1.png", Bar::low, "sound/HitSmoke.wav", "sound/SmokeBroken.wav"},
      /* 5 */ {"images/Enemy/BSmoke1.png", Bar::low, "sound/HitSmoke.wav", "sound/SmokeBroken.wav"},
      /* 6 */ {"images/Enemy/BSmoke1.png", Bar::low, "sound/HitSmoke.wav", "sound/SmokeBroken.wav"},
      /* 7 */ {"images/Enemy/BSmoke7.png", Bar::none, "sound/HitSmoke.wav", "sound/SmokeBroken.wav"},
      /* 8 */ {"images/Enemy/GSmoke1.png", Bar::low, "sound/HitGreenEnemy.WAV", "sound/GreenEnemyBroken.WAV"},
      /* 9 */ {"images/Enemy/GSmoke1.png", Bar::low, "sound/HitGreenEnemy.WAV", "sound/GreenEnemyBroken.WAV"},
      /* 10 */ {"images/Enemy/GSmoke1.png", Bar::low, "sound/HitGreenEnemy.WAV", "sound/GreenEnemyBroken.WAV"},
      /* 11 */ {"images/Enemy/GSmoke7.png", Bar::none, "sound/HitGreenEnemy.WAV", "sound/GreenEnemyBroken.WAV"},
      /* 12 */
      {"images/Enemy/Pmonster_king_01.png", Bar::low, "sound/HitGreenEnemy.WAV", "sound/GreenEnemyBroken.WAV"},
      /* 13 */ {"images/Enemy/Pmonster0001.png", Bar::none, "sound/HitGreenEnemy.WAV", "sound/GreenEnemyBroken.WAV"},
      /* 14 */ {"images/Enemy/thunder_king_01.png", Bar::low, "sound/HitYellowEnemy.wav", "sound/HitYellowEnemy.wav"},
      /* 15 */ {"images/Enemy/thunder0001.png", Bar::none, "sound/HitYellowEnemy.wav", "sound/HitYellowEnemy.wav"},
      /* 16 */ {"images/Enemy/chain_king_01.png", Bar::low, "sound/HitGreenEnemy.WAV", "sound/GreenEnemyBroken.WAV"},
      /* 17 */ {"images/Enemy/chain01.png", Bar::none, "sound/HitGreenEnemy.WAV", "sound/GreenEnemyBroken.WAV"},
      /* 18 */ {"images/Enemy/wsmoke_king_01.png", Bar::low, "sound/HitSmoke.wav", "sound/SmokeBroken.wav"},
      /* 19 */ {"images/Enemy/wsmoke01.png", Bar::none, "sound/HitSmoke.wav", "sound/SmokeBroken.wav"},
      /* 20 */ {"images/Enemy/WoodDoor1.png", Bar::none, "sound/HitDoor.WAV", "sound/HitDoor.WAV"},
      /* 21 */ {"images/Enemy/IronDoor1.png", Bar::none, "sound/HitDoor.WAV", "sound/HitDoor.WAV"},
  };
  static const KindInfo walkers[] = {
      /* 30 */ {"images/Enemy/Police1.png", Bar::high, kMovingHit, kMovingBreak},
      /* 31 */ {"images/Enemy/Police1.png", Bar::high, kMovingHit, kMovingBreak},
      /* 32 */ {"images/Enemy/Police1.png", Bar::high, kMovingHit, kMovingBreak},
      /* 33 */ {"images/Enemy/policeB_01.png", Bar::high, kMovingHit, kMovingBreak},
      /* 34 */ {"images/Enemy/policeB_01.png", Bar::high, kMovingHit, kMovingBreak},
      /* 35 */ {"images/Enemy/policeB_01.png", Bar::high, kMovingHit, kMovingBreak},
      /* 36 */ {"images/Enemy/Ninja0001.png", Bar::high, kMovingHit, kMovingBreak},
      /* 37 */ {"images/Enemy/Ninja0001.png", Bar::high, kMovingHit, kMovingBreak},
      /* 38 */ {"images/Enemy/Ninja0001.png", Bar::high, kMovingHit, kMovingBreak},
      /* 39 */ {"images/Enemy/panda01.png", Bar::high, kMovingHit, kMovingBreak},
      /* 40 */ {"images/Enemy/panda01.png", Bar::high, kMovingHit, kMovingBreak},
      /* 41 */ {"images/Enemy/guard01.png", Bar::high, kMovingHit, kMovingBreak},
      /* 42 */ {"images/Enemy/guard01.png", Bar::high, kMovingHit, kMovingBreak},
      /* 43 */ {"images/Enemy/joker_01.png", Bar::high, kMovingHit, kMovingBreak},
  };
  if (kind >= 1 && kind <= 21) return &table[kind];
  if (kind >= 30 && kind <= 43) return &walkers[kind - 30];
  return nullptr;
}

// Where the littles of a king go, by how many it has made: two rings of a
// hexagonal grid around it.
constexpr int kSpreadMax = rules::kLittlesPerKing;
const eng::Vec2 kSpreadOffsets[kSpreadMax] = {
    {112, 0},  {56, -112},   {-56, -112},  {-112, 0}, {-56, 112},  {56, 112},   {224, 0}, {168, -112}, {112, -224},
    {0, -224}, {-112, -224}, {-168, -112}, {-224, 0}, {-168, 112}, {-112, 224}, {0, 224}, {112, 224},  {168, 112}};

// Doors: the upper half starts above the screen and closes down to 826, the
// lower half starts below it and closes up to 386.
constexpr float kDoorUpperOpen = 1256, kDoorUpperShut = 826;
constexpr float kDoorLowerOpen = -44, kDoorLowerShut = 386;

eng::Ref<eng::MenuItemImage> tapArea(eng::Sprite* over, SpriteBtn* owner) {
  auto item = eng::MenuItemImage::create("images/Alpha_108_108.png", "images/Alpha_108_108.png",
                                         [owner](eng::MenuItem* i) { owner->menuOnHit(i); });
  const eng::Size s = over->getContentSize();
  item->setScale(s.width / 108.0f, s.height / 108.0f);
  item->setPosition(over->getPosition());
  return item;
}

eng::Ref<eng::Action> moveTo(float d, eng::Vec2 to) {
  return eng::MoveTo::create(d, to);
}

}  // namespace

eng::Ref<SpriteBtn> SpriteBtn::createSpriteBtn(int kind, int x, int y) {
  return ui::built(new SpriteBtn(), &SpriteBtn::initSpriteBtn, kind, x, y);
}

bool SpriteBtn::initSpriteBtn(int k, int x, int y) {
  const KindInfo* info = kindInfo(k);
  if (!info) {
    eng::log("no obstacle of kind %d", k);
    return false;
  }
  kind = k;
  posX = x;
  posY = y;
  spreadCount = 0;
  // Skill G lowers the hit points of everything but the plates, never below one.
  const int level = GameData::getInstance()->getUserSkillLv(rules::kSkillG);
  rules::Learned skillG;
  if (level > 0 && level <= 7) {
    GameScene* scene = GameScene::getInstance();
    skillG = scene ? scene->skillTable[rules::kSkillG - 1][level - 1] : skills::skillEffect(rules::kSkillG, level);
  }
  hp = rules::hitPointsInPlay(kind, skillG);
  maxHp = hp;

  auto bodySprite = eng::Sprite::create(info->picture);
  body = bodySprite.get();
  body->setPosition(float(posX), rules::isDoor(kind) ? kDoorUpperOpen : float(posY));
  body->setName("body");
  addChild(body);

  auto upper = tapArea(body, this);
  hitItem = upper.get();
  hitItem->setName("hitArea");
  auto menu = eng::Menu::create();
  menu->setPosition(0, 0);
  menu->setName("hitMenu");
  menu->addChild(hitItem);
  addChild(menu, 1);

  if (rules::isKing(kind) || rules::isWalker(kind)) {
    const float lift = info->bar == Bar::high ? 140.0f : 40.0f;
    auto back = eng::Sprite::create("images/BloodBg.png");
    back->setAnchorPoint({0, 0});
    back->setPosition(float(posX) - 44, float(posY) + lift);
    auto bar = eng::Sprite::create("images/BloodBar.png");
    bar->setAnchorPoint({0, 0});
    bar->setPosition(float(posX) - 42, float(posY) + lift + 2);
    back->setName("hpBarBack");
    bar->setName("hpBar");
    hpBarBack = back.get();
    hpBar = bar.get();
    addChild(hpBarBack);
    addChild(hpBar);
  }

  if (rules::isDoor(kind)) {
    auto lower = eng::Sprite::create(kind == 20 ? "images/Enemy/WoodDoor2.png" : "images/Enemy/IronDoor2.png");
    lower->setPosition(float(posX), kDoorLowerOpen);
    lower->setName("doorLower");
    doorLower = lower.get();
    auto lowerItem = tapArea(doorLower, this);
    lowerItem->setName("hitAreaLower");
    hitItemLower = lowerItem.get();
    addChild(doorLower);
    menu->addChild(hitItemLower);
  }

  createAnimate();
  scheduleUpdate();
  return true;
}

void SpriteBtn::createAnimate() {
  if (rules::isPlate(kind)) return;
  if (rules::isKing(kind)) {
    startNormalAnimate();
    // On the obstacle, not on body: hit and break animations stop body's
    // actions, and a king keeps spreading while it breaks.
    const float period = kind <= 12 ? 2.0f : 1.5f;
    runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(period), eng::CallFunc::create([this] { createLittleSmoke(nullptr); }))));
    return;
  }
  if (rules::isDoor(kind)) {
    doorNormalAnimate(nullptr);
    return;
  }
  startNormalAnimate();
  if (rules::isWalker(kind) && !rules::isStanding(kind)) startPath();
}

void SpriteBtn::createLittleSmoke(eng::Node*) {
  if (spreadCount >= kSpreadMax) return;
  eng::Node* parent = getParent();
  if (!parent) return;
  const eng::Vec2 at = body->getPosition();
  const eng::Vec2 off = kSpreadOffsets[spreadCount];
  if (auto little = createSpriteBtn(rules::littleKindOf(kind), int(at.x) + int(off.x), int(at.y) + int(off.y)))
    parent->addChild(little, 1);
  ++spreadCount;
}

// --- Paths of the walkers. Each of the four moving parts runs its own copy from
// its own start, so the bar and the tap area keep their offsets from the picture;
// only body's copy mirrors the picture.
void SpriteBtn::startPath() {
  eng::Node* parts[] = {body, hpBarBack, hpBar, hitItem};
  const eng::Vec2 bodyStart = body->getPosition();
  std::vector<eng::Vec2> targets;
  if (kind == 40 || kind == 42) {
    for (int i = 0; i < 50; ++i) {
      const float x = float(150 + eng::random::next() % 420);
      const float y = float(330 + eng::random::next() % 550);
      targets.push_back({x, y});
    }
  }
  for (eng::Node* n : parts) {
    if (!n) continue;
    const bool mirrors = n == body;
    const eng::Vec2 s = n->getPosition();
    std::vector<eng::Ref<eng::Action>> steps;
    auto mirror = [&](bool on) {
      if (mirrors) steps.push_back(eng::CallFunc::create([this, on] { body->setFlippedX(on); }));
    };
    auto go = [&](float dx, float dy) { steps.push_back(moveTo(1.0f, {s.x + dx, s.y + dy})); };
    if (kind == 40 || kind == 42) {
      for (int i = 0; i < 50; ++i) {
        const eng::Vec2 d = targets[i] - bodyStart;
        go(float(int(d.x)), float(int(d.y)));
        if ((i + 1) % 10 == 5) mirror(true);
        if ((i + 1) % 10 == 0) mirror(false);
      }
    } else if (kind >= 36 && kind <= 38) {
      go(-200, 200);
      mirror(true);
      go(0, 0);
      go(200, 200);
      mirror(false);
      go(0, 0);
      go(-200, -200);
      mirror(true);
      go(0, 0);
      go(200, -200);
      mirror(false);
      go(0, 0);
    } else {
      go(-200, 0);
      steps.push_back(eng::DelayTime::create(1.0f));
      mirror(true);
      go(0, 0);
      go(200, 0);
      steps.push_back(eng::DelayTime::create(1.0f));
      mirror(false);
      go(0, 0);
    }
    n->runAction(eng::RepeatForever::create(eng::Sequence::create(std::move(steps))));
  }
}

// --- Doors.
void SpriteBtn::doorNormalAnimate(eng::Node*) {
  const float k = kind == 20 ? 20.0f : 15.0f;
  float t = (body->getPositionY() - kDoorUpperShut) * k / 430.0f;
  if (t < 0) t = 0;
  body->runAction(moveTo(t, {body->getPositionX(), kDoorUpperShut}));
  hitItem->runAction(moveTo(t, {hitItem->getPositionX(), kDoorUpperShut}));
  doorLower->runAction(moveTo(t, {doorLower->getPositionX(), kDoorLowerShut}));
  hitItemLower->runAction(moveTo(t, {hitItemLower->getPositionX(), kDoorLowerShut}));
}

void SpriteBtn::doorHitAnimate() {
  eng::Node* parts[] = {body, hitItem, doorLower, hitItemLower};
  for (eng::Node* n : parts) n->stopAllActions();
  auto nudge = [](eng::Node* n, float dy) { return moveTo(0.1f, {n->getPositionX(), n->getPositionY() + dy}); };
  // No upper limit: quick taps push the halves further apart than they started.
  // The upper half's move is run last so that, on the frame they all arrive,
  // the other three are in place before closing starts again.
  hitItem->runAction(nudge(hitItem, 20));
  doorLower->runAction(nudge(doorLower, -20));
  hitItemLower->runAction(nudge(hitItemLower, -20));
  body->runAction(
      eng::Sequence::create(nudge(body, 20), eng::CallFuncN::create([this](eng::Node* n) { doorNormalAnimate(n); })));
}

// --- Taps.
void SpriteBtn::menuOnHit(eng::MenuItem*) {
  hp -= 1;
  const KindInfo* info = kindInfo(kind);
  const std::string sound = hp > 0 ? info->hitSound : info->breakSound;
  hitAnimate();
  // A walker leaves its parent here; what follows uses only the copied sound.
  if (hp <= 0) removeAnimate();
  eng::audio().playEffect(sound);
}

void SpriteBtn::hitAnimate() {
  switch (kind) {
    case 1: break;
    case 2:
      body->runAction(eng::Sequence::create(eng::ScaleTo::create(0.06f, 1.05f), eng::ScaleTo::create(0.06f, 1.0f)));
      body->setTexture("images/Enemy/Stone2.png");
      break;
    case 3:
      body->runAction(eng::Sequence::create(eng::ScaleTo::create(0.06f, 1.05f), eng::ScaleTo::create(0.06f, 1.0f)));
      if (hp == 2) body->setTexture("images/Enemy/Iron2.png");
      if (hp == 1) body->setTexture("images/Enemy/Iron3.png");
      break;
    case 4:
    case 5:
    case 6: bSmokeHitAnimate(); break;
    case 8:
    case 9:
    case 10: gSmokeHitAnimate(); break;
    case 12: pSmokeHitAnimate(); break;
    case 14: ySmokeHitAnimate(); break;
    case 16: cSmokeHitAnimate(); break;
    case 18: wSmokeHitAnimate(); break;
    case 20:
    case 21: doorHitAnimate(); break;
    case 30:
    case 31:
    case 32: policeHitAnimate(); break;
    case 33:
    case 34:
    case 35: movePoliceHitAnimate(); break;
    case 36:
    case 37:
    case 38: moveNinjaHitAnimate(); break;
    case 39:
    case 40: movePandaHitAnimate(); break;
    case 41:
    case 42: moveGuardHitAnimate(); break;
    case 43: jokerHitAnimate(); break;
    default: break;  // littles
  }
}

void SpriteBtn::removeAnimate() {
  if (rules::isDoor(kind)) {
    eng::Node* parts[] = {body, hitItem, doorLower, hitItemLower};
    for (eng::Node* n : parts) n->stopAllActions();
    body->runAction(eng::Sequence::create(moveTo(0.3f, {body->getPositionX(), kDoorUpperOpen}),
                                          eng::CallFuncN::create([this](eng::Node* n) { removeBySelf(n); })));
    hitItem->runAction(moveTo(0.3f, {hitItem->getPositionX(), kDoorUpperOpen}));
    doorLower->runAction(moveTo(0.3f, {doorLower->getPositionX(), kDoorLowerOpen}));
    hitItemLower->runAction(moveTo(0.3f, {hitItemLower->getPositionX(), kDoorLowerOpen}));
    return;
  }
  if (rules::isWalker(kind)) {
    removeBySelf(nullptr);
    return;
  }
  // Plates, kings and littles: taps now pass through to what lies below.
  hitItem->setEnabled(false);
  if (!rules::isPlate(kind)) body->stopAllActions();
  startBreakFrames();
}

void SpriteBtn::removeBySelf(eng::Node*) {
  removeFromParentAndCleanup(true);
}

void SpriteBtn::update(float) {
  // A won stage's result (state 0) or the next stage's set-up (state 1) clears
  // every obstacle of the stage; the rounds of one stage keep them.
  GameScene* scene = GameScene::getInstance();
  if (scene && (scene->gameState == GameScene::kWaiting || scene->gameState == GameScene::kGameSet))
    removeFromParentAndCleanup(true);
}

void SpriteBtn::dumpFields(nlohmann::ordered_json& out) const {
  MenuItemImage::dumpFields(out);
  out["kind"] = kind;
  out["hp"] = hp;
  out["maxHp"] = maxHp;
  if (rules::isKing(kind)) out["spreadCount"] = spreadCount;
}
