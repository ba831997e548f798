// Obstacles: creation, hit points, taps and sounds, spreading, doors, paths and
// clean-up. The frame animations are in SpriteBtnAnimations.cpp.
#include "game/play/SpriteBtn.h"

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/data/ObstacleKinds.h"
#include "game/ui/Screen.h"

namespace {

using Group = rules::ObstacleGroup;

// Where the littles of a king go, by how many it has made: two rings of a
// hexagonal grid around it.
constexpr int kSpreadMax = rules::kLittlesPerKing;
const eng::Vec2 kSpreadOffsets[kSpreadMax] = {
    {112, 0},  {56, -112},   {-56, -112},  {-112, 0}, {-56, 112},  {56, 112},   {224, 0}, {168, -112}, {112, -224},
    {0, -224}, {-112, -224}, {-168, -112}, {-224, 0}, {-168, 112}, {-112, 224}, {0, 224}, {112, 224},  {168, 112}};

// Doors: the upper half starts above the screen and closes down to 826, the
// lower half starts below it and closes up to 386.
constexpr float kDoorUpperOpen = 1256, kDoorUpperShut = 826;
// Both halves travel the same 430 (1256 to 826 and -44 to 386), the distance doorNormalAnimate
// divides by. These values have to change together.
constexpr float kDoorLowerOpen = -44, kDoorLowerShut = 386;

eng::Ref<eng::MenuItemImage> tapArea(eng::Sprite* over, SpriteBtn* owner) {
  auto item = eng::MenuItemImage::create("images/Alpha_108_108.png", "images/Alpha_108_108.png",
                                         [owner] { owner->menuOnHit(); });
  const eng::Size s = over->getContentSize();
  item->setScale(s.width / 108.0f, s.height / 108.0f);
  item->setPosition(over->getPosition());
  return item;
}

eng::Ref<eng::Action> moveTo(float d, eng::Vec2 to) {
  return eng::MoveTo::create(d, to);
}

}  // namespace

eng::Ref<SpriteBtn> SpriteBtn::createSpriteBtn(int kind, int x, int y, Stage stage) {
  return ui::built(new SpriteBtn(), &SpriteBtn::initSpriteBtn, kind, x, y, std::move(stage));
}

bool SpriteBtn::initSpriteBtn(int k, int x, int y, Stage stage) {
  const rules::ObstacleKind* row = rules::obstacleKind(k);
  if (!row) {
    eng::log("no obstacle of kind %d", k);
    return false;
  }
  info = *row;
  kind = k;
  posX = x;
  posY = y;
  spreadCount = 0;
  // Skill G lowers the hit points of the kinds it lowers, never below one.
  hp = rules::hitPointsInPlay(kind, stage.skillG);
  stage_ = std::move(stage);
  maxHp = hp;

  auto bodySprite = eng::Sprite::create(info.picture ? info.picture : "");
  body = bodySprite.get();
  body->setPosition(float(posX), info.group == Group::door ? kDoorUpperOpen : float(posY));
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

  if (info.bar != rules::Bar::none) {
    const float lift = info.bar == rules::Bar::high ? 140.0f : 40.0f;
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

  if (info.group == Group::door) {
    auto lower = eng::Sprite::create(info.lower ? info.lower : "");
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
  switch (info.group) {
    case Group::plate: return;
    case Group::king:
      startNormalAnimate();
      // On the obstacle, not on body: hit and break animations stop body's
      // actions, and a king keeps spreading while it breaks.
      runAction(eng::RepeatForever::create(eng::Sequence::create(
          eng::DelayTime::create(info.spreadEvery), eng::CallFunc::create([this] { createLittleSmoke(); }))));
      return;
    case Group::door: doorNormalAnimate(); return;
    case Group::little:
    case Group::walker:
      startNormalAnimate();
      if (info.group == Group::walker && info.walk != rules::Walk::stands) startPath();
      return;
  }
}

void SpriteBtn::createLittleSmoke() {
  if (spreadCount >= kSpreadMax) return;
  eng::Node* parent = getParent();
  if (!parent) return;
  const eng::Vec2 at = body->getPosition();
  const eng::Vec2 off = kSpreadOffsets[spreadCount];
  if (auto little = createSpriteBtn(info.little, int(at.x) + int(off.x), int(at.y) + int(off.y), stage_))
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
  const rules::Walk walk = info.walk;
  if (walk == rules::Walk::wanders) {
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
    if (walk == rules::Walk::wanders) {
      for (int i = 0; i < 50; ++i) {
        const eng::Vec2 d = targets[i] - bodyStart;
        go(float(int(d.x)), float(int(d.y)));
        if ((i + 1) % 10 == 5) mirror(true);
        if ((i + 1) % 10 == 0) mirror(false);
      }
    } else if (walk == rules::Walk::diamond) {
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
void SpriteBtn::doorNormalAnimate() {
  // The halves close in info.closing seconds from fully open (430 px).
  float t = (body->getPositionY() - kDoorUpperShut) * info.closing / 430.0f;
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
      eng::Sequence::create(nudge(body, 20), eng::CallFuncN::create([this](eng::Node*) { doorNormalAnimate(); })));
}

// --- Taps.
void SpriteBtn::menuOnHit() {
  hp -= 1;
  const char* played = hp > 0 ? info.hitSound : info.breakSound;
  const std::string sound = played ? played : "";
  hitAnimate();
  // A walker leaves its parent here; what follows uses only the copied sound.
  if (hp <= 0) removeAnimate();
  eng::audio().playEffect(sound);
}

void SpriteBtn::hitAnimate() {
  switch (info.group) {
    case Group::plate: {
      if (info.shakes)
        body->runAction(eng::Sequence::create(eng::ScaleTo::create(0.06f, 1.05f), eng::ScaleTo::create(0.06f, 1.0f)));
      const int left = int(hp);
      if (left >= 0 && left < 3 && info.cracked[left]) body->setTexture(info.cracked[left]);
      break;
    }
    case Group::king: kingHit(false); break;
    case Group::door: doorHitAnimate(); break;
    case Group::walker:
      if (info.walk == rules::Walk::stands)
        kingHit(true);
      else
        walkerHit();
      break;
    case Group::little: break;
  }
}

void SpriteBtn::removeAnimate() {
  if (info.group == Group::door) {
    eng::Node* parts[] = {body, hitItem, doorLower, hitItemLower};
    for (eng::Node* n : parts) n->stopAllActions();
    body->runAction(eng::Sequence::create(moveTo(0.3f, {body->getPositionX(), kDoorUpperOpen}),
                                          eng::CallFuncN::create([this](eng::Node*) { removeBySelf(); })));
    hitItem->runAction(moveTo(0.3f, {hitItem->getPositionX(), kDoorUpperOpen}));
    doorLower->runAction(moveTo(0.3f, {doorLower->getPositionX(), kDoorLowerOpen}));
    hitItemLower->runAction(moveTo(0.3f, {hitItemLower->getPositionX(), kDoorLowerOpen}));
    return;
  }
  if (info.group == Group::walker) {
    removeBySelf();
    return;
  }
  // Plates, kings and littles: taps now pass through to what lies below.
  hitItem->setEnabled(false);
  if (info.group != Group::plate) body->stopAllActions();
  startBreakFrames();
}

void SpriteBtn::removeBySelf() {
  removeFromParentAndCleanup(true);
}

void SpriteBtn::update(float) {
  // A won stage's result (state 0) or the next stage's set-up (state 1) clears
  // every obstacle of the stage; the rounds of one stage keep them.
  if (stage_.over && stage_.over()) removeFromParentAndCleanup(true);
}

void SpriteBtn::dumpFields(nlohmann::ordered_json& out) const {
  MenuItemImage::dumpFields(out);
  out["kind"] = kind;
  out["hp"] = hp;
  out["maxHp"] = maxHp;
  if (info.group == Group::king) out["spreadCount"] = spreadCount;
}
