// The character and skill screen: a full-screen panel with three tabs (the
// current character's card, the eight skills with their upgrades, the eight
// characters to buy or pick). It is no scene of its own: the zone map, the
// stage map and the result dialog each build one hidden and show it from their
// skill button; closing only hides it, so it comes back as it was.
//
// Holders:
//   auto panel = SkillUpLayer::createLayer(data);
//   panel->setVisible(false);
//   addChild(panel, 4);           // zone map; stage map: z 4, tag 0; result dialog: z 2, tag 0
//   ... skill button: panel->setVisible(true);
// The holder's skill button picture and coin label follow the character and
// the balance every frame, whatever changed them.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "game/ui/Dialog.h"

namespace eng {
class Label;
class Menu;
class MenuItemImage;
class ScrollView;
class Sprite;
}  // namespace eng

class MsgLayer;
namespace ui {
class CoinLabel;
}

class SkillUpLayer : public ui::Dialog {
 public:
  static eng::Ref<SkillUpLayer> createLayer(GameData& data);

  // Tabs: refresh the tab, light its button, show its layer and hide the others.
  void menuOnBtnChar();
  void menuOnBtnSkill();
  void menuOnBtnTeam();

  // Skill i (0 … 7): the not-enough-coins box, or a confirmation that buys its next level.
  void menuOnBtnBuySkill(int i);
  // Character i (0 … 7): picks an owned one at once; otherwise as for skills.
  void menuOnBtnBuyChar(int i);

  // Opens a coin shop on the panel (z 2, tag 0).
  void menuOnBtnShopDlg(eng::Node* sender);
  // Hides the panel; nothing is torn down.
  void menuOnBtnClose();

  void setCharLayer();
  void setSkillLayer();
  void setTeamLayer();

  // The texts of the message boxes, N being the price ("Spend 1200 coins to upgrade this skill?").
  static std::string notEnoughCoinsText(const std::string& code);
  static std::string confirmSkillText(int price, const std::string& code);
  static std::string confirmCharText(int price, const std::string& code);

  // The message box open on the panel, if any (kept so that confirming can remove it).
  eng::Ref<MsgLayer> msgLayer;

  eng::MenuItemImage* charTab = nullptr;
  eng::MenuItemImage* skillTab = nullptr;
  eng::MenuItemImage* teamTab = nullptr;
  eng::Layer* charLayer = nullptr;
  eng::Layer* skillLayer = nullptr;
  eng::Layer* teamLayer = nullptr;

  eng::Sprite* headPic = nullptr;
  eng::Label* nameLabel = nullptr;
  eng::Label* collectLabel = nullptr;
  eng::Label* sexLabel = nullptr;
  eng::Label* jobLabel = nullptr;
  eng::Label* charSkillLabel = nullptr;

  std::array<eng::Sprite*, 8> skillCards{};
  std::array<eng::Sprite*, 8> skillPics{};
  std::array<eng::Sprite*, 8> lvBars{};
  std::array<eng::Label*, 8> desLabels{};
  std::array<eng::Label*, 8> diffLabels{};
  std::array<eng::MenuItemImage*, 8> skillBuyButtons{};
  std::array<eng::Label*, 8> skillPrizeLabels{};

  std::array<eng::Sprite*, 8> charCards{};
  std::array<eng::Sprite*, 8> charPics{};
  std::array<eng::Label*, 8> charNameLabels{};
  std::array<eng::Label*, 8> charDesLabels{};
  std::array<eng::MenuItemImage*, 8> charBuyButtons{};
  std::array<eng::Label*, 8> charPrizeLabels{};

  ui::CoinLabel* coinLabel = nullptr;
  eng::ScrollView* skillScroll = nullptr;
  eng::ScrollView* teamScroll = nullptr;

 protected:
  explicit SkillUpLayer(GameData& data);
  bool initLayer();
  void createCharLayer(eng::Layer* layer);
  void createSkillLayer(eng::Layer* layer);
  void createTeamLayer(eng::Layer* layer);

 private:
  // Opens a box on the panel (z 1) in place of any box still open there.
  void openMsg(const std::string& text, std::function<void(eng::Node*)> onConfirm);
  void closeMsg();
  // A purchase of either kind: with the price in hand, the confirmation (or the
  // not-enough-coins box); once confirmed the balance is checked again (it may
  // have changed while the box was open: nothing is ever sold on credit), the
  // price debited and grant run.
  void offer(int price, const std::string& question, std::function<void()> grant);
  void pay(int price, const std::function<void()>& grant);
  void selectTab(int tab);
  // Card i's button: an owned character's shows no coin and says Select,
  // another's its price beside the coin.
  void showCharButton(int i);

  // The language the panel was built in: the owned characters tab keeps its
  // names and skill texts in it until the holder builds a new panel.
  std::string builtLanguage_;
  // The price each character card showed when it was built.
  std::array<std::string, 8> charPrices_{};
};
