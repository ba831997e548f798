// An obstacle of the play scene: a plate, a smoke king or one of its littles, a
// door or a walker that sits over the field (or roams the screen) and takes the
// taps that land on it until its hit points run out. What it is, shows, plays
// and does is its kind's row of game/data/ObstacleKinds.h.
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
#include <functional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/ObstacleKinds.h"
#include "game/data/PlayRules.h"

class SpriteBtn : public eng::MenuItemImage {
 public:
  // What the play scene that makes an obstacle tells it: skill G's effect at
  // the player's level (it lowers the hit points), and whether the stage is over
  // or being set up again (the obstacle goes then). A lone obstacle has neither.
  struct Stage {
    rules::Learned skillG;
    std::function<bool()> over;
  };

  // A new obstacle of the kind at (x, y) in its parent's coordinates, or null
  // (and one log line) for a kind that does not exist.
  static eng::Ref<SpriteBtn> createSpriteBtn(int kind, int x, int y, Stage stage = {});
  bool initSpriteBtn(int kind, int x, int y, Stage stage);
  int getKind() const { return kind; }
  float getHp() const { return hp; }

  // Action of both tap areas.
  void menuOnHit();
  void hitAnimate();
  void removeAnimate();
  void removeBySelf();
  void createAnimate();
  void createLittleSmoke();
  void update(float dt) override;

  // --- Door movements.
  void doorNormalAnimate();
  void doorHitAnimate();

  // --- The loop of the kind (the walk frames of a walker that moves), also at
  // the end of the hit frames; the node argument is unused.
  void normalAnimate();

  // --- The runner's dump: kind, hp, maxHp (and a king's spreadCount). The
  // parts are named: "body", "hitMenu" with "hitArea" (and a door's
  // "hitAreaLower"), "doorLower", "hpBarBack", "hpBar".
  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  SpriteBtn() = default;

 private:
  // Animations (SpriteBtnAnimations.cpp).
  void startNormalAnimate();
  void runLoopOnBody(const std::vector<std::string>& frames, float delay);
  void runLittleAppear(const std::vector<std::string>& frames, float delay);
  eng::Ref<eng::Action> runWalkLoop(const std::vector<std::string>& frames, float delay);
  // The hit frames on a king or a standing walker (with a flash), or on a
  // walker that moves (its path goes on).
  void kingHit(bool flash);
  void walkerHit();
  void addHitFlash(eng::Vec2 at);
  void updateBar();
  void startBreakFrames();

  // Movements (SpriteBtn.cpp).
  void startPath();

  int kind = 0;
  rules::ObstacleKind info;  // the kind's row
  // The littles a king spreads stand on the same stage.
  Stage stage_;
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
  eng::Ref<eng::Action> walkAnim;
  bool hitBusy = false;
};
