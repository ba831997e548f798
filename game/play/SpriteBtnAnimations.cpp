// The frame animations of the obstacles: the loops they play while alive, the
// short hit frames after a tap, the hit flash of the policemen and the other
// walkers, a little's appearing, and the break frames before removal.
//
// A loop shows its first picture again when it is stopped; a one-shot animation
// keeps its last frame.
#include <cstdio>

#include "game/play/SpriteBtn.h"

namespace {

// Every numbered file from first to last, numbered in the style of the names:
// digits 0 for "BSmoke1", 2 for "chain01", 4 for "Ninja0001".
std::vector<std::string> frames(const char* stem, int first, int last, int digits = 0) {
  std::vector<std::string> out;
  for (int i = first; i <= last; ++i) {
    char num[16];
    std::snprintf(num, sizeof num, "%0*d", digits, i);
    out.push_back(std::string("images/Enemy/") + stem + num + ".png");
  }
  return out;
}

std::vector<std::string> pair(const char* a, const char* b) {
  return {std::string("images/Enemy/") + a, std::string("images/Enemy/") + b};
}

eng::Ref<eng::Action> loop(const std::vector<std::string>& f, float delay) {
  return eng::RepeatForever::create(eng::Animate::create({f, delay, 1, true}));
}

eng::Ref<eng::Action> once(const std::vector<std::string>& f, float delay) {
  return eng::Animate::create({f, delay, 1, false});
}

}  // namespace

// --- Building blocks.

void SpriteBtn::runLoopOnBody(const std::vector<std::string>& f, float delay) {
  body->runAction(loop(f, delay));
}

void SpriteBtn::runLittleAppear(const std::vector<std::string>& f, float delay) {
  // The little pops up at its place, then loops.
  body->setScale(0);
  body->runAction(eng::Sequence::create(eng::ScaleTo::create(0.05f, 1.0f),
                                        eng::CallFunc::create([this, f, delay] { runLoopOnBody(f, delay); })));
}

eng::Ref<eng::Action> SpriteBtn::runWalkLoop(const std::vector<std::string>& f, float delay) {
  eng::Ref<eng::Action> walk = loop(f, delay);
  body->runAction(walk);
  hitBusy = false;
  return walk;
}

void SpriteBtn::updateBar() {
  if (hpBar) hpBar->setScaleX(hp / maxHp);
}

void SpriteBtn::addHitFlash(eng::Vec2 at) {
  // The faded flash stays in the obstacle until the obstacle goes.
  auto flash = eng::Sprite::create("images/Hit0001.png");
  flash->setPosition(at);
  addChild(flash, 0);
  flash->runAction(eng::Sequence::create(
      eng::Animate::create({{"images/Hit0001.png", "images/Hit0002.png", "images/Hit0003.png"}, 0.05f, 1, false}),
      eng::FadeOut::create(0.01f)));
}

void SpriteBtn::kingHit(const std::vector<std::string>& f, NormalMember normal, bool flash) {
  // Stops body's loop only: a king's spreading runs on the obstacle itself.
  body->stopAllActions();
  body->runAction(eng::Sequence::create(once(f, 0.1f),
                                        eng::CallFuncN::create([this, normal](eng::Node* n) { (this->*normal)(n); })));
  if (flash) addHitFlash({float(posX) + 40, float(posY) - 60});
  updateBar();
}

void SpriteBtn::walkerHit(eng::Action* walk, const std::vector<std::string>& f, NormalMember normal) {
  // Taps during the hit frames still cost a point; the bar catches up at the
  // next tap that plays the frames.
  if (hitBusy) return;
  hitBusy = true;
  // The path keeps running: only the walk frames stop.
  if (walk) body->stopAction(walk);
  body->runAction(eng::Sequence::create(once(f, 0.1f),
                                        eng::CallFuncN::create([this, normal](eng::Node* n) { (this->*normal)(n); })));
  addHitFlash(body->getPosition() + eng::Vec2(40, -60));
  updateBar();
}

void SpriteBtn::startNormalAnimate() {
  switch (kind) {
    case 4:
    case 5:
    case 6: bSmokeNormalAnimate(nullptr); break;
    case 7: bLittleSmokeNormalAnimate(nullptr); break;
    case 8:
    case 9:
    case 10: gSmokeNormalAnimate(nullptr); break;
    case 11: gLittleSmokeNormalAnimate(nullptr); break;
    case 12: pSmokeNormalAnimate(nullptr); break;
    case 13: pLittleSmokeNormalAnimate(nullptr); break;
    case 14: ySmokeNormalAnimate(nullptr); break;
    case 15: yLittleSmokeNormalAnimate(nullptr); break;
    case 16: cSmokeNormalAnimate(nullptr); break;
    case 17: cLittleSmokeNormalAnimate(nullptr); break;
    case 18: wSmokeNormalAnimate(nullptr); break;
    case 19: wLittleSmokeNormalAnimate(nullptr); break;
    case 30:
    case 31:
    case 32: policeNormalAnimate(nullptr); break;
    case 33:
    case 34:
    case 35: movePoliceNormalAnimate(nullptr); break;
    case 36:
    case 37:
    case 38: moveNinjaNormalAnimate(nullptr); break;
    case 39:
    case 40: movePandaNormalAnimate(nullptr); break;
    case 41:
    case 42: moveGuardNormalAnimate(nullptr); break;
    case 43: jokerNormalAnimate(nullptr); break;
    default: break;  // plates and doors have none
  }
}

void SpriteBtn::startBreakFrames() {
  std::vector<std::string> f;
  float delay = 0.1f;
  switch (kind) {
    case 1:
      f = frames("Wood", 2, 5);
      delay = 0.05f;
      break;
    case 2:
      f = frames("Stone", 3, 6);
      delay = 0.05f;
      break;
    case 3:
      f = frames("Iron", 4, 7);
      delay = 0.05f;
      break;
    case 4:
    case 5:
    case 6:
    case 7: f = frames("BSmoke", 11, 15); break;
    case 8:
    case 9:
    case 10:
    case 11: f = frames("GSmoke", 11, 14); break;
    case 12:
    case 13: f = frames("PmonsterBreak", 1, 4); break;
    case 14:
    case 15: f = frames("thunderbreak", 1, 4); break;
    case 16: f = frames("chain_kingbreak", 1, 4, 2); break;
    case 17: f = frames("chain_break", 1, 4, 2); break;
    case 18:
    case 19: f = frames("wsmokebreak", 1, 5, 2); break;
    default: break;
  }
  body->runAction(
      eng::Sequence::create(once(f, delay), eng::CallFuncN::create([this](eng::Node* n) { removeBySelf(n); })));
}

// --- Normal animations.
void SpriteBtn::bSmokeNormalAnimate(eng::Node*) {
  runLoopOnBody(frames("BSmoke", 1, 4), 0.1f);
}
void SpriteBtn::bLittleSmokeNormalAnimate(eng::Node*) {
  runLittleAppear(frames("BSmoke", 7, 10), 0.1f);
}
void SpriteBtn::gSmokeNormalAnimate(eng::Node*) {
  runLoopOnBody(frames("GSmoke", 1, 4), 0.1f);
}
void SpriteBtn::gLittleSmokeNormalAnimate(eng::Node*) {
  runLittleAppear(frames("GSmoke", 7, 10), 0.1f);
}
void SpriteBtn::pSmokeNormalAnimate(eng::Node*) {
  runLoopOnBody(frames("Pmonster_king_", 1, 4, 2), 0.15f);
}
void SpriteBtn::pLittleSmokeNormalAnimate(eng::Node*) {
  runLittleAppear(frames("Pmonster", 1, 4, 4), 0.1f);
}
void SpriteBtn::ySmokeNormalAnimate(eng::Node*) {
  runLoopOnBody(frames("thunder_king_", 1, 4, 2), 0.15f);
}
void SpriteBtn::yLittleSmokeNormalAnimate(eng::Node*) {
  runLittleAppear(frames("thunder", 1, 4, 4), 0.15f);
}
void SpriteBtn::cSmokeNormalAnimate(eng::Node*) {
  runLoopOnBody(frames("chain_king_", 1, 4, 2), 0.1f);
}
void SpriteBtn::cLittleSmokeNormalAnimate(eng::Node*) {
  runLittleAppear(frames("chain", 1, 4, 2), 0.1f);
}
void SpriteBtn::wSmokeNormalAnimate(eng::Node*) {
  runLoopOnBody(frames("wsmoke_king_", 1, 4, 2), 0.1f);
}
void SpriteBtn::wLittleSmokeNormalAnimate(eng::Node*) {
  runLittleAppear(frames("wsmoke", 1, 4, 2), 0.1f);
}
void SpriteBtn::policeNormalAnimate(eng::Node*) {
  runLoopOnBody(frames("Police", 1, 5), 0.1f);
}
void SpriteBtn::movePoliceNormalAnimate(eng::Node*) {
  walkAnimPolice = runWalkLoop(frames("policeB_", 1, 4, 2), 0.15f);
}
void SpriteBtn::moveNinjaNormalAnimate(eng::Node*) {
  walkAnimNinja = runWalkLoop(frames("Ninja", 1, 8, 4), 0.1f);
}
void SpriteBtn::movePandaNormalAnimate(eng::Node*) {
  walkAnimPanda = runWalkLoop(frames("panda", 1, 4, 2), 0.15f);
}
void SpriteBtn::moveGuardNormalAnimate(eng::Node*) {
  walkAnimGuard = runWalkLoop(frames("guard", 1, 4, 2), 0.15f);
}
void SpriteBtn::jokerNormalAnimate(eng::Node*) {
  runLoopOnBody(frames("joker_", 1, 5, 2), 0.1f);
}

// --- Hit animations.
void SpriteBtn::bSmokeHitAnimate() {
  kingHit(frames("BSmoke", 5, 6), &SpriteBtn::bSmokeNormalAnimate, false);
}
void SpriteBtn::gSmokeHitAnimate() {
  kingHit(frames("GSmoke", 5, 6), &SpriteBtn::gSmokeNormalAnimate, false);
}
void SpriteBtn::pSmokeHitAnimate() {
  kingHit(pair("Pmonster_king_hit01.png", "Pmonster_king_hit02.png"), &SpriteBtn::pSmokeNormalAnimate, false);
}
void SpriteBtn::ySmokeHitAnimate() {
  kingHit(pair("thunder_king_hit01.png", "thunder_king_hit02.png"), &SpriteBtn::ySmokeNormalAnimate, false);
}
void SpriteBtn::cSmokeHitAnimate() {
  kingHit(pair("chain_king_hit01.png", "chain_king_hit02.png"), &SpriteBtn::cSmokeNormalAnimate, false);
}
void SpriteBtn::wSmokeHitAnimate() {
  kingHit(pair("wsmokew_king_hit01.png", "wsmokew_king_hit02.png"), &SpriteBtn::wSmokeNormalAnimate, false);
}
void SpriteBtn::policeHitAnimate() {
  kingHit(frames("Police", 6, 7), &SpriteBtn::policeNormalAnimate, true);
}
void SpriteBtn::jokerHitAnimate() {
  kingHit(pair("joker_hit1.png", "joker_hit2.png"), &SpriteBtn::jokerNormalAnimate, true);
}
void SpriteBtn::movePoliceHitAnimate() {
  walkerHit(walkAnimPolice.get(), frames("policeB_", 5, 6, 2), &SpriteBtn::movePoliceNormalAnimate);
}
void SpriteBtn::moveNinjaHitAnimate() {
  walkerHit(walkAnimNinja.get(), pair("Ninja_hit1.png", "Ninja_hit2.png"), &SpriteBtn::moveNinjaNormalAnimate);
}
void SpriteBtn::movePandaHitAnimate() {
  walkerHit(walkAnimPanda.get(), pair("panda_hit1.png", "panda_hit2.png"), &SpriteBtn::movePandaNormalAnimate);
}
void SpriteBtn::moveGuardHitAnimate() {
  walkerHit(walkAnimGuard.get(), pair("guard_hit1.png", "guard_hit2.png"), &SpriteBtn::moveGuardNormalAnimate);
}
