// Fonts for labels: the system font (Noto Sans CJK, which covers all six
// languages) or a font file from the content, opened once per size.
#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace eng {

class FontCache {
 public:
  // A font file name from the content ("fonts/ACHEWB_.TTF"), or "" / a family name
  // for the system font. Null when nothing can be opened (logged once).
  static TTF_Font* get(const std::string& font, int size);
  static std::string systemFontPath();
  static void clear();
  // True when the font names a file in the content rather than the system font.
  static bool isFontFile(const std::string& font);
};

}  // namespace eng
