// What the zone map and the stage map have in common: a horizontally paged
// scroll view of pictures that tell a tap from a drag, page snapping after a
// drag, two arrows that flip one page, and the bar of back, skill and coin
// buttons with the coin label that follows the player's coins. A locked zone or
// stage shakes and buzzes when tapped.
#pragma once
#include <functional>
#include <string>

#include "engine/node.h"
#include "engine/scroll_view.h"

namespace eng {
class Label;
class MenuItemImage;
class Sprite;
}  // namespace eng
class SkillUpLayer;
class GameData;
namespace ui {
class CoinLabel;
}

class MapLayer : public eng::Layer, public eng::ScrollViewDelegate {
 public:
  // Animated moves of the pages: the first page when the map opens, and the snap.
  static constexpr float kFirstPageDuration = 0.5f;
  // Delay between the end of a drag and the snap to the nearest page.
  static constexpr float kSnapDelay = 0.05f;
  // What a tap on something locked sounds like.
  static constexpr const char* kLockedSound = "sound/HitWrong.wav";

  // --- Members shared by both maps.
  int touchStartX = 0, touchStartY = 0;
  // 0 idle, 1 the scroll view is being dragged, 2 a drag has just ended.
  int dragState = 0;
  eng::MenuItemImage* skillButton = nullptr;
  ui::CoinLabel* coinLabel = nullptr;
  eng::ScrollView* scrollView = nullptr;
  // The embedded character and skill screen, hidden until the skill button.
  SkillUpLayer* skillUpLayer = nullptr;

  // Snaps to the nearest page.
  void resetScroll();
  void menuOnBtnLeftPage();
  void menuOnBtnRightPage();
  void menuOnBtnSkillDlg();
  void menuOnBtnShopDlg(eng::Node* sender);

  float contentOffsetX() const { return scrollView ? scrollView->getContentOffset().x : 0.0f; }

  // Snapping after a drag, then the coin refresh.
  void update(float dt) override;
  void onExit() override;

 protected:
  // The shop opened from the coin button goes in with this tag (none on the zone map).
  MapLayer(GameData& data, int pages, int shopTag) : data_(data), pages_(pages), shopTag_(shopTag) {}

  // The player record, from whoever created the map.
  GameData& data_;

  struct Arrows {
    const char* leftNormal;
    const char* leftPressed;
    eng::Vec2 left;
    const char* rightNormal;
    const char* rightPressed;
    eng::Vec2 right;
  };
  // Background, skill caption, the menu (back, skill, coin, left, right) and the coin label.
  void buildBar(const Arrows& arrows);
  // The character and skill screen, hidden, at z 4 with the tag.
  void addSkillPanel(int tag);
  // The scroll view of the pages (horizontal, no bounce) over a content layer of
  // pages x 720, added at z 0; returns the content for the pages' pictures.
  eng::Node* buildPages();
  // The picture's own listener that does not swallow, so the scroll view hears
  // the same touches; onTap runs when the pages moved 20 or less.
  void setSpriteTouchListener(eng::Sprite* button, std::function<void()> onTap);
  void showFirstPage(int page);
  // A tap on a locked zone or stage: the picture shakes about home, its place
  // on the page, and a short buzz sounds.
  void refuse(eng::Node* button, eng::Vec2 home);
  // Where the back button leads.
  virtual void menuOnBtnBack() = 0;

 private:
  int pages_;
  int shownCharacter_ = 0;  // the character the skill button shows
  int shopTag_;
};
