// Setting text: the size that fits a box, where lines break in each script, and
// which face a language's Han characters are drawn with.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/font.h"
#include "engine/label.h"
#include "engine/resources.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;

namespace {

// Sets strings with Label::createWithSystemFont and checks what comes out: the draw size, the
// lines with their widths, and the face. Table-driven tests state rules that hold for many texts,
// such as the limit on width or the marks a line may not start with, and leave exact line breaks
// to one test that works out its own width. The Han test feeds the font cache through a source
// callback, state that outlives a label, so TearDown takes it away after each test.
class LabelTest : public testutil::EngineTest {
 protected:
  void TearDown() override {
    // The source installed by the Han test captures a local variable of that test by reference, so
    // it must be gone before anything asks for it again.
    FontCache::setHanFormsSource(nullptr);
    EngineTest::TearDown();
  }
};

float widest(const Label& l) {
  float w = 0;
  for (const auto& line : l.lines()) w = std::max(w, line.width);
  return w;
}

// A case has either a box or a maxWidth. With an empty box the height check is skipped and
// maxWidth becomes the limit.
struct FitCase {
  const char* what;
  const char* text;
  Size box;
  float maxWidth;  // for labels without a box
  bool shrinks;
};

TEST_F(LabelTest, TextThatDoesNotFitIsSetAtTheLargestSizeThatFits) {
  const FitCase cases[] = {
      {"short text keeps its size", "Weiter", {240, 200}, 0, false},
      {"German word wider than the box", "Herunterladen", {150, 60}, 0, true},
      {"too many lines for the box", "Das Gebiet ist abgeschlossen. Gut gemacht, Meisterdieb!", {300, 120}, 0, true},
      {"Japanese paragraph too tall",
       "ヒントボタンを押すと、探している物の場所が光ります。時間が足りないときに使いましょう。",
       {240, 120},
       0,
       true},
      {"one-line name wider than its plate", "Geschlossenes Schloss", {}, 200, true},
      {"one-line number within its plate", "001/100", {}, 200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto l = Label::createWithSystemFont(c.text, "", 40, c.box, HAlign::Center, VAlign::Center);
    if (c.maxWidth > 0) l->setMaxWidth(c.maxWidth);
    EXPECT_EQ(l->getFontSize(), 40) << "the size the label was given";
    EXPECT_LE(l->getDrawSize(), 40);
    EXPECT_EQ(l->getDrawSize() < 40, c.shrinks);
    const float limit = c.maxWidth > 0 ? c.maxWidth : c.box.width;
    EXPECT_LE(widest(*l), limit);
    if (c.box.height > 0) {
      EXPECT_LE(l->lineHeight() * float(l->lines().size()), c.box.height);
    }
    if (c.shrinks) {
      // Given one size more than it was set at, it would not fit: the largest size that fits.
      auto bigger =
          Label::createWithSystemFont(c.text, "", float(l->getDrawSize() + 1), c.box, HAlign::Center, VAlign::Center);
      if (c.maxWidth > 0) bigger->setMaxWidth(c.maxWidth);
      EXPECT_LT(bigger->getDrawSize(), l->getDrawSize() + 1);
    }
  }
}

TEST_F(LabelTest, AWordIsCutOnlyWhenItAloneIsWiderThanTheBoxAtHalfTheSize) {
  auto l = Label::createWithSystemFont("Donaudampfschifffahrtsgesellschaft", "", 40, {120, 400});
  // Shrinking stops at half the given size, 40 / 2 = 20. The 34 letters would have about 3.5 units
  // each in a width of 120, so even there the word has to be cut.
  EXPECT_EQ(l->getDrawSize(), 20);
  EXPECT_GT(l->lines().size(), 1u);
  for (const auto& line : l->lines()) EXPECT_LE(line.width, 120);
  std::string all;
  for (const auto& line : l->lines()) all += line.text;
  // The lines are joined with nothing between them, so a hyphen added at a cut would fail here
  // too.
  EXPECT_EQ(all, "Donaudampfschifffahrtsgesellschaft") << "no letter lost at the cuts";
}

// spacesOnly picks how the lines are put together again for comparison. A text with false must
// hold no spaces, since one dropped at a break would be missing from the joined string.
struct BreakCase {
  const char* what;
  const char* text;
  float width;
  bool spacesOnly;  // breaks only at spaces (the text's spaces between its lines are dropped)
};

// No line may start with one of these or end with one of the opening brackets.
bool startsWithClosing(const std::string& s) {
  for (const char* p :
       {"，", "。", "、", "？", "！", "：", "；", "）", "」", "』", "…", "ー", "っ", "ょ", "?", "!", ",", ".", ")"})
    if (s.rfind(p, 0) == 0) return true;
  return false;
}
bool endsWithOpening(const std::string& s) {
  for (std::string p : {"（", "「", "『", "《", "("})
    if (s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0) return true;
  return false;
}
size_t codePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST_F(LabelTest, LinesBreakWhereEachScriptAllows) {
  const BreakCase cases[] = {
      {"Chinese question mark and comma", "發現新版本，要更新嗎?更新後可以玩到更多關卡，還有新的角色等你來挑戰喔!", 200,
       false},
      {"Chinese full-width marks", "喜歡這個遊戲嗎？給我們五顆星吧！你的鼓勵是我們最大的動力。", 170, false},
      {"Japanese brackets and small kana",
       "「ヒント」ボタンを押すと、探している物がしばらく光ります。ちょっと待ってね。", 190, false},
      {"Japanese full stop at the end", "時計の針が止まる前に、すべての物を見つけてください。", 204, false},
      {"Korean words", "난이도가 올라갈수록 보상이 커집니다. 끝까지 도전해 보세요!", 180, true},
      {"German words", "Das Gebiet ist abgeschlossen. Gratulation zum Meisterdiebstahl!", 220, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto l = Label::createWithSystemFont(c.text, "", 30, {c.width, 0});
    ASSERT_GT(l->lines().size(), 1u);
    std::string joined, spaced;
    for (size_t i = 0; i < l->lines().size(); ++i) {
      const std::string& t = l->lines()[i].text;
      EXPECT_FALSE(startsWithClosing(t)) << "line " << i << ": " << t;
      EXPECT_FALSE(endsWithOpening(t)) << "line " << i << ": " << t;
      EXPECT_LE(l->lines()[i].width, c.width) << t;
      joined += t;
      spaced += (i ? " " : "") + t;
    }
    if (c.spacesOnly)
      EXPECT_EQ(spaced, c.text) << "broken only at spaces";
    else
      EXPECT_EQ(joined, c.text) << "every character kept";
    EXPECT_GT(codePoints(l->lines().back().text), 1u) << "a lone last character";
  }
}

TEST_F(LabelTest, ALoneLastCharacterTakesTheOneBeforeItAlong) {
  // At this width the greedy break leaves the last character, a phrase of its own, alone.
  const std::string text = "あなたの好きな色は青";
  auto one = Label::createWithSystemFont("あ", "", 30);
  const float w = one->getContentSize().width * 9 + 2;
  auto l = Label::createWithSystemFont(text, "", 30, {w, 0});
  ASSERT_EQ(l->lines().size(), 2u);
  EXPECT_EQ(l->lines()[0].text, "あなたの好きな");
  EXPECT_EQ(l->lines()[1].text, "色は青");
}

TEST_F(LabelTest, TwoSentencesOnTwoLinesBreakBetweenThem) {
  struct Case {
    HanForms forms;
    const char* first;
    const char* second;  // "" when the full stop ends no sentence and the greedy break stays
    size_t lines = 2;
  } cases[] = {
      {HanForms::Korean, "재미있게 즐기셨나요?", "별점으로 응원해 주세요!"},
      {HanForms::Korean, "새 버전이 나왔어요.", "지금 업데이트할까요?"},
      {HanForms::Japanese, "Eine neue Version ist da.", "Übernimm sie jetzt?"},
      {HanForms::Traditional, "覺得遊戲好玩嗎？", "請給我們一個好評，祝你玩得愉快！"},
      {HanForms::Japanese, "時間が足りない？", "ここをタップすると20秒延長されます。"},
      {HanForms::Japanese, "Running out of time?", "Tap here for 20 more seconds."},
      {HanForms::Japanese, "Eine neue Version ist da.", "Jetzt aktualisieren?"},
      {HanForms::Japanese, "Nur noch 5 Sek.", ""},
      // Three lines: the first sentence takes the first line, the rest the other two.
      {HanForms::Japanese, "Gebiet geschafft!", "Wähle ein anderes Gebiet für die nächste Herausforderung.", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    FontCache::setHanFormsSource([f = c.forms] { return f; });
    // Latin and Korean sentences are spaced apart, Chinese and Japanese ones not.
    const bool spaced = c.forms == HanForms::Korean || static_cast<unsigned char>(c.first[0]) < 0x80;
    const std::string text =
        std::string(c.first) + (spaced ? " " : "") + (*c.second ? c.second : "übrig, beeil dich jetzt!");
    // Four fifths of the text's width (under half for three lines): the greedy
    // first line reaches into the second sentence.
    const size_t lines = c.lines;
    const float w = Label::createWithSystemFont(text, "", 30)->getContentSize().width * (lines == 3 ? 0.45f : 0.8f);
    auto l = Label::createWithSystemFont(text, "", 30, {w, 0});
    ASSERT_EQ(l->lines().size(), lines);
    if (*c.second) {
      EXPECT_EQ(l->lines()[0].text, c.first);
      std::string rest;
      for (size_t i = 1; i < lines; ++i) rest += (i > 1 ? " " : "") + l->lines()[i].text;
      EXPECT_EQ(rest, c.second);
    } else {
      EXPECT_NE(l->lines()[0].text, c.first);
    }
  }
}

TEST_F(LabelTest, ACompoundBreaksAfterItsHyphenAndAZeroWidthSpaceIsNotDrawn) {
  auto whole = Label::createWithSystemFont("Armee-Fernglas", "", 30);
  auto l = Label::createWithSystemFont("Armee-Fernglas", "", 30, {whole->getContentSize().width - 4, 0});
  ASSERT_EQ(l->lines().size(), 2u);
  EXPECT_EQ(l->lines()[0].text, "Armee-");
  EXPECT_EQ(l->lines()[1].text, "Fernglas");
  // A phrase break written into a text breaks there and leaves no mark.
  auto cn = Label::createWithSystemFont("金币奖励\u200B多三成", "", 30, {130, 0});
  ASSERT_EQ(cn->lines().size(), 2u);
  EXPECT_EQ(cn->lines()[0].text, "金币奖励");
  EXPECT_EQ(cn->lines()[1].text, "多三成");
}

TEST_F(LabelTest, HanCharactersTakeTheFormsOfTheCurrentLanguage) {
  HanForms forms = HanForms::Traditional;
  // The source reads forms at each call, so assigning to the variable is enough to change the
  // language.
  FontCache::setHanFormsSource([&] { return forms; });
  auto l = Label::createWithSystemFont("骨直", "", 30);
  EXPECT_EQ(l->getFace(), "system:TC") << "no face in the content: the system collection's";
  forms = HanForms::Korean;
  l->setString("直骨");
  EXPECT_EQ(l->getFace(), "system:KR");
  EXPECT_EQ(l->getFont(), "") << "still the system font";

  // A face in the content wins over the system's.
  const char* collection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  // The skip leaves the test here, but the checks above have already run and still count.
  if (!std::filesystem::exists(collection)) GTEST_SKIP() << "needs fonts-noto-cjk";
  std::filesystem::create_directories(std::filesystem::path(resources::root()) / "fonts");
  // The link puts the collection under the resource root, so the face is named by its path
  // relative to that root. create_symlink throws if the link already exists.
  std::filesystem::create_symlink(collection, std::filesystem::path(resources::root()) / "fonts/NotoSansCJK-SC.otf");
  forms = HanForms::Simplified;
  l->setString("骨直骨");
  EXPECT_EQ(l->getFace(), "fonts/NotoSansCJK-SC.otf");
  EXPECT_NE(FontCache::get(l->getFace(), 30), nullptr);
}

// One face serves every size, and widths are kept per size: sizes asked for in
// turn measure as the font opened at that size alone does.
TEST_F(LabelTest, EverySizeMeasuresAsTheFontOpenedAtThatSize) {
  const std::string path = FontCache::systemFontPath();
  if (path.empty()) GTEST_SKIP() << "needs a system font";
  const std::string text = "Stage 12 鍵 ok";
  for (int round = 0; round < 2; ++round)
    for (int size : {30, 12, 30, 47}) {
      SCOPED_TRACE(size);
      auto l = Label::createWithSystemFont(text, "", float(size));
      // The reference is opened afresh for every size and shares nothing with the cache.
      TTF_Font* alone = TTF_OpenFontIndex(path.c_str(), size, 0);
      ASSERT_NE(alone, nullptr);
      int w = 0, h = 0;
      ASSERT_EQ(TTF_SizeUTF8(alone, text.c_str(), &w, &h), 0);
      EXPECT_EQ(FontCache::textWidth(FontCache::get(l->getFace(), size), text), w);
      EXPECT_EQ(l->lineHeight(), float(TTF_FontLineSkip(alone)));
      TTF_CloseFont(alone);
    }
}

}  // namespace
