/*
 * Turns touches into menu choices and draws the items' pictures. Menu owns one listener whose four
 * handlers share the touch it follows, the item under the finger and a dragged flag; clearTouch
 * resets all three together. A touch is accepted only when itemAt finds an item, moves change the
 * selected item, and the lift clears the state before activating. Items hold their own enabled and
 * selected flags, from which MenuItemSprite picks its picture at each draw.
 */
#include "engine/menu.h"

#include <nlohmann/json.hpp>

#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/renderer.h"

namespace eng {

bool MenuItem::takesPressNow() const {
  if (!isRunning() || !isShown() || !isEnabled()) return false;
  auto* menu = dynamic_cast<const Menu*>(getParent());
  // An item whose parent is not a Menu answers by its own state alone.
  return !menu || menu->isEnabled();
}
namespace {

// Whether a point of the parent's space lies on the child's content rectangle.
// Unrotated children (nearly all) are tested without building a transform: a
// menu of the play field tests hundreds of them per touch.
bool hits(const Node* c, Vec2 p) {
  Size s = c->getContentSize();
  // An item without a normal picture has no size, so it can't be touched.
  if (s.width <= 0 || s.height <= 0) return false;
  Vec2 local;
  if (c->getRotation() == 0) {
    float sx = c->getScaleX(), sy = c->getScaleY();
    if (sx == 0 || sy == 0) return false;
    Vec2 pos = c->getPosition(), a = c->getAnchorPoint();
    // Undoes position and scale, then adds the anchor offset. With size 100x40, anchor (0.5, 0.5),
    // position (200, 100) and scale 2, the point (250, 110) becomes (50/2 + 50, 10/2 + 20) = (75,
    // 25), a hit. A negative scale works too, but zero would divide by zero and is refused above.
    local = {(p.x - pos.x) / sx + a.x * s.width, (p.y - pos.y) / sy + a.y * s.height};
  } else {
    local = c->getNodeToParentTransform().inverse().apply(p);
  }
  return local.x >= 0 && local.x <= s.width && local.y >= 0 && local.y <= s.height;
}

}  // namespace

// --- MenuItem

void MenuItem::setEnabled(bool e) {
  enabled_ = e;
  if (!e) selected_ = false;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  Ref<MenuItem> keep(this);  // the callback may remove the item, its menu or the scene
  auto cb = callback_;       // ... or replace its own callback
  cb(this);
}

void MenuItem::dumpFields(nlohmann::ordered_json& out) const {
  out["enabled"] = enabled_;
}

// --- MenuItemSprite

Ref<MenuItemSprite> MenuItemSprite::create(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb) {
  Ref<MenuItemSprite> item(new MenuItemSprite());
  item->setNormalImage(normal);
  item->selectedImage_ = selected;
  item->disabledImage_ = disabled;
  item->callback_ = std::move(cb);
  return item;
}

void MenuItemSprite::setNormalImage(Sprite* s) {
  normal_ = s;
  setContentSize(s ? s->getContentSize() : Size());
}

Sprite* MenuItemSprite::currentImage() const {
  // The disabled picture wins over the selected one. Without it a disabled item shows its normal
  // picture, since setEnabled(false) also drops the selection.
  if (!enabled_ && disabledImage_) return disabledImage_.get();
  if (selected_ && selectedImage_) return selectedImage_.get();
  return normal_.get();
}

void MenuItemSprite::draw(Renderer& r, const Affine& world, uint8_t opacity) {
  Sprite* s = currentImage();
  Texture* tex = s ? s->getTexture() : nullptr;
  if (!tex) return;
  Size sz = s->getContentSize();
  Color3B a = getColor(), b = s->getColor();
  // Item and picture colours multiply, with 255 as one: 255 and 128 give 128, 128 and 128 give 64.
  // Opacity combines the same way.
  Color3B c{uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255)};
  uint8_t o = uint8_t(opacity * s->getOpacity() / 255);
  r.drawTexture(tex, world, Rect(0, 0, sz.width, sz.height), Rect(0, 0, float(tex->width()), float(tex->height())), c,
                o, s->isFlippedX() != isFlippedX());
}

void MenuItemSprite::dumpFields(nlohmann::ordered_json& out) const {
  out["image"] = normal_ ? normal_->getImageName() : "";
  MenuItem::dumpFields(out);
}

// --- MenuItemImage

Ref<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected, Callback cb) {
  return create(normal, selected, "", std::move(cb));
}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, Callback cb) {
  Ref<MenuItemImage> item(new MenuItemImage());
  item->setNormalImage(normal);
  item->setSelectedImage(selected);
  item->setDisabledImage(disabled);
  item->callback_ = std::move(cb);
  return item;
}

void MenuItemImage::setNormalImage(const std::string& file) {
  // The temporary Ref lives to the end of the full expression, by which time normal_ holds the
  // sprite too.
  setNormalImage(Sprite::create(file).get());
}

void MenuItemImage::setSelectedImage(const std::string& file) {
  // An empty name means no picture, so currentImage falls back to the normal one. The conditional
  // has type Sprite*, which selects the pointer overload and not this one again.
  setSelectedImage(file.empty() ? nullptr : Sprite::create(file).get());
}

void MenuItemImage::setDisabledImage(const std::string& file) {
  setDisabledImage(file.empty() ? nullptr : Sprite::create(file).get());
}

// --- Menu

Menu::Menu() {
  setAnchorPoint({0, 0});
  listener_ = TouchListener::create();
  listener_->setSwallowTouches(true);
  // The handlers capture a bare this, which is why the destructor empties them.
  listener_->onTouchBegan = [this](Touch* t) { return touchBegan(t); };
  listener_->onTouchMoved = [this](Touch* t) { touchMoved(t); };
  listener_->onTouchEnded = [this](Touch* t) { touchEnded(t); };
  listener_->onTouchCancelled = [this](Touch* t) { touchCancelled(t); };
}

Menu::~Menu() {
  // The listener may outlive the menu in a screen's hands; it must not lead here.
  if (listener_->getNode() == this) EventDispatcher::get().forgetNode(this);
  listener_->onTouchBegan = nullptr;
  listener_->onTouchMoved = listener_->onTouchEnded = listener_->onTouchCancelled = nullptr;
}

Ref<Menu> Menu::create() {
  return Ref<Menu>(new Menu());
}

Ref<Menu> Menu::create(const std::vector<MenuItem*>& items) {
  Ref<Menu> m(new Menu());
  for (auto* i : items) m->addChild(i);
  return m;
}

void Menu::onEnter() {
  // Registered on first entry, so that a menu that is never shown holds nothing.
  if (!listener_->wasEverRegistered()) EventDispatcher::get().addListenerWithSceneGraphPriority(listener_, this);
  Layer::onEnter();
}

void Menu::onExit() {
  // A menu taken off the screen with a finger down must not come back with an item still selected.
  clearTouch();
  Layer::onExit();
}

void Menu::setEnabled(bool e) {
  enabled_ = e;
  if (!e) clearTouch();
}

void Menu::clearTouch() {
  if (selected_) selected_->unselected();
  selected_.reset();
  touch_.reset();
  dragged_ = false;
}

MenuItem* Menu::itemAt(Vec2 location) const {
  Vec2 p = convertToNodeSpace(location);
  const auto& kids = getChildren();
  // Children are in drawing order, so walking backwards meets the topmost first. A disabled item
  // or a child that is no MenuItem is passed over and does not cover an enabled item below it.
  for (size_t i = kids.size(); i-- > 0;) {
    Node* c = kids[i].get();
    if (!c->isVisible() || !hits(c, p)) continue;
    auto* item = dynamic_cast<MenuItem*>(c);
    if (item && item->isEnabled()) return item;
  }
  return nullptr;
}

bool Menu::touchBegan(Touch* t) {
  if (!enabled_ || !isRunning() || !isShown()) return false;
  if (touch_ && touch_->isActive()) return false;  // one finger at a time
  // A touch that is held but no longer active may have left an item selected; drop it before
  // following the new one.
  clearTouch();
  MenuItem* item = itemAt(t->getLocation());
  if (!item) return false;
  touch_ = t;
  tested_ = t->getLocation();
  selected_ = item;
  item->selected();
  return true;
}

void Menu::touchMoved(Touch* t) {
  if (t != touch_.get() || dragged_) return;
  // Once a drag is seen, the flag stays set for the rest of this touch, so sliding back onto an
  // item selects nothing.
  if (t->hasDraggedAncestorOf(this)) {
    dragged_ = true;
    if (selected_) selected_->unselected();
    selected_.reset();
    return;
  }
  tested_ = t->getLocation();
  MenuItem* item = itemAt(tested_);
  if (item == selected_.get()) return;
  if (selected_) selected_->unselected();
  // May become null when the finger slides off. The touch is still followed, so returning to an
  // item selects it again.
  selected_ = item;
  if (item) item->selected();
}

void Menu::touchEnded(Touch* t) {
  if (t != touch_.get()) return;
  Ref<Menu> keep(this);
  // Item and drag state are read before clearTouch, which wipes both. Clearing comes before
  // activate, so the callback finds the menu with no touch, and the Refs keep menu and item alive
  // meanwhile.
  Ref<MenuItem> item = selected_;
  bool dragged = dragged_ || t->hasDraggedAncestorOf(this);
  clearTouch();
  if (dragged || !enabled_ || !isRunning() || !isShown()) return;
  // Without a move at the last spot, the finger may have gone up elsewhere.
  if (t->getLocation() != tested_) item = itemAt(t->getLocation());
  // The item was looked up at an earlier event and may have been removed, hidden or disabled
  // since.
  if (!item || item->getParent() != this || !item->isVisible() || !item->isEnabled()) return;
  item->activate();
}

void Menu::touchCancelled(Touch* t) {
  if (t == touch_.get()) clearTouch();
}

}  // namespace eng
