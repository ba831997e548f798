// Menus: a layer of tappable items.
//
// A menu claims and swallows a touch that goes down on one of its enabled, shown
// items (the item drawn on top first); a touch that misses every item goes on to
// whatever lies below. The item under the finger shows its selected image, and
// the item under the finger when it goes up is activated. A touch that has
// dragged a scroll view holding the menu activates nothing: dragging the field
// over a button is not a tap.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/input/pressable.h"
#include "engine/input/touch.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace eng {

class MenuItem : public Node, public Pressable {
 public:
  // What a tap runs: a callable that receives the item, or one that takes
  // nothing (a button that does not ask which item it is); bind further
  // arguments (page, slot) with a lambda.
  class Callback {
   public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, std::enable_if_t<std::is_invocable_v<F&, MenuItem*>, int> = 0>
    Callback(F f) : fn_(std::move(f)) {}
    template <class F, std::enable_if_t<!std::is_invocable_v<F&, MenuItem*> && std::is_invocable_v<F&>, int> = 0>
    Callback(F f) : fn_([g = std::move(f)](MenuItem*) mutable { g(); }) {}
    void operator()(MenuItem* item) const { fn_(item); }
    explicit operator bool() const { return static_cast<bool>(fn_); }

   private:
    std::function<void(MenuItem*)> fn_;
  };

  void setCallback(Callback cb) { callback_ = std::move(cb); }
  virtual void setEnabled(bool e);
  bool isEnabled() const { return enabled_; }
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  // Runs the callback when the item is enabled.
  virtual void activate();
  // A key presses it as a tap would: only while shown and enabled, in a menu that takes touches.
  bool takesPressNow() const override;
  void pressAsTap() override { activate(); }
  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  MenuItem() { setAnchorPoint({0.5f, 0.5f}); }
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

// An item drawn with a normal, a selected and an optional disabled picture. The
// pictures are not children: the item draws the one that fits its state, at its
// own origin. Its size is the normal picture's.
class MenuItemSprite : public MenuItem {
 public:
  static Ref<MenuItemSprite> create(Sprite* normal, Sprite* selected, Sprite* disabled = nullptr,
                                    Callback cb = nullptr);
  static Ref<MenuItemSprite> create(Sprite* normal, Sprite* selected, Callback cb) {
    return create(normal, selected, nullptr, std::move(cb));
  }
  void setNormalImage(Sprite* s);
  void setSelectedImage(Sprite* s) { selectedImage_ = s; }
  void setDisabledImage(Sprite* s) { disabledImage_ = s; }
  Sprite* getNormalImage() const { return normal_.get(); }
  Sprite* getSelectedImage() const { return selectedImage_.get(); }
  Sprite* getDisabledImage() const { return disabledImage_.get(); }
  // The picture shown now.
  Sprite* currentImage() const;

  void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  MenuItemSprite() = default;
  Ref<Sprite> normal_, selectedImage_, disabledImage_;
};

// The same from image files. A missing file gives an empty picture and one log line.
class MenuItemImage : public MenuItemSprite {
 public:
  static Ref<MenuItemImage> create(const std::string& normal, const std::string& selected, Callback cb = nullptr);
  static Ref<MenuItemImage> create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                   Callback cb);
  using MenuItemSprite::setDisabledImage;
  using MenuItemSprite::setNormalImage;
  using MenuItemSprite::setSelectedImage;
  void setNormalImage(const std::string& file);
  void setSelectedImage(const std::string& file);
  void setDisabledImage(const std::string& file);

 protected:
  MenuItemImage() = default;
};

// Its items are its direct children. Placed at (0, 0) with anchor (0, 0), as big
// as the screen.
class Menu : public Layer {
 public:
  static Ref<Menu> create();
  static Ref<Menu> create(const std::vector<MenuItem*>& items);
  ~Menu() override;

  // A disabled menu takes no touches.
  void setEnabled(bool e);
  bool isEnabled() const { return enabled_; }
  // The item under the finger while a touch is down, if any.
  MenuItem* getSelectedItem() const { return selected_.get(); }
  TouchListener* getTouchListener() const { return listener_.get(); }
  // The enabled, visible item drawn on top at a point in design coordinates.
  MenuItem* itemAt(Vec2 location) const;

  void onEnter() override;
  void onExit() override;

 protected:
  Menu();

 private:
  bool touchBegan(Touch* t);
  void touchMoved(Touch* t);
  void touchEnded(Touch* t);
  void touchCancelled(Touch* t);
  void clearTouch();

  Ref<TouchListener> listener_;
  bool enabled_ = true;
  Ref<Touch> touch_;
  Ref<MenuItem> selected_;
  Vec2 tested_;           // where the item under the finger was last looked up
  bool dragged_ = false;  // the touch dragged a scroll view around the menu
};

}  // namespace eng
