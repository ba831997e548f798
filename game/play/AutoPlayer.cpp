#include "game/play/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/runner.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/data/ModelPlayer.h"
#include "game/data/Tables.h"
#include "game/play/GameScene.h"
#include "game/play/PlayTables.h"
#include "game/play/SpriteBtn.h"

namespace autoplay {
namespace {

constexpr int kFinger = 5;  // not the script's finger
constexpr double kW = 720, kH = 1136;
// The clear window of the field between the frame's bands.
constexpr double kFieldBottom = 230, kFieldTop = 1015;
constexpr int kLastStage = 900;
// Nothing to do for this long on any screen: the bot is stuck.
constexpr double kStuckSeconds = 240;
// A drag holds still this long before the release, past the scroll view's
// speed window, so that the field does not glide on.
constexpr int kHoldFrames = 10;

eng::Vec2 centreOf(const eng::Node* n) {
  eng::Rect r = n->getWorldBoundingBox();
  return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}
bool inField(eng::Vec2 p) { return p.x > 10 && p.x < kW - 10 && p.y > kFieldBottom && p.y < kFieldTop; }
// The middle of the part of a node that shows in the field window; false when
// none of it does (a closing door comes in from the edges).
bool partInField(const eng::Node* n, eng::Vec2& at) {
  eng::Rect r = n->getWorldBoundingBox();
  const double x0 = std::max<double>(r.origin.x, 10), x1 = std::min<double>(r.origin.x + r.size.width, kW - 10);
  const double y0 = std::max<double>(r.origin.y, kFieldBottom), y1 = std::min<double>(r.origin.y + r.size.height, kFieldTop);
  if (x1 - x0 < 8 || y1 - y0 < 8) return false;
  at = {float((x0 + x1) / 2), float((y0 + y1) / 2)};
  return true;
}

void collect(eng::Node* n, const std::function<void(eng::Node*)>& f) {
  if (!n || !n->isVisible()) return;
  f(n);
  for (const auto& c : n->getChildren()) collect(c.get(), f);
}

class Bot {
 public:
  int run(long maxFrames) {
    for (long f = 0; maxFrames < 0 || f < maxFrames; ++f) {
      if (!step()) break;
      eng::Runner::get().runFrames(1);
      now_ += 1.0 / 60.0;
      if (now_ - lastProgress_ > kStuckSeconds) {
        std::printf("autoplay: stuck on %s after %.0f s without a stage end\n", sceneName().c_str(), kStuckSeconds);
        return 1;
      }
    }
    std::fflush(stdout);
    return status_;
  }

 private:
  // One decision a frame; false when the bot is done.
  bool step() {
    if (dragLeft_ > 0) return drag(), true;
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return true;
    GameScene* gs = GameScene::getInstance();
    if (gs && gs->isShown()) return play(*gs, scene);
    return stageMap(scene), true;
  }

  std::string sceneName() {
    eng::Scene* s = eng::Director::get().getRunningScene();
    if (!s) return "no screen";
    for (const auto& c : s->getChildren()) return c->className();
    return s->className();
  }

  void tap(eng::Vec2 at) {
    eng::EventDispatcher::get().touchBegan(kFinger, at);
    eng::EventDispatcher::get().touchEnded(kFinger, at);
  }

  // A slow drag of one page, held still before the release so that the field
  // does not glide on.
  void startDrag(double dx) {
    dragFrom_ = {float(kW / 2 + dx / 2), 620};
    dragStep_ = float(-dx / 8);
    dragLeft_ = 8 + kHoldFrames;
    eng::EventDispatcher::get().touchBegan(kFinger, dragFrom_);
  }
  void drag() {
    --dragLeft_;
    if (dragLeft_ >= kHoldFrames) dragFrom_.x += dragStep_;
    if (dragLeft_ > 0) eng::EventDispatcher::get().touchMoved(kFinger, dragFrom_);
    else eng::EventDispatcher::get().touchEnded(kFinger, dragFrom_);
  }

  // The maps: the player goes on with the newest stage they may play, and on
  // the zone map with the zone in view.
  void stageMap(eng::Scene* scene) {
    if (now_ < waitUntil_) return;
    eng::Node* best = nullptr;
    int bestStage = 0;
    collect(scene, [&](eng::Node* n) {
      const std::string& name = n->getName();
      if (!best && name.rfind("zoneButton", 0) == 0 && n->isShown()) {
        eng::Vec2 c = centreOf(n);
        if (c.x > 100 && c.x < kW - 100) best = n;
        return;
      }
      if (name.rfind("stageButton", 0) != 0) return;
      auto* sprite = dynamic_cast<eng::Sprite*>(n);
      if (!sprite || sprite->getImageName().find("LockStage") != std::string::npos) return;
      eng::Vec2 c = centreOf(n);
      if (c.x < 0 || c.x > kW) return;
      const int stage = std::atoi(name.c_str() + 11);
      if (stage > bestStage) bestStage = stage, best = n;
    });
    if (best) {
      tap(centreOf(best));
      waitUntil_ = now_ + 1;
    }
  }

  bool play(GameScene& gs, eng::Scene* scene) {
    GameData* data = GameData::getInstance();
    if (gs.timeIsUp()) {
      std::printf("stage %d: lost (the clock ran out)\n", stage_);
      status_ = 1;
      return false;
    }
    // The win moves the player record on to the next stage at once; the time
    // left is what the clock shows then.
    if (stage_ && !reported_ && data->curStage != stage_) {
      std::printf("stage %d: won with %d s left\n", stage_, gs.timeLeft);
      std::fflush(stdout);
      reported_ = true;
      lastProgress_ = now_;
      waitUntil_ = now_ + 1.5;
      if (stage_ >= kLastStage) return false;
    }
    if (reported_) {
      // A prompt over the result is closed first; the result dialog goes on to
      // the next stage, the zone notice back to the map.
      if (now_ >= waitUntil_)
        for (const char* name : {"closeButton", "nextButton", "backButton"})
          if (eng::Node* next = shownNamed(scene, name)) {
            tap(centreOf(next));
            waitUntil_ = now_ + 1;
            break;
          }
      if (gs.gameState != GameScene::kGameSet && gs.gameState != GameScene::kQuestShow) return true;
    }
    if (reported_ || !stage_) startStage(data->curStage);
    // Tutorial and briefing: one tap a second closes each of their steps.
    if (shownClass(scene, "TrainingLayer") || shownClass(scene, "EnemyDesLayer")) {
      if (now_ >= waitUntil_) {
        tap({float(kW / 2), float(kH / 2)});
        waitUntil_ = now_ + 1;
        lastAction_ = now_;
      }
      return true;
    }
    // Round 1's board swallows taps: the search starts when it goes. Later
    // boards let taps through.
    if (gs.gameState != GameScene::kPlaying || (data->curRound == 1 && shownClass(scene, "QuestLayer"))) {
      lastAction_ = now_;
      return true;
    }
    if (now_ < waitUntil_) return true;
    if (clearObstacle(scene)) return true;
    find(gs, data->language);
    return true;
  }

  void startStage(int stage) {
    stage_ = stage;
    reported_ = false;
    taps_.clear();
    objectTaps_ = 0;
    lastAction_ = now_;
    waitUntil_ = 0;
  }

  eng::Node* shownNamed(eng::Scene* scene, const std::string& name) {
    eng::Node* found = nullptr;
    collect(scene, [&](eng::Node* n) {
      if (!found && n->getName() == name && n->isShown()) found = n;
    });
    return found;
  }
  bool shownClass(eng::Scene* scene, const std::string& cls) {
    bool found = false;
    for (const auto& c : scene->getChildren())
      collect(c.get(), [&](eng::Node* n) { found = found || (n->className() == cls && n->isShown()); });
    return found;
  }

  // Every hit point of an obstacle in view is a tap of 0.33 s, one after the
  // other while it is in view. An obstacle tap also puts the next find off by
  // its time, so that the stage costs what the model counts; a find may still
  // come while no obstacle is in view (a door pushed back waits at the edge
  // until it creeps in again).
  bool clearObstacle(eng::Scene* scene) {
    // What a player taps is the figure itself: the tap area that moves with
    // its picture (a door has two).
    eng::Node* target = nullptr;
    eng::Vec2 at{};
    covers_.clear();
    collect(scene, [&](eng::Node* n) {
      if (!dynamic_cast<SpriteBtn*>(n)) return;
      collect(n, [&](eng::Node* part) {
        auto* area = dynamic_cast<eng::MenuItem*>(part);
        eng::Vec2 in{};
        if (part == n || !area || !area->isEnabled() || !part->isShown() || !partInField(part, in)) return;
        covers_.push_back(part->getWorldBoundingBox());
        // A fallen obstacle may linger while it fades: give up on it after
        // more taps than any obstacle has points.
        if (target || taps_[part].second > 80) return;
        target = part;
        at = in;
      });
    });
    if (!target) return false;
    // The player stays on the page and taps again when the tap's time is up,
    // rather than searching other pages in between: leaving costs a round
    // trip for every point (a king's 22 points each waited for a whole sweep
    // of the field).
    if (now_ < lastObstacleTap_ + modelplayer::kHitPointSeconds) return true;
    tap(at);
    taps_[target].first = target;
    ++taps_[target].second;
    lastObstacleTap_ = now_;
    lastAction_ = std::max(lastAction_, now_ - searchSeconds_) + modelplayer::kHitPointSeconds;
    return true;
  }
  bool covered(eng::Vec2 p) const {
    for (const auto& r : covers_)
      if (p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y && p.y <= r.origin.y + r.size.height)
        return true;
    return false;
  }

  // The pictures a name stands for: what a player has learnt each object looks like.
  const std::set<int>& picturesNamed(const std::string& name, const std::string& language) {
    if (language != language_) {
      language_ = language;
      looks_.clear();
      auto data = playtables::open(tables::kObjectDataFile), ex = playtables::open(tables::kObjectDataExFile);
      tables::ObjectTable objects(*data, *ex);
      for (int id = 1; id <= objects.objectCount(); ++id) {
        if (id == tables::kCoinStackId || id == tables::kHourglassId) continue;
        for (const auto& p : objects.pictureIds(id)) looks_[objects.objectName(id, language)].insert(std::atoi(p.c_str()));
      }
    }
    static const std::set<int> none;
    auto it = looks_.find(name);
    return it == looks_.end() ? none : it->second;
  }

  void find(GameScene& gs, const std::string& language) {
    const int pages = gs.pages();
    searchSeconds_ = modelplayer::searchSeconds(pages);
    const bool due = now_ >= lastAction_ + modelplayer::searchSeconds(pages);
    std::set<int> wanted;
    for (int t = 0; t < 3; ++t)
      if (eng::Label* l = gs.getTargetNameLabel(t); l && l->isShown())
        for (int p : picturesNamed(l->getString(), language)) wanted.insert(p);
    if (wanted.empty()) return;  // between rounds
    eng::Node* hit = nullptr;
    eng::Node* miss = nullptr;
    for (int p = 0; p < pages; ++p)
      for (int s = 0; s < GameScene::kSlots; ++s) {
        eng::MenuItemImage* b = gs.objectButton(p, s);
        if (!b || !b->isShown() || b->getScale() < 0.99f || !inField(centreOf(b)) || covered(centreOf(b))) continue;
        (wanted.count(gs.getSlotPicture(p, s)) ? hit : miss) = b;
      }
    // The search goes on while the time of a find runs: a page without a
    // wanted object is left at once, one with it is tapped when the time is up.
    if (hit && !due) return;
    // One object tap in twenty is wrong.
    if (due && objectTaps_ % modelplayer::kTapsPerWrongTap == modelplayer::kTapsPerWrongTap - 1 && miss) {
      ++objectTaps_;
      tap(centreOf(miss));
      return;
    }
    if (hit) {
      ++objectTaps_;
      tap(centreOf(hit));
      lastAction_ = now_;
      lastProgress_ = now_;
      return;
    }
    // A page that did not come exactly into view is put right first, so that
    // no column stays half hidden at an edge.
    const float off = gs.contentOffsetX();
    const float aligned = -GameScene::kPageStep * std::round(-off / GameScene::kPageStep);
    if (pages > 1 && std::fabs(off - aligned) > 3) {
      startDrag(off - aligned);
      return;
    }
    // Nothing wanted in view: look at the next page, back from the last one.
    const int page = int(std::lround(-gs.contentOffsetX() / GameScene::kPageStep));
    if (page >= pages - 1) forward_ = false;
    if (page <= 0) forward_ = true;
    const int next = forward_ ? page + 1 : page - 1;
    if (pages > 1) startDrag(gs.contentOffsetX() + next * GameScene::kPageStep);
  }

  double now_ = 0, lastAction_ = 0, lastProgress_ = 0, lastObstacleTap_ = 0, searchSeconds_ = 1.2;
  double waitUntil_ = 1;  // a screen shows its first frame before the player looks
  int stage_ = 0, objectTaps_ = 0, status_ = 0;
  bool reported_ = false, forward_ = true;
  int dragLeft_ = 0;
  eng::Vec2 dragFrom_{};
  float dragStep_ = 0;
  // Taps per tap area this stage; holding each area keeps its address from
  // passing to a new obstacle.
  std::map<eng::Node*, std::pair<eng::Ref<eng::Node>, int>> taps_;
  std::vector<eng::Rect> covers_;  // tap areas of the obstacles in view
  std::string language_;
  std::map<std::string, std::set<int>> looks_;
};

}  // namespace

void registerWithRunner() {
  eng::Runner::get().play = [](long maxFrames) { return Bot().run(maxFrames); };
}

}  // namespace autoplay
