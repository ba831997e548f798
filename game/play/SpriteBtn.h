// An obstacle of the play scene: a plate, a smoke king or one of its littles, a
// door or a walker that sits over the field (or roams the screen) and takes the
// taps that land on it until its hit points run out.
//
// The obstacle itself is only a container: its picture is `body` and its tap
// areas are transparent items in a menu of its own, drawn above the object
// buttons, so a tap on an obstacle never reaches the object below it. The play
// scene is told nothing; an obstacle removes itself when it breaks, and as soon
// as the scene waits for a result (state 0) or sets up a stage (state 1).
//
// The frame animations (normal loops, hit frames, hit flash, break frames) are
// in SpriteBtnAnimations.cpp.
#pragma once
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/menu.h"
#include "engine/sprite.h"

class SpriteBtn : public eng::MenuItemImage {
 public:
  // A new obstacle of the kind at (x, y) in its parent's coordinates, or null
  // (and one log line) for a kind that does not exist.
  static eng::Ref<SpriteBtn> createSpriteBtn(int kind, int x, int y);
  bool initSpriteBtn(int kind, int x, int y);
  int getKind() const { return kind; }
  float getHp() const { return hp; }

  // Action of both tap areas.
  void menuOnHit(eng::MenuItem* item);
  void hitAnimate();
  void removeAnimate();
  void removeBySelf(eng::Node* node);
  void createAnimate();
  void createLittleSmoke(eng::Node* node);
  void update(float dt) override;

  // --- Door movements.
  void doorNormalAnimate(eng::Node* node);
  void doorHitAnimate();

  // --- Normal animations (looping); the node argument is unused, so each can
  // end a hit animation.
  void bSmokeNormalAnimate(eng::Node* node);
  void bLittleSmokeNormalAnimate(eng::Node* node);
  void gSmokeNormalAnimate(eng::Node* node);
  void gLittleSmokeNormalAnimate(eng::Node* node);
  void pSmokeNormalAnimate(eng::Node* node);
  void pLittleSmokeNormalAnimate(eng::Node* node);
  void ySmokeNormalAnimate(eng::Node* node);
  void yLittleSmokeNormalAnimate(eng::Node* node);
  void cSmokeNormalAnimate(eng::Node* node);
  void cLittleSmokeNormalAnimate(eng::Node* node);
  void wSmokeNormalAnimate(eng::Node* node);
  void wLittleSmokeNormalAnimate(eng::Node* node);
  void policeNormalAnimate(eng::Node* node);
  void movePoliceNormalAnimate(eng::Node* node);
  void moveNinjaNormalAnimate(eng::Node* node);
  void movePandaNormalAnimate(eng::Node* node);
  void moveGuardNormalAnimate(eng::Node* node);
  void jokerNormalAnimate(eng::Node* node);

  // --- Hit animations (one-shot, then the normal animation again).
  void bSmokeHitAnimate();
  void gSmokeHitAnimate();
  void pSmokeHitAnimate();
  void ySmokeHitAnimate();
  void cSmokeHitAnimate();
  void wSmokeHitAnimate();
  void policeHitAnimate();
  void movePoliceHitAnimate();
  void moveNinjaHitAnimate();
  void movePandaHitAnimate();
  void moveGuardHitAnimate();
  void jokerHitAnimate();

  // --- The runner's dump: kind, hp, maxHp (and a king's spreadCount). The
  // parts are named: "body", "hitMenu" with "hitArea" (and a door's
  // "hitAreaLower"), "doorLower", "hpBarBack", "hpBar".
  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  SpriteBtn() = default;

 private:
  using NormalMember = void (SpriteBtn::*)(eng::Node*);

  // Animations (SpriteBtnAnimations.cpp).
  void startNormalAnimate();
  void runLoopOnBody(const std::vector<std::string>& frames, float delay);
  void runLittleAppear(const std::vector<std::string>& frames, float delay);
  eng::Ref<eng::Action> runWalkLoop(const std::vector<std::string>& frames, float delay);
  void kingHit(const std::vector<std::string>& frames, NormalMember normal, bool flash);
  void walkerHit(eng::Action* walk, const std::vector<std::string>& frames, NormalMember normal);
  void addHitFlash(eng::Vec2 at);
  void updateBar();
  void startBreakFrames();

  // Movements (SpriteBtn.cpp).
  void startPath();

  int kind = 0;
  int posX = 0, posY = 0;
  float hp = 1, maxHp = 1;
  int spreadCount = 0;
  eng::Sprite* body = nullptr;
  eng::MenuItemImage* hitItem = nullptr;
  eng::Sprite* doorLower = nullptr;
  eng::MenuItemImage* hitItemLower = nullptr;
  eng::Sprite* hpBarBack = nullptr;
  eng::Sprite* hpBar = nullptr;
  // Kept so that a hit can stop the walk frames alone while the path goes on.
  eng::Ref<eng::Action> walkAnimPolice, walkAnimNinja, walkAnimPanda, walkAnimGuard;
  bool hitBusy = false;
};
