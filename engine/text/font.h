// Fonts for labels: the CJK face of the current language (from the content
// pack, else the system's Noto Sans CJK collection), which covers all six
// languages, or a font file from the content, each opened once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

struct FontFace;  // font_face.h

// The glyph forms Han characters take: the same character is drawn differently
// in Traditional and Simplified Chinese, Japanese and Korean.
enum class HanForms { Japanese, Korean, Simplified, Traditional };

class FontCache {
 public:
  // A font file name from the content ("fonts/ACHEWB_.TTF"), a face name from
  // systemFace(), or "" / a family name for the current system face. Null when
  // nothing can be opened (logged once). Each font is one face set to the size
  // last asked for: use the result before asking for the same font at another size.
  static FontFace* get(const std::string& font, int size);
  // The width of a line of text in a face from get() at the size last asked
  // for (0 for none), and how far a letter's ink reaches above and below the
  // baseline (false for a letter with none): kept per font and size.
  static int textWidth(FontFace* face, const std::string& text);
  static bool glyphInk(FontFace* face, uint32_t codePoint, int& top, int& bottom);
  // The face for text in the system font in the current language: the pack's
  // face ("fonts/NotoSansCJK-TC.otf") when the pack has it, else a face of the
  // system's collection.
  static std::string systemFace();
  static std::string systemFontPath();
  // Where the current language comes from (the game's record); Japanese forms without one.
  static void setHanFormsSource(std::function<HanForms()> source);
  static HanForms hanForms();
  static void clear();
  // Fonts that could not be opened are tried again when next asked for (content that came in later).
  static void forgetMisses();
  // True when the font names a file in the content rather than the system font.
  static bool isFontFile(const std::string& font);
};

}  // namespace eng
