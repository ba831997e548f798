// Pictures with lettering, one per language code (TW CN EN JP KO DE), and the briefing cards.
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "game/data/ObstacleKinds.h"
#include "paint.h"

namespace paint {

// These two are declared in paint itself because a declaration inside the unnamed namespace below
// would name a separate function local to this file.
void drawObstacleIcon(cairo_t* cr, const rules::ObstacleKind& k, double size);
void drawTargetCutout(cairo_t* cr, const std::string& name, int lang);

namespace {

// The outline grows with the lettering, so size 46 gets an outline of 4.14. The width limit is
// left to the caller, since only the caller knows the room its plate leaves.
TextStyle titleStyle(double size) {
  TextStyle st;
  st.size = size;
  st.goldFill = true;
  st.outline = hex(0x2a1000);
  st.outlineWidth = size * 0.09;
  st.shadow = true;
  st.face = Face::Serif;
  return st;
}

// Unlike titleStyle this leaves the typeface at the default of TextStyle. Callers set maxWidth
// themselves, and some replace the colours or the outline width as well.
TextStyle buttonStyle(double size) {
  TextStyle st;
  st.size = size;
  st.fill = pal::white;
  st.outline = hex(0x1a0e2a);
  st.outlineWidth = size * 0.1;
  return st;
}

// A small button's caption at the least readable size: on two lines, split at
// the space or hyphen nearest its middle, when one line is too wide.
void caption(cairo_t* cr, int lang, const std::string& s, double cx, double cy, double maxWidth) {
  TextStyle st = buttonStyle(20);
  // The limit holds for each line drawn below, so a half that is still too wide after the split is
  // bound by the same width as an unsplit caption.
  st.maxWidth = maxWidth;
  // npos stands for "draw on one line". It stays so when the caption fits, and also when it is too
  // wide but has no space or hyphen, as with the Japanese words for free coins.
  size_t split = std::string::npos;
  // Positions count UTF-8 bytes, not letters. That does no harm to the split, as a space or hyphen
  // byte cannot occur inside a multibyte character. "More games" has 10 bytes and a middle of 5,
  // so it splits at the space in position 4. Of two breaks equally near the middle the earlier one
  // stays, because the comparison is strict.
  if (textWidth(cr, lang, s, st.size, st.face) > maxWidth)
    for (size_t i = 0; i < s.size(); ++i)
      if ((s[i] == ' ' || s[i] == '-') &&
          (split == std::string::npos ||
           std::abs(double(i) - double(s.size()) / 2) < std::abs(double(split) - double(s.size()) / 2)))
        split = i;
  if (split == std::string::npos) {
    text(cr, lang, s, cx, cy, st);
    return;
  }
  // Two lines stand higher than one, so that descenders keep off the bottom rim.
  text(cr, lang, s.substr(0, s[split] == '-' ? split + 1 : split), cx, cy - 20, st);
  // The break position itself is left out here. A hyphen has already gone to the end of the first
  // line ("Gratis-" over "Münzen"), while a space is dropped. With cy at 94 the lines stand at 74
  // and 97.
  text(cr, lang, s.substr(split + 1), cx, cy + 3, st);
}

// A banner with folded ends behind a dialog title.
void ribbon(cairo_t* cr, double w, double h, int lang, const std::string& s) {
  // All measures of the banner follow from its height, so one routine serves every title size. Too
  // small a width for the height would leave no room between the tails for the lettering.
  double tail = h * 0.5;
  // Each pass draws one swallow-tailed end from the picture's edge inwards; side only flips the
  // direction. At a height of 96 the left end runs from x = 4 to 80.8, with its notch cut in to
  // 32.8.
  for (int side = -1; side <= 1; side += 2) {
    double x = side < 0 ? 4 : w - 4;
    cairo_move_to(cr, x, h * 0.3);
    cairo_line_to(cr, x - side * tail * 1.6, h * 0.3);
    cairo_line_to(cr, x - side * tail * 1.6, h * 0.95);
    cairo_line_to(cr, x, h * 0.95);
    cairo_line_to(cr, x - side * tail * 0.6, h * 0.62);
    cairo_close_path(cr);
    setCol(cr, hex(0x7a1030));
    fillStroke(cr, pal::goldDark, 3);
  }
  // The body must come after the tails, since it covers their inner parts. At a height of 96 it
  // starts at x = 48 and ends at y = 82.8, while the tails reach down to 91.2 and so look folded
  // behind it.
  rrect(cr, tail, 6, w - 2 * tail, h * 0.8, 16);
  vgrad(cr, 6, h * 0.8, hex(0xd8405a), hex(0x8a1436));
  fillStroke(cr, pal::gold, 4);
  // A thin line inside the rim, 8 in from the sides and 7 from the top and bottom of the body.
  rrect(cr, tail + 8, 13, w - 2 * tail - 16, h * 0.8 - 14, 12);
  setCol(cr, alpha(pal::goldLight, 0.6));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // The lettering is centred on the body, not on the picture: at a height of 110 that is y = 50
  // rather than 55. Its width limit leaves 15 free at either end of the body, so a 440 wide title
  // has 300 for its words.
  TextStyle st = titleStyle(h * 0.46);
  st.maxWidth = w - 2 * tail - 30;
  text(cr, lang, s, w / 2, 6 + h * 0.4, st);
}

// The width and height must be those the picture is registered with, as the body is inset by 4
// from them on each side. The lettering takes two fifths of the height (52 on a button 130 high)
// and sits 3 above the middle.
void textButton(cairo_t* cr, double w, double h, Col base, int lang, const std::string& s) {
  buttonBody(cr, 4, 4, w - 8, h - 8, h * 0.4, base);
  TextStyle st = buttonStyle(h * 0.4);
  st.maxWidth = w - 40;
  text(cr, lang, s, w / 2, h / 2 - 3, st);
}

void tab(cairo_t* cr, bool on, int lang, const std::string& s) {
  // Fixed to the size under which addLettered registers the tabs; change both together.
  const double w = 220, h = 80;
  rrect(cr, 4, 6, w - 8, h - 10, 24);
  if (on)
    vgrad(cr, 6, h, pal::goldLight, hex(0xd08a18));
  else
    vgrad(cr, 6, h, hex(0x4a3a8a), hex(0x241a5a));
  fillStroke(cr, on ? hex(0x5a3a00) : hex(0x6a5ab8), 3);
  // The selected tab has dark letters and an outline width of 0. The other has pale letters and an
  // outline of 2, in place of the 3.2 that buttonStyle derives from size 32.
  TextStyle st = buttonStyle(32);
  st.fill = on ? hex(0x3a1e00) : hex(0xb8b0e8);
  st.outline = on ? hex(0xfff6d0) : hex(0x14103a);
  st.outlineWidth = on ? 0 : 2;
  st.maxWidth = w - 30;
  text(cr, lang, s, w / 2, h / 2, st);
}

// Each entry is indexed by a language's position in lang::kLanguages, the same number that picks
// the code in the file name. A language moved or added there needs the same change in every row
// here and in kZoneNames, or pictures get another language's words.
struct Texts {
  Words start{{"開始", "开始", "START", "スタート", "시작", "START"}};
  Words settings{{"設定", "设置", "Settings", "設定", "설정", "Einstellungen"}};
  Words message{{"訊息", "讯息", "Message", "メッセージ", "메시지", "Nachricht"}};
  Words close{{"關閉", "关闭", "Close", "閉じる", "닫기", "Schließen"}};
  Words ok{{"確定", "确定", "OK", "OK", "확인", "OK"}};
  Words pause{{"暫停", "暂停", "Pause", "一時停止", "일시 정지", "Pause"}};
  Words fail{{"時間到", "时间到", "Time's up!", "タイムアップ", "시간 초과", "Zeit um!"}};
  Words result{{"過關", "过关", "Stage clear!", "ステージクリア", "스테이지 클리어", "Geschafft!"}};
  Words ability{{"能力", "能力", "Ability", "能力", "능력", "Fähigkeit"}};
  Words zoneDone{{"地區完成", "地区完成", "Zone complete", "エリア制覇", "지역 완료", "Gebiet geschafft"}};
  Words toMap{{"返回地圖", "返回地图", "Back to map", "マップへ", "지도로", "Zur Karte"}};
  Words character{{"人物", "人物", "Character", "キャラ", "캐릭터", "Figur"}};
  Words skills{{"技能", "技能", "Skills", "スキル", "스킬", "Fähigkeiten"}};
  Words team{{"隊伍", "队伍", "Team", "チーム", "팀", "Team"}};
  Words shop{{"金幣商店", "金币商店", "Coin shop", "コインショップ", "코인 상점", "Münzladen"}};
  Words free{{"免費金幣", "免费金币", "Free coins", "無料コイン", "무료 코인", "Gratis-Münzen"}};
  Words rate{{"給我們評分", "给我们评分", "Rate us", "評価する", "평가하기", "Bewerten"}};
  Words rateGo{{"去評分", "去评分", "Rate now", "評価へ", "평가하러 가기", "Jetzt bewerten"}};
  Words more{{"更多遊戲", "更多游戏", "More games", "他のゲーム", "더 많은 게임", "Mehr Spiele"}};
  Words tutorial{{"遊戲玩法", "游戏玩法", "How to play", "遊び方", "게임 방법", "Anleitung"}};
  Words name{{"怪盜絲手", "怪盗丝手", "SILKHAND", "怪盗シルクハンド", "괴도 실크핸드", "SILKHAND"}};
  Words subtitle{
      {"暗夜怪盜傳說", "暗夜怪盗传说", "The Phantom Thief", "夜の怪盗伝説", "밤의 괴도 전설", "Der Meisterdieb"}};
};

// Rows count from 0 but the picture names from 1, so the first row letters ZoneName1.
const Words kZoneNames[9] = {
    {{"月光港口", "月光港口", "Moonlit Harbour", "月光の港", "달빛 항구", "Mondhafen"}},
    {{"舊城區", "旧城区", "Old Town", "旧市街", "구시가지", "Altstadt"}},
    {{"博物館", "博物馆", "Grand Museum", "博物館", "박물관", "Museum"}},
    {{"賭場", "赌场", "Casino", "カジノ", "카지노", "Kasino"}},
    {{"歌劇院", "歌剧院", "Opera House", "オペラ座", "오페라 극장", "Opernhaus"}},
    {{"鐘樓", "钟楼", "Clock Tower", "時計塔", "시계탑", "Uhrturm"}},
    {{"夜行列車", "夜行列车", "Night Train", "夜行列車", "야간 열차", "Nachtzug"}},
    {{"古堡", "古堡", "Old Castle", "古城", "고성", "Schloss"}},
    {{"皇家金庫", "皇家金库", "Royal Vault", "王家の金庫", "왕실 금고", "Königstresor"}},
};

void gameName(cairo_t* cr, int lang, const Texts& t) {
  const double w = 640, h = 300;
  // The glow is an ellipse that fades out before the picture's edges, so the
  // name lies on the title's sky with no lighter box round it.
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // Squashing the drawing space turns the round glow of radius 308 into an ellipse 138.6 high from
  // its centre, inside the half height of 150. The restore below must follow, or the crest and the
  // name would be squashed too.
  cairo_scale(cr, 1, 0.45);
  glow(cr, 0, 0, w / 2 - 12, hex(0x8a6aff, 0.35));
  cairo_restore(cr);
  // A top hat and mask crest above the name.
  cairo_save(cr);
  // From here to the restore, x = 0 is the middle of the picture, so the hat's parts can be given
  // symmetrically about it.
  cairo_translate(cr, w / 2, 62);
  rrect(cr, -70, 10, 140, 16, 6);
  setCol(cr, hex(0x14141e));
  fillStroke(cr, pal::gold, 3);
  // The crown is drawn over the brim: it ends at 14, while the brim starts at 10, which hides the
  // seam. The red band then goes on top of the crown.
  rrect(cr, -44, -50, 88, 64, 8);
  vgrad(cr, -50, 14, hex(0x3a3a4e), hex(0x101018));
  fillStroke(cr, pal::gold, 3);
  cairo_rectangle(cr, -44, -6, 88, 10);
  setCol(cr, hex(0xc8304a));
  cairo_fill(cr);
  cairo_restore(cr);
  // Positions 2 and 5 are English and German, whose name is in Latin capitals and is set larger
  // than the East Asian ones.
  TextStyle st = titleStyle(lang == 2 || lang == 5 ? 104 : 92);
  st.maxWidth = w - 30;
  // Replaces the outline from titleStyle, which would be 9.36 at size 104 and 8.28 at 92, so that
  // all languages have the same one.
  st.outlineWidth = 7;
  text(cr, lang, t.name[lang], w / 2, 160, st);
  // The corner radius is half the plate's height, which makes its ends round. The plate is 400
  // wide and the subtitle may take 360 of it, leaving 20 at each end.
  rrect(cr, 120, 228, w - 240, 50, 25);
  setCol(cr, hex(0x14103a, 0.85));
  fillStroke(cr, pal::gold, 2.5);
  TextStyle s2 = buttonStyle(30);
  s2.fill = pal::goldLight;
  s2.maxWidth = w - 280;
  text(cr, lang, t.subtitle[lang], w / 2, 252, s2);
  sparkle(cr, 90, 110, 18, pal::white);
  sparkle(cr, 560, 200, 14, pal::white);
}

// Expects z from 0 to 8 and does not check it, as it indexes kZoneNames directly.
void zoneName(cairo_t* cr, int z, int lang) {
  const double w = 460, h = 100;
  rrect(cr, 6, 10, w - 12, h - 20, 40);
  vgrad(cr, 10, h - 10, hex(0x3a2a8a), hex(0x1a1250));
  fillStroke(cr, pal::gold, 4);
  TextStyle st = titleStyle(46);
  // Keeps the name between the stars: it may reach from x = 60 to 400, and the stars are centred
  // at 30 and 430.
  st.maxWidth = w - 120;
  text(cr, lang, kZoneNames[z][lang], w / 2, h / 2 - 2, st);
  for (int side = -1; side <= 1; side += 2) {
    star(cr, w / 2 + side * (w / 2 - 30), h / 2, 10, 4, 4);
    setCol(cr, pal::gold);
    cairo_fill(cr);
  }
}

// A briefing card: the obstacle above, room for the black instruction text below.
// A door, nearly closed, and a figure stand larger than the plates and kings.
void briefing(cairo_t* cr, const rules::ObstacleKind& k) {
  using G = rules::ObstacleGroup;
  const double w = 600, h = 560;
  panel(cr, 4, 4, w - 8, h - 8, 30);
  glow(cr, w / 2, 170, 170, hex(0xffe9a0, 0.35));
  // Sizes and tops are chosen per group. Kinds that are neither door nor walker are centred on y =
  // 160, so their 250 square starts at 35. A door's square goes from 26 to 356, a walker's from 18
  // to 288.
  double size = k.group == G::door ? 330 : (k.group == G::walker ? 270 : 250);
  double top = k.group == G::door ? 26 : (k.group == G::walker ? 18 : 160 - size / 2);
  cairo_save(cr);
  cairo_translate(cr, w / 2 - size / 2, top);
  drawObstacleIcon(cr, k, size);
  cairo_restore(cr);
  if (k.group == G::door) {
    // The door closes: arrows towards the middle.
    for (int side = -1; side <= 1; side += 2) {
      // Both arrows point at y = 170. The upper one starts at 60 and has its tip at 140, the lower
      // one starts at 280 and has its tip at 200. The shaft ends 10 inside the head, so no gap
      // shows between them.
      double y = 170 + side * 110;
      cairo_move_to(cr, 520, y);
      cairo_line_to(cr, 520, y - side * 60);
      cairo_set_line_width(cr, 10);
      setCol(cr, pal::red);
      // Stroking clears the path but keeps the colour, so the head below starts a fresh path and
      // is filled in the same red.
      cairo_stroke(cr);
      cairo_move_to(cr, 500, y - side * 50);
      cairo_line_to(cr, 540, y - side * 50);
      cairo_line_to(cr, 520, y - side * 80);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  }
  // Tap marks.
  emoji(cr, 0x1F446, w / 2 + 130, 250, 80);
  // Drawn last, so the paper covers whatever reaches below y = 300, such as the lower end of a
  // door's square, and the text area stays clear.
  paperBox(cr, 40, 300, w - 80, 200, 22);
}

// The name in a language of the object named so in the fallback language.
std::string objectName(const std::string& contentDir, const std::string& en, int lang) {
  // A row holds two leading columns and then one name per language in the order of
  // lang::kLanguages, so a language's column is its index plus 2.
  const size_t names = 2, fallback = names + size_t(lang::codeIndex(lang::kFallback));
  // A file that cannot be opened gives no lines, and the search then ends with the fallback name.
  std::ifstream in(contentDir + "/objects.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string x;
    while (std::getline(ss, x, '\t')) f.push_back(x);
    // The first matching row wins. Rows with too few columns are passed over; a row that ends in a
    // tab counts as one short, because getline yields no empty last field.
    if (f.size() >= names + lang::kCount && f[fallback] == en) return f[names + size_t(lang)];
  }
  return en;
}

}  // namespace

void addLettered(Registry& r, const std::string& contentDir) {
  // Static because the draw functions registered below run long after this function has returned.
  // They use it without capturing it, and as it is const the drawing threads can read it together.
  static const Texts t;
  const std::string I = "images/";
  for (int l = 0; l < int(lang::kCount); ++l) {
    const std::string L = lang::kLanguages[size_t(l)].code;
    r.add(I + "StartBtn" + L + ".png", 300, 130, [l](cairo_t* cr) {
      glow(cr, 150, 65, 140, hex(0xffe27a, 0.35));
      textButton(cr, 300, 130, hex(0xe8a020), l, t.start[l]);
    });
    r.add(I + "GameNamePic" + L + ".png", 640, 300, [l](cairo_t* cr) { gameName(cr, l, t); });
    r.add(I + "SettingDlg/SettingText_" + L + ".png", 420, 96,
          [l](cairo_t* cr) { ribbon(cr, 420, 96, l, t.settings[l]); });
    r.add(I + "MsgLayer/Title" + L + ".png", 380, 90, [l](cairo_t* cr) { ribbon(cr, 380, 90, l, t.message[l]); });
    r.add(I + "MsgLayer/CloseBtn" + L + ".png", 210, 84,
          [l](cairo_t* cr) { textButton(cr, 210, 84, hex(0xc0392b), l, t.close[l]); });
    r.add(I + "MsgLayer/GoBtn" + L + ".png", 210, 84,
          [l](cairo_t* cr) { textButton(cr, 210, 84, hex(0x3fae49), l, t.ok[l]); });
    r.add(I + "PauseTitle" + L + ".png", 440, 110, [l](cairo_t* cr) { ribbon(cr, 440, 110, l, t.pause[l]); });
    r.add(I + "FailTitle" + L + ".png", 440, 110, [l](cairo_t* cr) { ribbon(cr, 440, 110, l, t.fail[l]); });
    r.add(I + "ResultTitle" + L + ".png", 440, 110, [l](cairo_t* cr) { ribbon(cr, 440, 110, l, t.result[l]); });
    r.add(I + "Ability" + L + ".png", 150, 40, [l](cairo_t* cr) {
      rrect(cr, 4, 4, 142, 32, 16);
      setCol(cr, hex(0x14103a, 0.9));
      fillStroke(cr, pal::gold, 2);
      TextStyle st = buttonStyle(22);
      st.fill = pal::goldLight;
      st.maxWidth = 126;
      text(cr, l, t.ability[l], 75, 20, st);
    });
    r.add(I + "FinishLayer/Title" + L + ".png", 480, 110, [l](cairo_t* cr) { ribbon(cr, 480, 110, l, t.zoneDone[l]); });
    r.add(I + "FinishLayer/BackBtn" + L + ".png", 300, 100,
          [l](cairo_t* cr) { textButton(cr, 300, 100, hex(0x2f7de1), l, t.toMap[l]); });
    struct TabDef {
      const char* name;
      // Points into the static table above, so it stays valid for as long as the registered
      // pictures do.
      const Words* words;
    };
    for (const TabDef& d :
         {TabDef{"CharacterTag", &t.character}, TabDef{"SkillTag", &t.skills}, TabDef{"CharSelectTag", &t.team}}) {
      // The pointer is copied out because d refers to an element of a temporary list that is gone
      // after the loop, while the draw functions live on.
      const Words* w = d.words;
      r.add(I + d.name + L + ".png", 220, 80, [l, w](cairo_t* cr) { tab(cr, true, l, (*w)[l]); });
      // The state goes between the name and the language code: with the code EN the pair is
      // SkillTagEN.png and SkillTagOffEN.png.
      r.add(I + d.name + "Off" + L + ".png", 220, 80, [l, w](cairo_t* cr) { tab(cr, false, l, (*w)[l]); });
    }
    r.add(I + "ShopPage/ShopPageTitle_" + L + ".png", 460, 110,
          [l](cairo_t* cr) { ribbon(cr, 460, 110, l, t.shop[l]); });
    r.add(I + "ShopPage/CloseBtn" + L + ".png", 260, 96,
          [l](cairo_t* cr) { textButton(cr, 260, 96, hex(0xc0392b), l, t.close[l]); });
    r.add(I + "FreeCoinLayer/Title" + L + ".png", 420, 100, [l](cairo_t* cr) { ribbon(cr, 420, 100, l, t.free[l]); });
    r.add(I + "RateLayer/Title" + L + ".png", 380, 90, [l](cairo_t* cr) { ribbon(cr, 380, 90, l, t.rate[l]); });
    r.add(I + "RateLayer/GoBtn" + L + ".png", 260, 90,
          [l](cairo_t* cr) { textButton(cr, 260, 90, hex(0x3fae49), l, t.rateGo[l]); });
    r.add(I + "MoreGameLayer/moregames_Btn" + L + ".png", 124, 124, [l](cairo_t* cr) {
      buttonBody(cr, 4, 4, 116, 116, 26, hex(0x2f7de1));
      emoji(cr, 0x1F3AE, 62, 40, 48);
      // The width limit of 104 leaves 6 free on each side of the 116 wide button body.
      caption(cr, l, t.more[l], 62, 94, 104);
    });
    r.add(I + "MoreGameLayer/share_Btn" + L + ".png", 124, 124, [l](cairo_t* cr) {
      buttonBody(cr, 4, 4, 116, 116, 26, hex(0xe0a020));
      coin(cr, 50, 40, 20);
      coin(cr, 71, 46, 17);
      caption(cr, l, t.free[l], 62, 94, 104);
    });
    for (int z = 0; z < 9; ++z)
      r.add(I + "ZoneName" + std::to_string(z + 1) + L + ".png", 460, 100, [z, l](cairo_t* cr) { zoneName(cr, z, l); });
  }
  // The tutorial banner in every language; a target picture that languages
  // share (both Chinese) is lettered in the first of them.
  const std::string T = I + "TrainingLayer/";
  for (int l = 0; l < int(lang::kCount); ++l) {
    r.add(T + lang::kLanguages[size_t(l)].tutorialBanner, 260, 60,
          [l](cairo_t* cr) { ribbon(cr, 260, 60, l, t.tutorial[l]); });
  }
  // main refuses a registry in which one name occurs twice, so a target file shared by several
  // languages may be added only once.
  std::set<std::string> targets;
  for (int l = 0; l < int(lang::kCount); ++l) {
    if (!targets.insert(lang::kLanguages[size_t(l)].tutorialTarget).second) continue;
    // Looked up now and captured by value, so the table is read during registration and not by the
    // drawing threads.
    std::string name = objectName(contentDir, "Elephant", l);
    r.add(T + lang::kLanguages[size_t(l)].tutorialTarget, 380, 52,
          [name, l](cairo_t* cr) { drawTargetCutout(cr, name, l); });
  }
  // A card for each briefing, of the first kind it introduces (game/data/ObstacleKinds.h).
  for (int stage : rules::briefingStages()) {
    // Takes a copy of the kind, so the draw function does not depend on the list returned here.
    // Each briefing stage must introduce at least one kind, since front() needs an entry.
    const rules::ObstacleKind k = *rules::briefedOn(stage).front();
    r.add(rules::briefingCard(stage), 600, 560, [k](cairo_t* cr) { briefing(cr, k); });
  }
}

}  // namespace paint
