#include "game/data/SkillTables.h"

#include "game/data/Convert.h"
#include "game/data/Language.h"

namespace skills {

const std::array<int, 56> kSkillEffectTable = {
    5,  10, 15, 22, 30,  38,  50,   // A: seconds added when play begins
    1,  2,  3,  4,  5,   6,   7,    // B: seconds for each ordinary object found
    -7, -6, -5, -4, -3,  -2,  -1,   // C: seconds taken off for a wrong tap
    2,  3,  4,  5,  6,   8,   10,   // D: coins for each ordinary object found
    8,  12, 18, 25, 35,  48,  60,   // E: coins added to the stage reward
    30, 60, 90, 120, 150, 180, 210, // F: percent added to a coin stack
    10, 20, 30, 40, 50,  65,  80,   // G: percent off an obstacle's hit points
    10, 20, 30, 40, 50,  75,  100,  // H: percent added to the chance of prizes
};

namespace {
constexpr int kShownAtLevel0[8] = {0, 0, -8, 1, 5, 0, 0, 0};

constexpr int kUpgradeCost[8][7] = {
    {1200, 3000, 6500, 12000, 22000, 45000, 120000},
    {3500, 16000, 48000, 125000, 185000, 240000, 300000},
    {800, 1800, 4000, 8800, 17500, 38000, 75000},
    {2500, 6000, 12000, 24000, 48000, 90000, 160000},
    {800, 2500, 4500, 9500, 22000, 45000, 95000},
    {1200, 3500, 8500, 16000, 32000, 70000, 150000},
    {800, 1800, 4000, 8800, 17500, 38000, 75000},
    {800, 1800, 4000, 8800, 17500, 38000, 75000},
};

constexpr int kPrice[8] = {0, 6000, 9500, 45000, 22000, 48000, 75000, 85000};

// Units of the level step texts: seconds (A, B, C), coins (D, E), percent (F, G, H).
const lang::Texts kSeconds = {"秒", "秒", "s", "s", "s", "s"};
const lang::Texts kCoins = {"金幣", "金币", "coins", "coins", "coins", "coins"};
const lang::Texts kPercent = {"%", "%", "%", "%", "%", "%"};

// Skill descriptions:
const lang::Texts kSkillDescriptions[8] = {
    {"遊戲開始基礎增加時間", "游戏开始基础增加时间", "Increase game initial time", "ゲームスタートのベース延長時間", "게임 시작 시 기본시간 증가", "Ursprüngliche Spielzeit verlängern"},
    {"找到物件額外時間增加", "找到物件额外时间增加", "Extra time bonus for each object found", "アイテムを見つけると、時間が延長されます", "물건을 찾아냈을 때의 시간 증가", "Zusätzliche Gratiszeit für jeden gefundenen Gegenstand"},
    {"減少錯誤點擊扣除的時間", "减少错误点击扣除的时间", "decrease the punitive time after failed selection", "アイテム選択ミスによる時間のマイナスを減らす", "잘못된 터치로 인한 차감 시간 감소", "Strafzeit für falsche Auswahl reduzieren"},
    {"找到物件額外金幣增加", "找到物件额外金币增加", "Extra coins bonus for each boject found", "アイテムを見つけると、ゴールドがさらに追加されます", "물건을 찾아냈을 때의 금화 증가", "Zusätzliche Münzen für jeden gefundenen Gegenstand"},
    {"過關額外金幣獎勵", "过关额外金币奖励", "Bonus coins after finishing a stage", "ステージクリアでさらにゴールドボーナスを獲得します", "클리어 시 금화 추가 보상", "Gratismünzen für jede abgeschlossene Stufe"},
    {"遊戲內獲得的金幣堆，金額增加", "游戏内获得的金币堆，金额增加", "bonus coins for gold stack found", "ゲーム内で獲得したゴールドアイテム、金額がアップ", "게임 내 획득 가능한 금화 아이템 및 금액 증가", "Gratismünzen für gefundene Goldstapel"},
    {"降低障礙物的血量", "降低障碍物的血量", "Reduce the HP of obstacle", "障害物のHPを下げる", "장애물의 HP 감소", "den Schwierigkeitsgrad des Hindernisses reduzieren"},
    {"增加遊戲內金幣堆與沙漏物品出現率", "增加游戏内金币堆与沙漏物品出现率", "Increase the chance of occurrence of goldstack and hourglass", "ゲーム内のゴールドと時間の追加、アイテムの出現確率がアップ", "게임 내 금화 및 시간 추가 아이템 등장 확률 증가", "Erhöhe die Wahrscheinlich Goldstapel und Sanduhren zu finden."},
};
// Names:
const lang::Texts kCharacterNames[8] = {
    {"克勞德", "克劳德", "Cloud", "クラウド", "클로드", "Wolke"},
    {"蘿絲", "萝丝", "Rose", "ローズ", "로스", "Rose"},
    {"辛巴達", "辛巴达", "Sinbad", "シンドバッド", "신밧드", "Sindbad"},
    {"潔西卡", "洁西卡", "Jessica", "ジェシカ", "제시카", "Jessica"},
    {"魯邦", "鲁邦", "Lupin", "ルパン", "루벤", "Lupin"},
    {"阿貝多", "阿贝多", "Alberto", "アルベルト", "알베도", "Alberto"},
    {"朵菈", "朵菈", "Dora", "ドラ", "도라", "Dora"},
    {"羅伯", "罗伯", "Robot", "ロバート", "롭", "Robot"},
};
// What each character's effect is:
const lang::Texts kCharacterSkillTexts[8] = {
    {"無特殊技能", "无特殊技能", "Not any skill", "ノー", "아니", "kein"},
    {"遊戲初始時間額外增加10秒", "游戏初始时间额外增加10秒", "10 more seconds for init time", "ゲームの最初の時間を10秒追加", "초기 게임시간 10초 증가", "10 Sekunden Verlängerung der ursprüglichen Spielzeit"},
    {"過關後的金幣獎勵再額外獲得30%", "过关后的金币奖励再额外获得30%", "Finish a stage 30% more coins added", "ステージクリア後のゴールドボーナスがさらに30%アップ", "클리어 후의 금화 보상 30% 증가", "Nach erfolgreichen Abschluss der Stufe erhöht sich der Münzgewinn um 30%"},
    {"在遊戲內找到的金幣堆，獎勵變成2倍", "在游戏内找到的金币堆，奖励变成2倍", "Double coins for gold stack found.", "ゲーム内で獲得する特別ゴールドボーナスが2倍になります", "게임 내 획득 가능한 금화 보상 x2", "Verdoppelung des Münzgewinns"},
    {"使用時間增加道具，會額外多50%時間", "使用时间增加道具，会额外多50%时间", "50% time will be added to the initial time", "使用時間にアイテムがプラス、時間が50%追加されます", "시간 추가 아이템 사용 시 추가되는 시간 50% 증가", "50% Verlängerung der ursprüglichen Spielzeit"},
    {"找到物品，額外多獲得3金幣", "找到物品，额外多获得3金币", "Extra 3 coins bonus for each object found", "アイテムを見つけると、3ゴールド多く獲得", "물건을 찾아냈을 때 금화 3개 추가 획득", "3 zusätzliche Münzen für jeden gefundenen Gegenstand"},
    {"遊戲初始時間額外增加30秒", "初始时间额外增加30秒", "30 more seconds for init time", "ゲームの最初の時間を30秒追加", "초기 게임시간 30초 증가", "30 Sekunden Verlängerung der ursprüglichen Spielzeit"},
    {"過關後的金幣獎勵再額外獲得100%", "过关后的金币奖励再额外获得100%", "double bonus coins after finishing a stage", "ステージクリア後のゴールドボーナスがさらに100%アップ", "클리어 후의 금화 보상 100% 증가", "Nach erfolgreichen Abschluss der Stufe erhöht sich der Münzgewinn um 100%"},
};
// Collected item:
const lang::Texts kCharacterCollectTexts[8] = {
    {"喜好：古董", "喜好：古董", "Collect：Antique", "収集:骨董品", "수집:골동품", "Sammeln:antikware"},
    {"喜好：鑽石", "喜好：钻石", "Collect：Diamond", "収集:ダイヤモンド", "수집:다이아몬드", "Sammeln:diamant"},
    {"喜好：金塊", "喜好：金块", "Collect：Gold bullion", "収集:金塊", "수집:금괴", "Sammeln:goldbarren"},
    {"喜好：軍用望遠鏡", "喜好：军用望远镜", "Collect：Binoculars", "収集:軍用望遠鏡", "수집:군용망원경", "Sammeln:Armee-Fernglas"},
    {"喜好：溜溜球", "喜好：溜溜球", "Collect：Yo-Yo", "収集:ヨーヨー", "수집:요요", "Sammeln:jojo"},
    {"喜好：重型機車", "喜好：重型机车", "Collect：Choppers", "収集:大型バイク", "수집:오토바이", "Sammeln:chopper"},
    {"喜好：懷錶", "喜好：怀表", "Collect：Pocket watch", "収集:懐中時計", "수집:회중시계", "Sammeln:taschenuhr"},
    {"喜好：機油", "喜好：机油", "Collect：Engine oil", "収集:エンジンオイル", "수집:윤활유", "Sammeln:motoröl"},
};
// Job:
const lang::Texts kCharacterJobs[8] = {
    {"怪盜首領", "怪盗首领", "Boss", "怪盗のボス", "괴도 두목", "Boss"},
    {"怪盜管家", "怪盗管家", "Housekeeper", "怪盗の使用人", "괴도 집사", "Haushälterin"},
    {"神風怪盜", "神风怪盗", "Robber", "神風の怪盗", "신의 괴도", "Räuber"},
    {"集團軍師", "集团军师", "Brainman", "グループの軍師", "길드 참모", "Hirn"},
    {"神風怪盜", "神风怪盗", "Robber", "神風の怪盗", "신의 괴도", "Dieb"},
    {"頂尖扒手", "顶尖扒手", "Pickpocket", "スリの神", "전설의 소매치기", "Super-Taschendieb"},
    {"夜行小偷", "夜行小偷", "Sneak Thief", "夜の盗人", "밤도둑", "Gerheimnisdieb"},
    {"超级助手", "超级助手", "Super Assistant", "スーパーアシスタント", "최강의 조수", "Super-Assistent"},
};

const lang::Texts kMale = {"男性", "男性", "Male", "男", "남자", "Mann"};
const lang::Texts kFemale = {"女性", "女性", "Female", "女", "어자", "Frau"};

bool validSkill(int k) { return k >= 1 && k <= kSkills; }
bool validCharacter(int n) { return n >= 1 && n <= kCharacters; }

std::string lookup(const lang::Texts (&table)[8], int index, const std::string& code) {
  return index >= 1 && index <= 8 ? lang::textFor(table[index - 1], code) : std::string();
}
}  // namespace

int skillEffect(int skill, int level) {
  if (!validSkill(skill) || level < 1 || level > kMaxLevel) return 0;
  return kSkillEffectTable[static_cast<size_t>(7 * (skill - 1) + (level - 1))];
}

int shownValue(int skill, int level) {
  if (!validSkill(skill)) return 0;
  return level == 0 ? kShownAtLevel0[skill - 1] : skillEffect(skill, level);
}

int upgradeCost(int skill, int level) {
  if (!validSkill(skill) || level < 0 || level >= kMaxLevel) return -1;
  return kUpgradeCost[skill - 1][level];
}

int characterPrice(int character) { return validCharacter(character) ? kPrice[character - 1] : -1; }

std::string levelStepText(int skill, int level, const std::string& code) {
  if (!validSkill(skill) || level < 0 || level >= kMaxLevel || lang::codeIndex(code) < 0) return {};
  // Skills C and G lower something: their values are written with a minus sign.
  const char* sign = skill == 3 || skill == 7 ? "-" : "+";
  auto magnitude = [](int v) { return Convert2String(v < 0 ? -v : v); };
  const lang::Texts& unit = skill <= 3 ? kSeconds : skill <= 5 ? kCoins : kPercent;
  return sign + magnitude(shownValue(skill, level)) + " →" + sign + magnitude(shownValue(skill, level + 1)) + " " +
         lang::textFor(unit, code);
}

std::string skillDescription(int skill, const std::string& code) { return lookup(kSkillDescriptions, skill, code); }
std::string characterName(int character, const std::string& code) { return lookup(kCharacterNames, character, code); }
std::string characterSkillText(int character, const std::string& code) {
  return lookup(kCharacterSkillTexts, character, code);
}
std::string characterCollectText(int character, const std::string& code) {
  return lookup(kCharacterCollectTexts, character, code);
}
std::string characterJobText(int character, const std::string& code) { return lookup(kCharacterJobs, character, code); }

bool isMale(int character) {
  return character == 1 || character == 3 || character == 5 || character == 6 || character == 8;
}

std::string characterSexText(int character, const std::string& code) {
  if (!validCharacter(character)) return {};
  return lang::textFor(isMale(character) ? kMale : kFemale, code);
}

int characterStartSeconds(int character) { return character == 2 ? 10 : character == 7 ? 30 : 0; }

std::string skillPicture(int skill) { return "images/SkillPic" + Convert2String(skill) + ".png"; }
std::string skillLevelBarPicture(int level) { return "images/SkillLvBar" + Convert2String(level) + ".png"; }
std::string characterHeadPicture(int character) { return "images/CharHeadPic" + Convert2String(character) + ".png"; }
std::string characterSelectPicture(int character) {
  return "images/CharSelectPic" + Convert2String(character) + ".png";
}
std::string skillUpButtonPicture(int character) { return "images/SkillUpBtn" + Convert2String(character) + ".png"; }

}  // namespace skills
