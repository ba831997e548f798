/*
 * Gives each dialog a swallowing touch listener and keeps a list of the dialogs now in the running
 * scene. The constructor builds the listener, onEnter registers it on first entry and puts the
 * dialog on the list, and onExit takes the dialog off again. anyShown answers its questions from
 * that list. The protected helpers are for a subclass's build: they pick files and texts by the
 * record's language and place children by offset from the centre.
 */
#include "game/ui/Dialog.h"

#include <algorithm>
#include <vector>

#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/ui/PictureButton.h"
#include "game/ui/Placing.h"

namespace ui {

std::string letteredOrNothing(const char* prefix, const std::string& code) {
  std::string file = lang::letteredPicture(prefix, code, ".png");
  return eng::resources::exists(file) ? file : std::string();
}

namespace {
// The dialogs in the running scene, in the order they entered it.
std::vector<Dialog*>& onScreen() {
  // Never freed, so a dialog destroyed while the program exits still finds the list.
  static auto* v = new std::vector<Dialog*>();
  return *v;
}

// The walk starts at n itself, so a node counts as under itself; a null root matches nothing.
bool under(const eng::Node* n, const eng::Node* root) {
  for (; n; n = n->getParent())
    if (n == root) return true;
  return false;
}
}  // namespace

Dialog::Dialog(GameData& data) : data_(data) {
  screenListener_ = eng::TouchListener::create();
  screenListener_->setSwallowTouches(true);
  screenListener_->onTouchBegan = [this](eng::Touch* t) {
    const eng::Vec2 at = t->getLocation();
    const eng::Size screen = eng::Director::get().getVisibleSize();
    // Worked out anew at every touch, so an override of holdsScreen may change its answer while
    // the dialog is up. False leaves the touch to the listeners beneath. The edges count as
    // inside: on a screen 640 wide, x = 640 is taken and 641 is not.
    return holdsScreen() && at.x >= 0 && at.y >= 0 && at.x <= screen.width && at.y <= screen.height;
  };
  screenListener_->onTouchMoved = [](eng::Touch*) {};
  screenListener_->onTouchEnded = [](eng::Touch*) {};
  screenListener_->onTouchCancelled = [](eng::Touch*) {};
}

Dialog::~Dialog() {
  // The listener must not lead here once the dialog is gone.
  if (screenListener_->getNode() == this) eng::EventDispatcher::get().forgetNode(this);
  screenListener_->onTouchBegan = nullptr;
  auto& v = onScreen();
  // A dialog that left through onExit is off the list already, and this then erases nothing.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::string Dialog::inLanguage(const lang::Texts& texts) const {
  return lang::textFor(texts, data_.language());
}

std::string Dialog::lettered(std::string_view prefix, std::string_view ending) const {
  return lang::letteredPicture(prefix, data_.language(), ending);
}

std::string Dialog::letteredOrNothing(const char* prefix) const {
  return ui::letteredOrNothing(prefix, data_.language());
}

bool Dialog::anyShown(const eng::Node* root, bool (Dialog::*question)() const) {
  // The question points to a virtual member, so the call reaches the subclass's override.
  for (const Dialog* d : onScreen())
    if (d->isShown() && (d->*question)() && under(d, root)) return true;
  return false;
}

void Dialog::menuOnBtnNull() {}

void Dialog::close() {
  // If the parent held the last reference, this destroys the dialog: code that runs after close
  // must not touch its members.
  removeFromParentAndCleanup(true);
}

void Dialog::onEnter() {
  // Registered on first entry, like a menu's, so that a dialog never shown holds nothing.
  if (!screenListener_->wasEverRegistered())
    eng::EventDispatcher::get().addListenerWithSceneGraphPriority(screenListener_, this);
  eng::Layer::onEnter();
  onScreen().push_back(this);
  scheduleUpdate();  // the per-frame callback runs while the dialog is on the screen
}

void Dialog::onExit() {
  unscheduleUpdate();
  auto& v = onScreen();
  // Each entry pushes the dialog once, so it has to come off here, or a dialog that enters again
  // would be listed twice.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  eng::Layer::onExit();
}

void Dialog::initDialog() {
  // The size is read once, at the build, whereas the touch listener asks for the screen's size at
  // each touch.
  setContentSize(eng::Director::get().getVisibleSize());
}

eng::Ref<eng::MenuItemImage> Dialog::backgroundItem(const std::string& file, const std::string& name) {
  return pictureButton(file, {kCx, kCy}, name, [this] { menuOnBtnNull(); });
}

eng::Ref<eng::MenuItemImage> Dialog::button(const std::string& file, float dx, float dy, const std::string& name,
                                            eng::MenuItem::Callback cb) {
  return pictureButton(file, fromCentre(dx, dy), name, std::move(cb));
}

eng::Sprite* Dialog::addPicture(const std::string& file, float dx, float dy, const std::string& name, int z) {
  return ui::addPicture(this, file, dx, dy, name, z);
}

// The returned pointer does not own the label, which lives on as a child of the dialog.
eng::Label* Dialog::addLabel(eng::Ref<eng::Label> label, eng::Color4B color, float dx, float dy,
                             const std::string& name) {
  label->setTextColor(color);
  label->setPosition(fromCentre(dx, dy));
  label->setName(name);
  addChild(label, 2);
  return label.get();
}

eng::Label* Dialog::addText(const std::string& text, float size, eng::Size box, eng::Color4B color, float dx, float dy,
                            const std::string& name) {
  return addLabel(eng::Label::createWithSystemFont(text, "Arial", size, box, eng::HAlign::Center, eng::VAlign::Center),
                  color, dx, dy, name);
}

eng::Menu* Dialog::addMenu(std::initializer_list<eng::MenuItem*> items, const std::string& name, int z) {
  return ui::addMenu(this, items, name, z);
}

}  // namespace ui
