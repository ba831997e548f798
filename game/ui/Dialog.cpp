/*
 * Supplies the steps from which dialogs are put together, with positions given as offsets from the
 * screen centre. backgroundItem and button return items that belong to no menu yet, which the
 * dialog then puts into one; the picture, label and menu helpers attach their node at once and
 * return a bare pointer to it.
 */
#include "game/ui/Dialog.h"

#include "engine/director.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "game/data/Language.h"
#include "game/ui/PictureButton.h"
#include "game/ui/Placing.h"

namespace ui {

// The file is looked up before it is used, so a caller can test for an empty name and leave the
// picture out.
std::string letteredOrNothing(const char* prefix) {
  std::string file = lang::letteredPicture(prefix, ".png");
  return eng::resources::exists(file) ? file : std::string();
}

void Dialog::menuOnBtnNull(eng::Node*) {}

// This may drop the last reference to the dialog, so callers make it their final step.
void Dialog::close() { removeFromParentAndCleanup(true); }

void Dialog::onEnter() {
  eng::Layer::onEnter();
  scheduleUpdate();  // the per-frame callback runs while the dialog is on the screen
}

// Undoes onEnter in reverse order; an override of either must call this class's version, or the
// per-frame callback is not switched.
void Dialog::onExit() { unscheduleUpdate(); eng::Layer::onExit(); }

void Dialog::initDialog() { setContentSize(eng::Director::get().getVisibleSize()); }

eng::Ref<eng::MenuItemImage> Dialog::backgroundItem(const std::string& file, const std::string& name) {
  return pictureButton(file, {kCx, kCy}, name, [this](eng::Node* s) { menuOnBtnNull(s); });
}

eng::Ref<eng::MenuItemImage> Dialog::button(const std::string& file, float dx, float dy, const std::string& name,
                                           eng::MenuItem::Callback cb) {
  return pictureButton(file, fromCentre(dx, dy), name, std::move(cb));
}

eng::Sprite* Dialog::addPicture(const std::string& file, float dx, float dy, const std::string& name, int z) {
  return ui::addPicture(this, file, dx, dy, name, z);
}

eng::Label* Dialog::addLabel(eng::Ref<eng::Label> label, eng::Color4B color, float dx, float dy,
                             const std::string& name) {
  label->setTextColor(color);
  label->setPosition(fromCentre(dx, dy));
  label->setName(name);
  // From here the tree holds the label, which keeps the returned pointer valid.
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
