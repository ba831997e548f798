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
#include "game/data/ObstacleKinds.h"
#include "game/data/PlayRules.h"
#include "game/data/Tables.h"
#include "game/play/GameScene.h"
#include "game/play/PlayTables.h"
#include "game/play/SpriteBtn.h"
#include "game/ui/NameLabel.h"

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
bool inField(eng::Vec2 p) {
  return p.x > 10 && p.x < kW - 10 && p.y > kFieldBottom && p.y < kFieldTop;
}
// The middle of the part of a node that shows in the field window; false when
// none of it does (a closing door comes in from the edges).
bool partInField(const eng::Node* n, eng::Vec2& at) {
  eng::Rect r = n->getWorldBoundingBox();
  const double x0 = std::max<double>(r.origin.x, 10), x1 = std::min<double>(r.origin.x + r.size.width, kW - 10);
  const double y0 = std::max<double>(r.origin.y, kFieldBottom),
               y1 = std::min<double>(r.origin.y + r.size.height, kFieldTop);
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
  explicit Bot(GameData& data) : data_(data) {}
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
    GameScene* gs = GameScene::onScreen();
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
    if (dragLeft_ > 0)
      eng::EventDispatcher::get().touchMoved(kFinger, dragFrom_);
    else
      eng::EventDispatcher::get().touchEnded(kFinger, dragFrom_);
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
      spend();  // a fresh record's coins buy the first upgrades before the first stage
      tap(centreOf(best));
      waitUntil_ = now_ + 1;
    }
  }

  bool play(GameScene& gs, eng::Scene* scene) {
    if (gs.timeIsUp()) {
      std::printf("stage %d: lost (the clock ran out)\n", stage_);
      status_ = 1;
      return false;
    }
    // The win moves the player record on to the next stage at once; the time
    // left is what the clock shows then.
    if (stage_ && !reported_ && data_.curStage() != stage_) {
      std::printf("stage %d: won with %d s left (coins %d, skills%s)\n", stage_, gs.timeLeft, startCoins_,
                  startSkills_.c_str());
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
            if (std::string(name) != "closeButton") spend();
            tap(centreOf(next));
            waitUntil_ = now_ + 1;
            break;
          }
      if (gs.gameState != GameScene::kGameSet && gs.gameState != GameScene::kQuestShow) return true;
    }
    if (reported_ || !stage_) startStage(data_.curStage());
    // Tutorial and briefing: one tap a second closes each of their steps.
    if (shownClass(scene, "TrainingLayer") || shownClass(scene, "EnemyDesLayer")) {
      if (now_ >= waitUntil_) {
        tap({float(kW / 2), float(kH / 2)});
        waitUntil_ = now_ + 1;
      }
      target_ = nullptr;
      return true;
    }
    // Round 1's board swallows taps: the search starts when it goes. Later
    // boards let taps through.
    if (gs.gameState != GameScene::kPlaying || (data_.curRound() == 1 && shownClass(scene, "QuestLayer"))) {
      target_ = nullptr;
      return true;
    }
    if (now_ < waitUntil_ || now_ < busyUntil_) return true;
    find(gs, scene, data_.language());
    return true;
  }

  void startStage(int stage) {
    stage_ = stage;
    reported_ = false;
    finds_ = 0;
    target_ = nullptr;
    busyUntil_ = 0;
    waitUntil_ = 0;
    startCoins_ = data_.getUserCoin();
    startSkills_ = skillsText();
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

  // The obstacles on screen: their tap areas that can take a tap, and how
  // many taps they still need.
  struct Obstacle {
    int taps = 0;
    bool blocks = false;  // a roaming figure or a door: cleared as soon as it comes
    std::vector<eng::Node*> areas;
  };
  std::vector<Obstacle> obstacles(eng::Scene* scene) {
    std::vector<Obstacle> out;
    collect(scene, [&](eng::Node* n) {
      auto* o = dynamic_cast<SpriteBtn*>(n);
      if (!o || o->getHp() <= 0) return;
      Obstacle ob;
      ob.taps = int(std::ceil(o->getHp() - 1e-4f));
      const rules::ObstacleKind* row = rules::obstacleKind(o->getKind());
      ob.blocks = row && rules::isRoaming(*row);
      collect(n, [&](eng::Node* part) {
        auto* area = dynamic_cast<eng::MenuItem*>(part);
        if (part != n && area && area->isEnabled() && part->isShown()) ob.areas.push_back(part);
      });
      if (!ob.areas.empty()) out.push_back(ob);
    });
    return out;
  }
  static bool contains(const eng::Node* area, eng::Vec2 p) {
    const eng::Rect r = area->getWorldBoundingBox();
    return p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y &&
           p.y <= r.origin.y + r.size.height;
  }
  // Taps on the field obstacles over a point (wherever the field is scrolled).
  static int coverTaps(const std::vector<Obstacle>& obs, eng::Vec2 p) {
    int taps = 0;
    for (const auto& o : obs) {
      if (o.blocks) continue;
      for (const eng::Node* a : o.areas)
        if (contains(a, p)) {
          taps += o.taps;
          break;
        }
    }
    return taps;
  }

  // A roaming figure or a door in view gets a tap every 0.33 s until it falls.
  bool clearBlocker(const std::vector<Obstacle>& obs) {
    for (const auto& o : obs) {
      if (!o.blocks) continue;
      for (const eng::Node* a : o.areas) {
        eng::Vec2 at{};
        if (!partInField(a, at)) continue;
        tap(at);
        busyUntil_ = now_ + modelplayer::kHitPointSeconds;
        return true;
      }
    }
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
        for (const auto& p : objects.pictureIds(id))
          looks_[objects.objectName(id, language)].insert(std::atoi(p.c_str()));
      }
    }
    static const std::set<int> none;
    auto it = looks_.find(name);
    return it == looks_.end() ? none : it->second;
  }

  std::set<int> wantedPictures(GameScene& gs, const std::string& language) {
    std::set<int> wanted;
    for (int t = 0; t < 3; ++t)
      if (eng::Label* l = gs.getTargetNameLabel(t); l && l->isShown())
        for (int p : picturesNamed(l->getString(), language)) wanted.insert(p);
    return wanted;
  }
  static bool ready(const eng::MenuItemImage* b) { return b && b->isShown() && b->getScale() >= 0.99f; }
  int pageInView(GameScene& gs) const { return int(std::lround(-gs.contentOffsetX() / GameScene::kPageStep)); }

  // One find as the player makes it: it looks (2.0 s and 0.25 s a page beyond
  // the first), swipes a page at a time to the wanted object that costs least
  // in swipes and taps, taps away what covers it and taps it.
  void find(GameScene& gs, eng::Scene* scene, const std::string& language) {
    const std::vector<Obstacle> obs = obstacles(scene);
    if (clearBlocker(obs)) return;
    const std::set<int> wanted = wantedPictures(gs, language);
    const int pages = gs.pages();
    if (wanted.empty()) {  // between rounds
      target_ = nullptr;
      return;
    }
    if (target_ && (!ready(target_) || !wanted.count(gs.getSlotPicture(targetPage_, targetSlot_)))) target_ = nullptr;
    if (!target_) {
      double best = 1e18;
      const int here = pageInView(gs);
      for (int p = 0; p < pages; ++p)
        for (int s = 0; s < GameScene::kSlots; ++s) {
          eng::MenuItemImage* b = gs.objectButton(p, s);
          if (!ready(b) || !wanted.count(gs.getSlotPicture(p, s))) continue;
          const double cost = modelplayer::kSwipeSeconds * std::abs(p - here) +
                              modelplayer::kHitPointSeconds * coverTaps(obs, centreOf(b));
          if (cost < best) best = cost, target_ = b, targetPage_ = p, targetSlot_ = s;
        }
      if (!target_) return;
      busyUntil_ = now_ + modelplayer::lookSeconds(pages);
      return;
    }
    // Bring its page into view, a page a swipe; a page that did not come
    // exactly into view is put right first.
    const float off = gs.contentOffsetX();
    const float aligned = -GameScene::kPageStep * std::round(-off / GameScene::kPageStep);
    if (std::fabs(off - aligned) > 3) {
      startDrag(off - aligned);
      busyUntil_ = now_ + 0.3;
      return;
    }
    const int here = pageInView(gs);
    if (here != targetPage_) {
      const int next = here + (targetPage_ > here ? 1 : -1);
      startDrag(off + next * GameScene::kPageStep);
      busyUntil_ = now_ + modelplayer::kSwipeSeconds;
      return;
    }
    const eng::Vec2 at = centreOf(target_);
    if (!inField(at)) {
      target_ = nullptr;
      return;
    }
    // What covers it takes the tap first.
    if (coverTaps(obs, at) > 0) {
      tap(at);
      busyUntil_ = now_ + modelplayer::kHitPointSeconds;
      return;
    }
    ++finds_;
    if (modelplayer::wrongTapBefore(finds_)) tapWrong(gs, wanted, obs, pages);
    tap(at);
    target_ = nullptr;
    lastProgress_ = now_;
  }

  // A wrong tap: an object in view that is not wanted (nor a prize, which is
  // always a good tap).
  void tapWrong(GameScene& gs, const std::set<int>& wanted, const std::vector<Obstacle>& obs, int pages) {
    for (int p = 0; p < pages; ++p)
      for (int s = 0; s < GameScene::kSlots; ++s) {
        eng::MenuItemImage* b = gs.objectButton(p, s);
        const int pic = gs.getSlotPicture(p, s);
        if (b == target_ || !ready(b) || wanted.count(pic) || rules::isPrize(pic)) continue;
        const eng::Vec2 at = centreOf(b);
        if (!inField(at) || coverTaps(obs, at) > 0) continue;
        bool blocked = false;
        for (const auto& o : obs)
          for (const eng::Node* a : o.areas) blocked = blocked || contains(a, at);
        if (blocked) continue;
        tap(at);
        return;
      }
  }

  // The coins of the stage are in: the player buys the next upgrades of its
  // list while they are covered, as on the skill screen.
  void spend() {
    for (;;) {
      modelplayer::Skills have;
      for (int k = 1; k <= 8; ++k) have.level[size_t(k - 1)] = data_.getUserSkillLv(k);
      const int i = modelplayer::nextUpgrade(have);
      if (i < 0) return;
      const modelplayer::Upgrade u = modelplayer::kUpgrades[i];
      const int cost = modelplayer::upgradeCost(u);
      if (data_.getUserCoin() < cost) return;
      data_.setUserCoinDiff(-cost);
      data_.setUserSkillLvDiff(u.skill, 1);
    }
  }
  std::string skillsText() const {
    modelplayer::Skills have;
    for (int k = 1; k <= 8; ++k) have.level[size_t(k - 1)] = data_.getUserSkillLv(k);
    return modelplayer::levelsText(have);
  }

  double now_ = 0, lastProgress_ = 0, busyUntil_ = 0;
  double waitUntil_ = 1;  // a screen shows its first frame before the player looks
  int stage_ = 0, finds_ = 0, status_ = 0, startCoins_ = 0;
  std::string startSkills_;
  eng::MenuItemImage* target_ = nullptr;
  int targetPage_ = 0, targetSlot_ = 0;
  bool reported_ = false;
  int dragLeft_ = 0;
  eng::Vec2 dragFrom_{};
  float dragStep_ = 0;
  std::string language_;
  std::map<std::string, std::set<int>> looks_;
  GameData& data_;
};

}  // namespace

void registerWithRunner(GameData& data) {
  eng::Runner::get().play = [&data](long maxFrames) { return Bot(data).run(maxFrames); };
}

}  // namespace autoplay
