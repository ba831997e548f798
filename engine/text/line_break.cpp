#include "engine/text/line_break.h"

#include <algorithm>
#include <cstdint>

namespace eng::linebreak {
namespace {

// In the order of tools/linebreak/make_table.py.
enum Cls : uint8_t {
  BK,
  CR,
  LF,
  NL,
  SP,
  ZW,
  ZWJ,
  CM,
  WJ,
  GL,
  BA,
  BB,
  B2,
  HY,
  CB,
  CL,
  CP,
  EX,
  IN,
  NS,
  OP,
  QU,
  IS,
  NU,
  PO,
  PR,
  SY,
  AL,
  HL,
  ID,
  EB,
  EM,
  H2,
  H3,
  JL,
  JV,
  JT,
  RI,
  CJ
};
enum Flag : uint8_t { kWide = 1, kUnassignedPictograph = 2, kScriptMask = 28 };
enum Script : uint8_t { kNoScript = 0, kHan = 4, kHiragana = 8, kKatakana = 12, kHangul = 16 };

struct Range {
  uint32_t first;
  uint8_t cls;
  uint8_t flags;
};
constexpr Range kRanges[] = {
#include "engine/text/line_break_table.inc"
};

Range lookup(char32_t cp) {
  if (cp > 0x10FFFF) return {0, AL, 0};
  auto it = std::upper_bound(std::begin(kRanges), std::end(kRanges), uint32_t(cp),
                             [](uint32_t c, const Range& r) { return c < r.first; });
  return *(it - 1);
}

// One code point as the rules see it.
struct Char {
  uint8_t raw;  // its own class (CJ read as NS)
  uint8_t cls;  // its class after a combining mark takes its base's and a lone one is a letter
  uint8_t flags;
  bool attached;  // a combining mark or joiner held to the character before it
};

bool in(uint8_t c, std::initializer_list<uint8_t> set) {
  return std::find(set.begin(), set.end(), c) != set.end();
}

uint8_t scriptOf(char32_t cp, uint8_t flags) {
  // The prolonged sound mark belongs to the kana of the word it lengthens.
  if (cp == 0x30FC || cp == 0xFF70) return uint8_t(kKatakana);
  return uint8_t(flags & kScriptMask);
}

// The game's phrase rules, for a break the Unicode rules allow between the
// last letter of one cluster (a) and the first of the next (b).
bool isLetter(uint8_t cls) {
  return in(cls, {AL, HL, NU, ID, NS, H2, H3, JL, JV, JT});
}

bool isChineseParticleAfter(char32_t c) {
  static constexpr std::u32string_view kAfter = U"的了着吗嗎呢吧啊";
  return kAfter.find(c) != std::u32string_view::npos;
}
bool isChineseWordBefore(char32_t c) {
  static constexpr std::u32string_view kBefore = U"和与與或并並但而在把被让讓给給从從对對向就都也还還再又才";
  return kBefore.find(c) != std::u32string_view::npos;
}

// A word that leads the verb after it: 請給我們 stays one phrase.
bool isChineseLeadingWord(char32_t c) {
  static constexpr std::u32string_view kLeading = U"請请";
  return kLeading.find(c) != std::u32string_view::npos;
}

bool gameAllows(char32_t a, uint8_t ca, uint8_t sa, char32_t b, uint8_t cb, uint8_t sb, Language lang) {
  if (!isLetter(ca) || !isLetter(cb)) return true;
  if (sa == kNoScript && sb == kNoScript) return true;
  // Korean keeps its words whole: a break is a space.
  if (sa == kHangul || sb == kHangul) return false;
  // A number and its unit stay together (30秒, 3金币, 2倍).
  if (ca == NU || (sa == kNoScript && sb != kNoScript)) return false;
  if (lang == Language::Chinese) {
    if (sa == kHan && sb == kHan)
      return !isChineseLeadingWord(a) && (isChineseParticleAfter(a) || isChineseWordBefore(b));
    return sa == kHan;  // before a number or a Latin word
  }
  // Japanese: a phrase ends with its particles and endings in hiragana; a word in
  // kanji, a word in katakana and a kanji's kana ending stay whole.
  if (sa == kHiragana) return sb != kHiragana;
  if (sa == kHan) return sb == kKatakana || sb == kNoScript;
  return sb == kNoScript;
}

}  // namespace

std::vector<Opportunity> opportunities(std::u32string_view text, Rules rules, Language lang) {
  const size_t n = text.size();
  std::vector<Opportunity> out;
  if (n == 0) return out;
  std::vector<Char> ch(n);
  for (size_t i = 0; i < n; ++i) {
    Range r = lookup(text[i]);
    uint8_t c = r.cls == CJ ? uint8_t(NS) : r.cls;
    ch[i] = {c, c, r.flags, false};
    if (c == CM || c == ZWJ) {
      // A mark takes the class of the character it is on; with none, it is a letter.
      if (i > 0 && !in(ch[i - 1].cls, {BK, CR, LF, NL, SP, ZW})) {
        ch[i].cls = ch[i - 1].cls;
        ch[i].flags = ch[i - 1].flags;
        ch[i].attached = true;
      } else {
        ch[i].cls = AL;
      }
    }
  }
  // The first code point of the cluster that ends at i.
  auto clusterStart = [&](size_t i) {
    while (i > 0 && ch[i].attached) --i;
    return i;
  };
  // The class before position i, skipping spaces: -1 at the start.
  auto beforeSpaces = [&](size_t i) -> int {
    size_t j = i;
    while (j > 0 && ch[j - 1].cls == SP) --j;
    return j == 0 ? -1 : ch[j - 1].cls;
  };
  // Whether a number run (NU (NU | SY | IS)*) ends at position j.
  auto numberEndsAt = [&](long j) {
    bool number = false;
    while (j >= 0 && in(ch[size_t(j)].cls, {NU, SY, IS})) {
      if (ch[size_t(j)].cls == NU) number = true;
      --j;
    }
    return number;
  };

  for (size_t i = 1; i < n; ++i) {
    const uint8_t ra = ch[i - 1].raw, rb = ch[i].raw;
    // 0 no break, 1 break, 2 must break
    int decision;
    const uint8_t A = ch[i - 1].cls, B = ch[i].cls;
    const size_t aStart = clusterStart(i - 1);
    if (ra == BK)
      decision = 2;
    else if (ra == CR && rb == LF)
      decision = 0;
    else if (in(ra, {CR, LF, NL}))
      decision = 2;
    else if (in(rb, {BK, CR, LF, NL, SP, ZW}))
      decision = 0;
    else if (beforeSpaces(i) == ZW || ra == ZW)
      decision = 1;
    else if (ra == ZWJ)
      decision = 0;
    else if (ch[i].attached)
      decision = 0;
    else if (A == WJ || B == WJ)
      decision = 0;
    else if (A == GL)
      decision = 0;
    else if (B == GL && !in(A, {SP, BA, HY}))
      decision = 0;
    else if (in(B, {CL, CP, EX, IS, SY}))
      decision = 0;
    else if (beforeSpaces(i) == OP)
      decision = 0;
    else if (B == OP && beforeSpaces(i) == QU)
      decision = 0;
    else if (B == NS && (beforeSpaces(i) == CL || beforeSpaces(i) == CP))
      decision = 0;
    else if (B == B2 && beforeSpaces(i) == B2)
      decision = 0;
    else if (A == SP)
      decision = 1;
    else if (A == QU || B == QU)
      decision = 0;
    else if (A == CB || B == CB)
      decision = 1;
    else if (in(B, {BA, HY, NS}) || A == BB)
      decision = 0;
    else if (in(A, {HY, BA}) && aStart > 0 && ch[aStart - 1].cls == HL)
      decision = 0;
    else if (A == SY && B == HL)
      decision = 0;
    else if (B == IN)
      decision = 0;
    else if ((in(A, {AL, HL}) && B == NU) || (A == NU && in(B, {AL, HL})))
      decision = 0;
    else if ((A == PR && in(B, {ID, EB, EM})) || (in(A, {ID, EB, EM}) && B == PO))
      decision = 0;
    else if ((in(A, {PR, PO}) && in(B, {AL, HL})) || (in(A, {AL, HL}) && in(B, {PR, PO})))
      decision = 0;
    else if (in(A, {PR, PO}) && B == NU)
      decision = 0;
    else if (in(A, {PR, PO}) && in(B, {OP, HY}) && [&] {
               size_t j = i + 1;
               while (j < n && ch[j].attached) ++j;
               return j < n && ch[j].cls == NU;
             }())
      decision = 0;
    else if (in(A, {OP, HY}) && B == NU)
      decision = 0;
    else if (in(B, {NU, SY, IS}) && numberEndsAt(long(i) - 1))
      decision = 0;
    else if (in(B, {PR, PO}) && numberEndsAt(in(A, {CL, CP}) ? long(aStart) - 1 : long(i) - 1))
      decision = 0;
    else if ((A == JL && in(B, {JL, JV, H2, H3})) || (in(A, {JV, H2}) && in(B, {JV, JT})) ||
             (in(A, {JT, H3}) && B == JT))
      decision = 0;
    else if ((in(A, {JL, JV, JT, H2, H3}) && B == PO) || (A == PR && in(B, {JL, JV, JT, H2, H3})))
      decision = 0;
    else if (in(A, {AL, HL}) && in(B, {AL, HL}))
      decision = 0;
    else if (A == IS && in(B, {AL, HL}))
      decision = 0;
    else if (in(A, {AL, HL, NU}) && B == OP && !(ch[i].flags & kWide))
      decision = 0;
    else if (A == CP && !(ch[aStart].flags & kWide) && in(B, {AL, HL, NU}))
      decision = 0;
    else if (A == RI && B == RI && [&] {
               // Flags pair up: an odd count of indicators before this one.
               size_t count = 0;
               for (long j = long(i) - 1; j >= 0; --j) {
                 if (ch[size_t(j)].attached) continue;
                 if (ch[size_t(j)].cls != RI) break;
                 ++count;
               }
               return count % 2 == 1;
             }())
      decision = 0;
    else if (B == EM && (A == EB || (ch[aStart].flags & kUnassignedPictograph)))
      decision = 0;
    else
      decision = 1;

    if (decision == 1 && rules == Rules::Game) {
      const char32_t a = text[aStart], b = text[i];
      if (!gameAllows(a, ch[aStart].cls, scriptOf(a, ch[aStart].flags), b, ch[i].cls, scriptOf(b, ch[i].flags), lang))
        decision = 0;
    }
    if (decision) out.push_back({i, decision == 2});
  }
  out.push_back({n, true});
  return out;
}

Language languageOf(std::string_view code) {
  std::string c;
  for (char x : code.substr(0, 2)) c += char(x >= 'a' && x <= 'z' ? x - 32 : x);
  if (c == "JP" || c == "JA") return Language::Japanese;
  if (c == "TW" || c == "CN" || c == "ZH" || c == "HK") return Language::Chinese;
  if (c == "KO") return Language::Korean;
  return Language::Other;
}

}  // namespace eng::linebreak
