// The base of the game's dialogs: a layer the size of the screen that, while it
// is shown, takes every tap inside the screen that its own buttons do not (its
// picture, the background item with the do-nothing action menuOnBtnNull, and
// the screen around it alike): nothing beneath a dialog answers. It is closed
// by removing it from its parent, with its per-frame callback switched on while
// it is on the screen. Children are placed by offset from the screen centre.
// A dialog is built by its static creator, which gives nothing when the build
// fails; the caller makes it visible and adds it where it wants it.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/input/touch.h"
#include "engine/menu.h"
#include "engine/node.h"
#include "game/data/Language.h"
#include "game/ui/Screen.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class GameData;

namespace ui {

// A lettered picture in the language of the code; empty when the pack has none for it.
std::string letteredOrNothing(const char* prefix, const std::string& code);

// A point at (dx, dy) from the centre of the screen.
constexpr eng::Vec2 fromCentre(float dx, float dy) {
  return {kCx + dx, kCy + dy};
}

class Dialog : public eng::Layer {
 public:
  // The background's action: nothing, the tap is only swallowed.
  void menuOnBtnNull();
  // Removes the dialog from its parent, with clean-up.
  void close();

  // The per-frame callback runs while the dialog is on the screen.
  void onEnter() override;
  void onExit() override;

  // Whether the dialog takes every tap inside the screen now (while it is shown).
  // A notice over the running game says no.
  virtual bool holdsScreen() const { return true; }
  // Whether the dialog takes the player away from the field: while one is shown
  // during play, the play scene's clock stands still.
  virtual bool holdsPlay() const { return true; }

  // Whether a dialog under root (at any depth) is shown now and answers yes to
  // the question (holdsScreen or holdsPlay).
  static bool anyShown(const eng::Node* root, bool (Dialog::*question)() const);

  // The player record, handed over by whoever created the dialog.
  GameData& data() const { return data_; }

 protected:
  explicit Dialog(GameData& data);
  ~Dialog() override;
  // In the record's language: a text of a six-language table, a lettered
  // picture (prefix + code + ending), and one that is empty when the pack has none.
  std::string inLanguage(const lang::Texts& texts) const;
  std::string lettered(std::string_view prefix, std::string_view ending = ".png") const;
  std::string letteredOrNothing(const char* prefix) const;
  // The first step of every build: the dialog covers the screen.
  void initDialog();
  // The dialog's picture at the centre, doing nothing when tapped.
  eng::Ref<eng::MenuItemImage> backgroundItem(const std::string& file, const std::string& name = "background");
  // A picture button at (dx, dy) from the centre.
  static eng::Ref<eng::MenuItemImage> button(const std::string& file, float dx, float dy, const std::string& name,
                                             eng::MenuItem::Callback cb);
  // A picture at (dx, dy) from the centre, added with z.
  eng::Sprite* addPicture(const std::string& file, float dx, float dy, const std::string& name, int z);
  // A label in the colour at (dx, dy) from the centre, added with z 2.
  eng::Label* addLabel(eng::Ref<eng::Label> label, eng::Color4B color, float dx, float dy, const std::string& name);
  // The same for a text of the system font, centred in a box.
  eng::Label* addText(const std::string& text, float size, eng::Size box, eng::Color4B color, float dx, float dy,
                      const std::string& name);
  // A menu at the origin holding the items, added with z.
  eng::Menu* addMenu(std::initializer_list<eng::MenuItem*> items, const std::string& name, int z);

 private:
  GameData& data_;
  // Asked after the dialog's own menus (it belongs to the dialog, which is drawn
  // beneath its children) and before everything drawn beneath the dialog.
  eng::Ref<eng::TouchListener> screenListener_;
};

}  // namespace ui
