// A line or box of text in the system font or a font file. Text that does not
// fit its box (or its widest allowed line) is set at the largest size that fits.
#pragma once
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/text/line_break.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Label : public Node {
 public:
  // box (0, 0): the label is as big as its text.
  static Ref<Label> createWithSystemFont(const std::string& text, const std::string& font, float size, Size box = {},
                                         HAlign h = HAlign::Left, VAlign v = VAlign::Top);
  static Ref<Label> createWithTTF(const std::string& text, const std::string& fontFile, float size, Size box = {},
                                  HAlign h = HAlign::Left, VAlign v = VAlign::Top);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setTextColor(Color4B c) { setColor({c.r, c.g, c.b}); }
  void enableOutline(Color4B color, int width);
  bool hasOutline() const { return outlineWidth_ > 0; }
  Color4B getOutlineColor() const { return outlineColor_; }
  int getOutlineWidth() const { return outlineWidth_; }
  void setDimensions(float w, float h);
  Size getDimensions() const { return box_; }
  void setAlignment(HAlign h, VAlign v);
  HAlign getHAlign() const { return hAlign_; }
  VAlign getVAlign() const { return vAlign_; }
  // The font the text is drawn in: the label's font file, or "" for the system
  // font, also when the file lacks a letter of the text (a Latin display font
  // showing Chinese, say).
  const std::string& getFont() const { return usedFont_; }
  const std::string& getRequestedFont() const { return font_; }
  // The face the text is drawn with: the font file, or the system face of the
  // language the label was laid out in (FontCache::systemFace).
  const std::string& getFace() const { return face_; }
  // The size the label was given, and the size it is drawn at: smaller when the
  // text would not fit at the given size.
  int getFontSize() const { return size_; }
  int getDrawSize() const { return drawSize_; }
  // Whether the text fits its box (or its widest line) whole: broken only where
  // its language allows, at no less than half the size in a box; false when it
  // had to break inside a word or still crosses the box's edges.
  bool fitsWhole() const { return fitsWhole_; }
  // Without a box: the widest the one-line text may be before it is set smaller (0: no limit).
  void setMaxWidth(float w);
  float getMaxWidth() const { return maxWidth_; }

  // Laid-out lines: text and position of each line's top left corner in node
  // space measured from the top (y down from the label's top edge).
  struct Line {
    std::string text;
    float x, yFromTop, width;
  };
  const std::vector<Line>& lines() const { return lines_; }
  float lineHeight() const { return lineHeight_; }
  // The box the glyphs of the text cover, in node space (origin bottom left);
  // empty for an empty text.
  Rect inkBox() const { return ink_; }

  void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  Label(const std::string& text, const std::string& font, float size, Size box, HAlign h, VAlign v);

 private:
  void layout();
  bool layoutAt(int size, int breakAt);
  std::string text_;
  std::string font_;
  std::string usedFont_;
  std::string face_;
  int size_;
  int drawSize_;
  bool fitsWhole_ = true;
  float maxWidth_ = 0;
  Rect ink_;
  Size box_;
  HAlign hAlign_;
  VAlign vAlign_;
  Color4B outlineColor_{0, 0, 0, 255};
  int outlineWidth_ = 0;
  std::vector<Line> lines_;
  float lineHeight_ = 0;
};

// The game's line-break rules for the language the faces draw now: what labels
// break by, and any other text set in lines.
linebreak::Language lineBreakLanguage();

}  // namespace eng
