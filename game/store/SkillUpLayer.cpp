/*
 * Builds a full-screen panel of three tab layers, one shown at a time, and runs the purchases made
 * on two of them. The create methods make the tabs' widgets once and store raw pointers to them;
 * the set methods then rewrite texts, pictures and visibility from GameData, so creation has to
 * come first. A purchase runs from a buy button through offer, which opens a message box, to pay,
 * which debits the price and runs a grant; the grant changes the data and refreshes its tab.
 */
#include "game/store/SkillUpLayer.h"

#include <iterator>

#include "engine/director.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/resources.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/data/SkillTables.h"
#include "game/store/ShopLayer.h"
#include "game/ui/CoinLabel.h"
#include "game/ui/MsgLayer.h"
#include "game/ui/PartsRing.h"
#include "game/ui/PictureButton.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;
using ui::kH;
using ui::kW;

namespace {
// Has to reach past the right edge of the eighth card, whose centre column() puts at kCx + 1846,
// or that card could not be scrolled fully into view.
constexpr float kContentWidth = 2363;
constexpr eng::Color4B kBrown = {75, 49, 39, 255};
constexpr eng::Color4B kGreen = {68, 116, 5, 255};
constexpr eng::Color4B kRed = {255, 0, 0, 255};
constexpr eng::Color4B kBlack = {0, 0, 0, 255};
constexpr eng::Color4B kWhite = {255, 255, 255, 255};
constexpr const char* kFont = "Arial";
// On the button of an owned character that is not in use: picking it costs nothing.
const lang::Texts kSelectText = {"選擇", "选择", "Select", "選択", "선택", "Wählen"};
constexpr const char* kBuyButton = "images/EmptyBtn.png";
constexpr const char* kSelectButton = "images/CharSelectBtn.png";
// The width of the texts on a card, inside its rounded edge.
constexpr float kCardTextRoom = 230;
// The width of a price on its button, right of the coin painted on it.
constexpr float kPriceRoom = 140;

// The values index the two prefix tables below and the button and layer arrays in selectTab, so
// all of them keep this order.
enum Tab { kCharTab, kSkillTab, kTeamTab };
constexpr const char* kTabPrefix[3] = {"images/CharacterTag", "images/SkillTag", "images/CharSelectTag"};
constexpr const char* kTabOffPrefix[3] = {"images/CharacterTagOff", "images/SkillTagOff", "images/CharSelectTagOff"};

// Card i's column in a tab's scroll content.
float column(int i) {
  // Card 0 is centred at kCx - 205, card 1 at kCx + 88, card 7 at kCx + 1846. Everything on a card
  // takes its x from here, which keeps picture, texts and button lined up.
  return kCx - 205 + 293 * i;
}

eng::Ref<eng::Label> label(const std::string& text, float size, eng::Color4B color, eng::Size box = {},
                           eng::HAlign h = eng::HAlign::Left, eng::VAlign v = eng::VAlign::Top) {
  auto l = eng::Label::createWithSystemFont(text, kFont, size, box, h, v);
  l->setTextColor(color);
  return l;
}

eng::Ref<eng::Label> boxLabel(float size, eng::Color4B color, eng::Size box) {
  return label("", size, color, box, eng::HAlign::Center, eng::VAlign::Center);
}

// Prefix, price, suffix in the order of lang::kLanguages.
struct PriceText {
  // Empty in the languages whose sentence starts with the price.
  const char* prefix;
  const char* suffix;
};
constexpr PriceText kConfirmSkill[] = {
    {"花費", "金幣升級技能？"},
    {"花费", "金币升级技能？"},
    {"Spend ", " coins to upgrade this skill?"},
    {"", "コインでスキルをレベルアップしますか？"},
    {"", "코인으로 스킬을 레벨업할까요?"},
    {"Fähigkeit für ", " Münzen verbessern?"},
};
constexpr PriceText kConfirmChar[] = {
    {"花費", "金幣購買人物？"},
    {"花费", "金币购买人物？"},
    {"Spend ", " coins to buy this character?"},
    {"", "コインでキャラクターを購入しますか？"},
    {"", "코인으로 캐릭터를 구매할까요?"},
    {"Figur für ", " Münzen kaufen?"},
};

// Raising lang::kCount without adding a row to both tables stops the build here; priceText also
// accepts only tables of exactly that length.
static_assert(std::size(kConfirmSkill) == lang::kCount && std::size(kConfirmChar) == lang::kCount,
              "one text a language");

std::string priceText(const PriceText (&table)[lang::kCount], int price, const std::string& code) {
  const int i = lang::codeIndex(code);
  // A code without a row gives an empty text instead of a read outside the table. With a row, the
  // parts are simply joined: 500 in the third row of kConfirmChar gives "Spend 500 coins to buy
  // this character?".
  if (i < 0 || size_t(i) >= lang::kCount) return {};
  return table[i].prefix + convertToString(price) + table[i].suffix;
}
}  // namespace

std::string SkillUpLayer::notEnoughCoinsText(const std::string& code) {
  return MsgLayer::notEnoughCoinsText(code);
}
std::string SkillUpLayer::confirmSkillText(int price, const std::string& code) {
  return priceText(kConfirmSkill, price, code);
}
std::string SkillUpLayer::confirmCharText(int price, const std::string& code) {
  return priceText(kConfirmChar, price, code);
}

eng::Ref<SkillUpLayer> SkillUpLayer::createLayer(GameData& data) {
  return ui::built(new SkillUpLayer(data), &SkillUpLayer::initLayer);
}

SkillUpLayer::SkillUpLayer(GameData& data) : Dialog(data) {}

bool SkillUpLayer::initLayer() {
  setContentSize({kW, kH});
  // Set before the create methods run, since createTeamLayer and showCharButton take their texts
  // in this language.
  builtLanguage_ = data().language();

  auto bgMenu = eng::Menu::create();
  auto background = backgroundItem("images/CharAndSkillDlg.jpg");
  bgMenu->addChild(background);
  bgMenu->setPosition(0, 0);
  bgMenu->setName("backgroundMenu");
  addChild(bgMenu, 0);

  const auto item = &pictureButton;
  auto close =
      item("images/CloseCharAndSkillDlgBtn.png", {kCx + 276, kCy + 474}, "closeButton", [this] { menuOnBtnClose(); });
  auto charBtn =
      item(letteredOrNothing(kTabPrefix[kCharTab]), {kCx - 236, kCy + 362}, "charTab", [this] { menuOnBtnChar(); });
  auto skillBtn =
      item(letteredOrNothing(kTabPrefix[kSkillTab]), {kCx - 8, kCy + 362}, "skillTab", [this] { menuOnBtnSkill(); });
  auto teamBtn =
      item(letteredOrNothing(kTabPrefix[kTeamTab]), {kCx + 224, kCy + 362}, "teamTab", [this] { menuOnBtnTeam(); });
  auto coinBtn =
      item("images/MoneyBG.png", {kCx - 213, kCy - 374}, "coinButton", [this](eng::Node* s) { menuOnBtnShopDlg(s); });
  charTab = charBtn;
  skillTab = skillBtn;
  teamTab = teamBtn;
  auto menu = eng::Menu::create();
  menu->addChild(close);
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, close);
  menu->addChild(charBtn);
  menu->addChild(skillBtn);
  menu->addChild(teamBtn);
  menu->addChild(coinBtn);
  menu->setPosition(0, 0);
  menu->setName("menu");
  addChild(menu, 1);

  auto coins = ui::CoinLabel::create(data(), 40);
  coins->setTextColor(kWhite);
  coins->setPosition(kCx - 208, kCy - 379);
  // A large balance is set smaller rather than cross the ends of its pill.
  coins->setMaxWidth(coinBtn->getContentSize().width * 0.55f);
  addChild(coins, 2);
  coinLabel = coins;

  const char* names[3] = {"charLayer", "skillLayer", "teamLayer"};
  // Addresses of the members, so that the loop can store each new layer in its own one. The layers
  // start hidden; menuOnBtnChar at the end shows the first.
  eng::Layer** layers[3] = {&charLayer, &skillLayer, &teamLayer};
  for (int t = 0; t < 3; ++t) {
    auto l = eng::Layer::create();
    l->setContentSize({kW, kH});
    l->setName(names[t]);
    l->setVisible(false);
    addChild(l, 0);
    *layers[t] = l.get();
  }
  // The panel's rim over the sliding cards: they end inside it.
  auto rim = eng::Sprite::create("images/CharAndSkillDlgRim.png");
  rim->setPosition(kCx, kCy);
  rim->setName("panelRim");
  // Shares z 0 with the tab layers, so it depends on being added after them to lie on top.
  addChild(rim, 0);
  createCharLayer(charLayer);
  createSkillLayer(skillLayer);
  createTeamLayer(teamLayer);
  // Has to follow the create methods: it writes to the head picture and the labels they make, then
  // switches the tab buttons and layers.
  menuOnBtnChar();
  return true;
}

void SkillUpLayer::createCharLayer(eng::Layer* layer) {
  auto frame = eng::Sprite::create("images/CharPic.png");
  frame->setPosition(kCx, kCy - 13);
  frame->setName("charFrame");
  layer->addChild(frame, 0);

  auto head = eng::Sprite::create(skills::characterHeadPicture(data().getUserChar()));
  head->setPosition(kCx - 146, kCy + 104);
  head->setName("headPic");
  layer->addChild(head, 0);
  headPic = head;

  // Carries the address of the member to fill, so one loop can create all four labels.
  struct Line {
    eng::Label** member;
    const char* name;
    float size;
    eng::Vec2 at;
  };
  // The room right of the head picture, inside the frame.
  constexpr float kCharLineRoom = 340;
  const Line lines[4] = {
      {&nameLabel, "nameLabel", 45, {kCx + 155, kCy + 173}},
      {&collectLabel, "collectLabel", 28, {kCx + 162, kCy + 78}},
      {&sexLabel, "sexLabel", 28, {kCx + 162, kCy + 18}},
      {&jobLabel, "jobLabel", 28, {kCx + 162, kCy - 42}},
  };
  for (const Line& ln : lines) {
    // Left empty here; setCharLayer writes the text whenever the tab is refreshed.
    auto l = label("", ln.size, kBrown);
    l->setMaxWidth(kCharLineRoom);
    l->setPosition(ln.at);
    l->setName(ln.name);
    layer->addChild(l, 0);
    *ln.member = l.get();
  }
  auto skill = boxLabel(35, kBrown, {660, 200});
  skill->setPosition(kCx, kCy - 159);
  skill->setName("charSkillLabel");
  layer->addChild(skill, 0);
  charSkillLabel = skill;
}

namespace {
// A tab's backdrop and its side-scrolling content of eight cards.
eng::ScrollView* createCardScroll(eng::Layer* layer, eng::Node*& content) {
  auto backdrop = eng::Sprite::create("images/SkillBgPic.png");
  backdrop->setScale(1.1f);
  backdrop->setPosition(kCx, kCy);
  backdrop->setName("backdrop");
  layer->addChild(backdrop, 0);

  auto container = eng::Layer::create();
  container->setContentSize({kContentWidth, kH});
  container->setName("cards");
  auto view = eng::ScrollView::create({kW, kH}, container.get());
  view->setDirection(eng::ScrollView::Direction::Horizontal);
  view->setBounceable(false);
  view->setPosition(0, 0);
  view->setName("scrollView");
  layer->addChild(view, 0);
  // Callers add their cards to this container. Both raw pointers outlast the local references
  // because the layer holds the view and the view holds its container.
  content = container.get();
  return view.get();
}
}  // namespace

// Creates one column of widgets per skill and keeps them in arrays by card index. Whatever depends
// on the level is blank or at level 0 here until setSkillLayer fills it, which menuOnBtnSkill does
// before showing the tab.
void SkillUpLayer::createSkillLayer(eng::Layer* layer) {
  eng::Node* content = nullptr;
  skillScroll = createCardScroll(layer, content);
  auto buttons = eng::Menu::create();
  buttons->setPosition(0, 0);
  buttons->setName("buyMenu");
  // Cards count from 0 but skills from 1, so card i stands for skill i + 1. The member arrays have
  // 8 slots, which kSkills must not exceed.
  for (int i = 0; i < skills::kSkills; ++i) {
    const float x = column(i);
    auto card = eng::Sprite::create("images/SkillWhiteBg.png");
    card->setPosition(x, kCy - 6);
    content->addChild(card, 1);
    skillCards[i] = card.get();

    auto pic = eng::Sprite::create(skills::skillPicture(i + 1));
    pic->setPosition(x, kCy + 134);
    content->addChild(pic, 1);
    skillPics[i] = pic.get();

    auto bar = eng::Sprite::create(skills::skillLevelBarPicture(0));
    bar->setPosition(x, kCy - 5);
    content->addChild(bar, 1);
    lvBars[i] = bar.get();

    auto des = boxLabel(20, kBlack, {kCardTextRoom, 200});
    des->setPosition(x, kCy - 92);
    content->addChild(des, 1);
    desLabels[i] = des.get();

    auto diff = label("", 25, kRed);
    // A long step is set smaller rather than cross the card's edges; a long price rather than leave its button.
    diff->setMaxWidth(kCardTextRoom);
    diff->setName("skillStep" + convertToString(i + 1));
    diff->setPosition(x, kCy - 162);
    content->addChild(diff, 1);
    diffLabels[i] = diff.get();

    auto buy =
        eng::MenuItemImage::create("images/EmptyBtn.png", "images/EmptyBtn.png", [this, i] { menuOnBtnBuySkill(i); });
    buy->setPosition(x, kCy - 217);
    buy->setName("buySkill" + convertToString(i + 1));
    buttons->addChild(buy);
    skillBuyButtons[i] = buy.get();

    auto price = label("", 35, kWhite);
    price->setMaxWidth(kPriceRoom);
    price->setName("skillPrice" + convertToString(i + 1));
    price->setPosition(x + 20, kCy - 218);
    content->addChild(price, 2);
    skillPrizeLabels[i] = price.get();
  }
  // The menu sits at (0, 0) inside the scrolling content, so its buttons use the cards'
  // coordinates and slide along with them. At z 1 it stays under the price labels, which are at z
  // 2.
  content->addChild(buttons, 1);
}

// Unlike the skill cards, these get their names and descriptions at once, in builtLanguage_;
// setTeamLayer later touches only the card colour and the button with its text. The current
// character's button is created too, and hidden when setTeamLayer first runs.
void SkillUpLayer::createTeamLayer(eng::Layer* layer) {
  eng::Node* content = nullptr;
  teamScroll = createCardScroll(layer, content);
  auto buttons = eng::Menu::create();
  buttons->setPosition(0, 0);
  buttons->setName("buyMenu");
  const int current = data().getUserChar();
  for (int i = 0; i < skills::kCharacters; ++i) {
    const int n = i + 1;
    const float x = column(i);
    auto card = eng::Sprite::create(n == current ? "images/CharPinkBg.png" : "images/CharGreenBg.png");
    card->setPosition(x, kCy - 6);
    content->addChild(card, 1);
    charCards[i] = card.get();

    auto pic = eng::Sprite::create(skills::characterSelectPicture(n));
    pic->setPosition(x, kCy + 134);
    content->addChild(pic, 1);
    charPics[i] = pic.get();

    auto name = label(skills::characterName(n, builtLanguage_), 35, kGreen);
    // A long name is set smaller rather than cross the card's edges.
    name->setMaxWidth(kCardTextRoom);
    name->setPosition(x, kCy - 31);
    content->addChild(name, 1);
    charNameLabels[i] = name.get();

    auto des = boxLabel(20, kBlack, {kCardTextRoom, 200});
    des->setString(skills::characterSkillText(n, builtLanguage_));
    des->setPosition(x, kCy - 105);
    content->addChild(des, 1);
    charDesLabels[i] = des.get();

    const bool owned = data().getUserTeamer(n) != 0;
    const char* picture = owned ? kSelectButton : kBuyButton;
    auto buy = eng::MenuItemImage::create(picture, picture, [this, i] { menuOnBtnBuyChar(i); });
    buy->setPosition(x, kCy - 217);
    buy->setName("buyChar" + convertToString(n));
    buttons->addChild(buy);
    charBuyButtons[i] = buy.get();

    // Kept as text for two readers: showCharButton puts it on the button and menuOnBtnBuyChar
    // turns it back into the amount to charge, so the two cannot differ.
    charPrices_[i] = convertToString(skills::characterPrice(n));
    auto price = label("", 35, kWhite);
    price->setMaxWidth(kPriceRoom);
    price->setName("charPrice" + convertToString(n));
    price->setPosition(x + 20, kCy - 218);
    content->addChild(price, 2);
    charPrizeLabels[i] = price.get();
    // Comes last for the card, because it reads the button, the price text and the price label
    // stored just above. It gives the label its text and final x.
    showCharButton(i);
  }
  content->addChild(buttons, 1);
}

// --- Tabs

void SkillUpLayer::selectTab(int tab) {
  // Both arrays follow the order of Tab, so the one index t picks a tab's button, its layer and
  // its two picture prefixes.
  eng::MenuItemImage* buttons[3] = {charTab, skillTab, teamTab};
  eng::Layer* layers[3] = {charLayer, skillLayer, teamLayer};
  for (int t = 0; t < 3; ++t) {
    // Only the normal picture changes; the pressed one stays as built.
    buttons[t]->setNormalImage(letteredOrNothing(t == tab ? kTabPrefix[t] : kTabOffPrefix[t]));
    layers[t]->setVisible(t == tab);
  }
}

void SkillUpLayer::menuOnBtnChar() {
  // Refreshed before it is shown, as the team tab may have changed the current character since the
  // last visit.
  setCharLayer();
  selectTab(kCharTab);
}

void SkillUpLayer::menuOnBtnSkill() {
  setSkillLayer();
  selectTab(kSkillTab);
}

void SkillUpLayer::menuOnBtnTeam() {
  setTeamLayer();
  selectTab(kTeamTab);
}

void SkillUpLayer::setCharLayer() {
  const int n = data().getUserChar();
  // Read afresh on each call, so this card follows a change of language, while the team tab stays
  // in builtLanguage_.
  const std::string& code = data().language();
  headPic->setTexture(skills::characterHeadPicture(n));
  nameLabel->setString(skills::characterName(n, code));
  collectLabel->setString(skills::characterCollectText(n, code));
  sexLabel->setString(skills::characterSexText(n, code));
  jobLabel->setString(skills::characterJobText(n, code));
  charSkillLabel->setString(skills::characterSkillText(n, code));
}

void SkillUpLayer::setSkillLayer() {
  const std::string& code = data().language();
  for (int i = 0; i < skills::kSkills; ++i) {
    const int k = i + 1;
    const int level = data().getUserSkillLv(k);
    lvBars[i]->setTexture(skills::skillLevelBarPicture(level));
    desLabels[i]->setString(skills::skillDescription(k, code));
    // At the top level the step text, the button and the price are all hidden; the level bar and
    // the description stay.
    const bool canBuy = level < skills::kMaxLevel;
    diffLabels[i]->setString(skills::levelStepText(k, level, code));
    // The cost is looked up only while there is a next level to buy; at the top the text is
    // cleared.
    skillPrizeLabels[i]->setString(canBuy ? convertToString(skills::upgradeCost(k, level)) : std::string());
    diffLabels[i]->setVisible(canBuy);
    skillBuyButtons[i]->setVisible(canBuy);
    skillPrizeLabels[i]->setVisible(canBuy);
  }
  // A skill purchase ends in this method, after the debit, so the new balance shows together with
  // the new level.
  coinLabel->refresh();
}

void SkillUpLayer::setTeamLayer() {
  const int current = data().getUserChar();
  for (int i = 0; i < skills::kCharacters; ++i) {
    const int n = i + 1;
    // The card in use is pink and has no button. If character 3 is bought while 1 is in use, card
    // 2 turns pink and loses its button, and card 0 turns green and offers the select text.
    const bool isCurrent = n == current;
    charCards[i]->setTexture(isCurrent ? "images/CharPinkBg.png" : "images/CharGreenBg.png");
    charBuyButtons[i]->setVisible(!isCurrent);
    charPrizeLabels[i]->setVisible(!isCurrent);
    // A hidden button may keep an outdated picture and text; it is brought up to date here in the
    // same pass that makes it visible again.
    if (!isCurrent) showCharButton(i);
  }
}

void SkillUpLayer::showCharButton(int i) {
  const bool owned = data().getUserTeamer(i + 1) != 0;
  const char* picture = owned ? kSelectButton : kBuyButton;
  eng::MenuItemImage* button = charBuyButtons[i];
  // The pictures are replaced only when the normal one is missing or has another name, so a
  // refresh without a change of ownership leaves them alone. The null test has to come first, as
  // the name is read from that image.
  if (!button->getNormalImage() || button->getNormalImage()->getImageName() != picture) {
    button->setNormalImage(picture);
    button->setSelectedImage(picture);
  }
  // The select word uses the build language, to match the names and texts on the cards.
  charPrizeLabels[i]->setString(owned ? lang::textFor(kSelectText, builtLanguage_) : charPrices_[i]);
  // A price sits right of the coin painted on the button, the word in its middle.
  charPrizeLabels[i]->setPositionX(column(i) + (owned ? 0 : 20));
}

// --- Purchases

void SkillUpLayer::openMsg(const std::string& text, std::function<void(eng::Node*)> onConfirm) {
  // One box at a time: taps beside a box reach the buttons under it, and a
  // second box must not leave the first one behind, unconfirmable.
  closeMsg();
  // onConfirm is null for a plain notice that has nothing to confirm.
  auto box = MsgLayer::createMsgLayer(data(), text, std::move(onConfirm));
  // By now the previous box is gone, so a failure here leaves the panel with no box and msgLayer
  // empty.
  if (!box) return;
  box->setVisible(true);
  addChild(box.get(), 1);
  msgLayer = box;
}

void SkillUpLayer::closeMsg() {
  if (!msgLayer) return;
  // The local reference keeps the box alive until this method ends, even if the panel's hold on it
  // goes with the removal, and msgLayer is already empty while the removal runs.
  eng::Ref<MsgLayer> box = std::move(msgLayer);
  msgLayer = nullptr;
  // A box that is no longer on the panel is only let go, never pulled out of another parent.
  if (box->getParent() == this) box->removeFromParentAndCleanup(true);
}

void SkillUpLayer::menuOnBtnBuySkill(int i) {
  if (i < 0 || i >= skills::kSkills) return;
  const int level = data().getUserSkillLv(i + 1);
  if (level >= skills::kMaxLevel) return;  // the button is hidden at the top level
  // Goes through the same text that setSkillLayer writes on the price label for this level, so the
  // amount charged is the one shown.
  const int price = convertFromString<int>(convertToString(skills::upgradeCost(i + 1, level)));
  // Nothing changes until the box is confirmed. The grant then raises the level by one, and
  // setSkillLayer shows the next step and its cost, or hides the button if that was the last
  // level.
  offer(price, confirmSkillText(price, data().language()), [this, i] {
    data().setUserSkillLvDiff(i + 1, 1);
    setSkillLayer();
  });
}

void SkillUpLayer::menuOnBtnBuyChar(int i) {
  if (i < 0 || i >= skills::kCharacters) return;
  const int n = i + 1;
  // Switching to an owned character is free: no box opens and no balance is checked.
  if (data().getUserTeamer(n) != 0) {
    data().setUserChar(n);
    setTeamLayer();
    return;
  }
  const int price = convertFromString<int>(charPrices_[i]);
  // Both writes come before setTeamLayer, which reads them: the bought card turns pink, and the
  // button of the previous character returns.
  offer(price, confirmCharText(price, data().language()), [this, n] {
    data().setUserTeamer(n, 1);
    data().setUserChar(n);
    setTeamLayer();
  });
}

void SkillUpLayer::offer(int price, const std::string& question, std::function<void()> grant) {
  // A balance equal to the price is enough: with 500 coins a price of 500 gets the question, with
  // 499 the notice.
  if (data().getUserCoin() < price) {
    openMsg(notEnoughCoinsText(data().language()), nullptr);
    return;
  }
  // The price and the grant move into the box's callback, because they are needed long after offer
  // has returned. The amount asked for in the question is therefore the amount pay later debits.
  openMsg(question, [this, price, grant = std::move(grant)](eng::Node*) { pay(price, grant); });
}

void SkillUpLayer::pay(int price, const std::function<void()>& grant) {
  // A balance that fell below the price since the offer would stop at 0 and the purchase come cheap.
  if (data().getUserCoin() < price) {
    // Replaces the confirmation whose callback is running, and with it possibly the grant, so the
    // method returns without using grant again.
    openMsg(notEnoughCoinsText(data().language()), nullptr);
    return;
  }
  // Debited before the grant, whose refresh of the skill tab also redraws the balance: with 1500
  // coins and a price of 1200 it shows 300.
  data().setUserCoinDiff(-price);
  grant();
  // Has to be last: the box holds the callback that owns grant, so removing it can destroy grant.
  closeMsg();
}

// --- The rest

void SkillUpLayer::menuOnBtnShopDlg(eng::Node* sender) {
  // The shop is created in the callback, after its pictures for the current language are in. At z
  // 2 it covers a message box, which openMsg puts at z 1.
  ui::PartsRing::whenIn(sender, ShopLayer::parts(data().language()), [this] {
    auto shop = ShopLayer::createLayer(data());
    if (!shop) return;
    shop->setVisible(true);
    shop->setTag(0);
    addChild(shop.get(), 2);
  });
}

void SkillUpLayer::menuOnBtnClose() {
  // Does not call close(), since the holder keeps this one panel and shows it again; the chosen
  // tab, the scroll positions and an open message box all stay in place.
  setVisible(false);
}
