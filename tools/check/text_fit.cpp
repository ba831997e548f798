/*
 * Checks that the game's texts, read straight from its source tables, can be shown whole and
 * readably in the boxes they are meant for. readBoxes turns boxes.tsv into a list of boxes,
 * textsOf finds the table each one names and pairs its texts with languages, and textFitFaults
 * lays every text of a label box out in a real label to see how it fares. C++ tables go through a
 * small tokenizer and are cut into rows by their braces, while .tsv tables are split at tabs. The
 * engine's resource root and Han forms source are changed for the measuring and must be put back
 * afterwards.
 */
#include "tools/check/text_fit.h"

#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/label.h"
#include "engine/resources.h"
#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "game/data/Language.h"

namespace contentcheck {
namespace {

namespace fs = std::filesystem;

std::string codeList() {
  std::string out;
  for (const char* code : lang::codes()) out += (out.empty() ? "" : " ") + std::string(code);
  return out;
}

// "has no FR text" for the languages from the count'th on (a table written before their rows).
std::string missingFrom(const std::string& table, size_t count) {
  std::string codes;
  const auto all = lang::codes();
  for (size_t l = count; l < all.size(); ++l) codes += (codes.empty() ? "" : ", ") + std::string(all[l]);
  return table + " has no " + codes + " text";
}

// Empty cells are kept, so positions stay true to the columns: "a,,b" gives three parts, and an
// empty line gives one empty part.
std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == sep)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// stof throws on text that is no number or is out of range, and stops quietly at trailing
// characters. Comparing the used length therefore rejects "12px". NaN fails both range
// comparisons.
bool readNumber(const std::string& s, float& out) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    out = std::stof(s, &used);
  } catch (...) {
    return false;
  }
  return used == s.size() && out >= 0 && out < 100000;
}

// A C++ source cut into what the tables are made of: names, string literals
// (adjacent ones joined, as the compiler joins them), and single characters.
struct Token {
  enum Kind { Name, String, Other } kind;
  std::string text;
  int line;
  int group = 0;  // the innermost braces it stands in, counted from the table's first
};

// Spaces, line breaks and comments leave lastWasString as it is, so literals on successive lines
// still join into one token, which keeps the line of the first. Any other token ends the joining.
std::vector<Token> tokens(const std::string& s) {
  std::vector<Token> out;
  int line = 1;
  bool lastWasString = false;
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (s.compare(i, 2, "/*") == 0) {
      const size_t end = s.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? s.size() : end + 2;
      // Line breaks inside a block comment are counted too, or every later message would point too
      // high.
      for (; i < stop; ++i) line += s[i] == '\n';
      continue;
    }
    if (c == '"' || c == '\'') {
      std::string text;
      const int at = line;
      // A literal ends at its own quote mark or at the end of the line, so an unclosed quote
      // cannot swallow the rest of the source.
      for (++i; i < s.size() && s[i] != c && s[i] != '\n'; ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
          ++i;
          // Only \n and \t are translated; any other escape keeps the character after the
          // backslash, which is right for quotes and backslashes.
          text += s[i] == 'n' ? '\n' : s[i] == 't' ? '\t' : s[i];
        } else {
          text += s[i];
        }
      }
      ++i;
      if (c == '\'') {
        out.push_back({Token::Other, text, at});
        lastWasString = false;
      } else if (lastWasString) {
        out.back().text += text;
      } else {
        out.push_back({Token::String, text, at});
        lastWasString = true;
      }
      continue;
    }
    lastWasString = false;
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      size_t j = i;
      while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
      out.push_back({Token::Name, s.substr(i, j - i), line});
      i = j;
      continue;
    }
    out.push_back({Token::Other, std::string(1, c), line});
    ++i;
  }
  return out;
}

// The strings (nullptr as an empty text) between the braces of the table's
// definition: the first place its name is followed by "=", "[" or "(".
bool tableItems(const std::string& source, const std::string& table, std::vector<Token>& items) {
  // Working on tokens means that the table's name inside a comment or a string is never taken for
  // the definition.
  const auto ts = tokens(source);
  size_t i = 0;
  for (; i + 1 < ts.size(); ++i)
    if (ts[i].kind == Token::Name && ts[i].text == table && ts[i + 1].kind == Token::Other &&
        (ts[i + 1].text == "=" || ts[i + 1].text == "[" || ts[i + 1].text == "("))
      break;
  // The loop looks one token ahead, so it stops at the last token when nothing matched.
  if (i + 1 >= ts.size()) return false;
  while (i < ts.size() && !(ts[i].kind == Token::Other && ts[i].text == "{")) ++i;
  std::vector<int> open;
  int groups = 0;
  for (; i < ts.size(); ++i) {
    const Token& t = ts[i];
    // Each opening brace takes the next number and the stack holds those still open. In {{"a",
    // "b"}, {"c", "d"}} the outer brace is 0, "a" and "b" get 1, and "c" and "d" get 2.
    if (t.kind == Token::Other && t.text == "{") open.push_back(groups++);
    if (t.kind == Token::Other && t.text == "}") {
      open.pop_back();
      // The brace that closes the table ends the reading. Running out of tokens before that
      // returns false, which the caller reports as a missing table.
      if (open.empty()) return true;
    }
    const int group = open.empty() ? 0 : open.back();
    if (t.kind == Token::String) items.push_back({Token::String, t.text, t.line, group});
    // nullptr has to take a place in the row, since later texts get their language from their
    // position.
    if (t.kind == Token::Name && t.text == "nullptr") items.push_back({Token::String, "", t.line, group});
  }
  return false;
}

// The items cut where their braces change: the rows of a table.
std::vector<std::vector<Token>> rowsOf(const std::vector<Token>& items) {
  std::vector<std::vector<Token>> rows;
  for (size_t i = 0; i < items.size(); ++i) {
    // A flat table has a single group and so becomes one row.
    if (i == 0 || items[i].group != items[i - 1].group) rows.emplace_back();
    rows.back().push_back(items[i]);
  }
  return rows;
}

// The font file of the language in the row's font column, or "" for the system font.
std::string fontFor(const TextBox& box, const std::string& code) {
  // The column reads like "EN=a.ttf,FR=b.ttf". An entry without "=" is passed over, and the first
  // entry for the code wins.
  for (const auto& entry : split(box.fonts, ',')) {
    const size_t eq = entry.find('=');
    if (eq != std::string::npos && entry.substr(0, eq) == code) return entry.substr(eq + 1);
  }
  return "";
}

std::string where(const std::string& sources, const std::string& file, int line) {
  return (fs::path(sources) / file).string() + ":" + std::to_string(line);
}

std::string readFile(const fs::path& p, bool& ok) {
  std::ifstream in(p, std::ios::binary);
  // On some platforms a folder can be opened as a stream, so opening alone does not prove that
  // there is a file to read.
  ok = bool(in) && fs::is_regular_file(p);
  std::ostringstream s;
  if (ok) s << in.rdbuf();
  return s.str();
}

// The letters of the text (spaces aside) the face has no glyph for, each once.
std::string lettersMissing(const std::string& face, const std::string& text) {
  // The size plays no part in the answer, as only the presence of glyphs is asked for. If the face
  // cannot be opened, no letter is reported.
  eng::FontFace* f = eng::FontCache::get(face, 20);
  std::string missing;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The first byte tells the length of a UTF-8 sequence and the mask keeps its payload bits. For
    // C3 A9, n is 2, C3 & 1F gives 3, and shifting in the low six bits of A9 gives E9.
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    const std::string letter = text.substr(i, n);
    i += n;
    if (cp <= ' ' || !f || eng::fontface::hasGlyph(f, cp) || missing.find(letter) != std::string::npos) continue;
    missing += letter;
  }
  return missing;
}

}  // namespace

// A bad row adds one fault and is left out, so the remaining boxes are still checked. Line numbers
// count the comments and blank lines as well.
std::vector<TextBox> readBoxes(const std::string& tsv, const std::string& name, std::vector<std::string>& faults) {
  std::vector<TextBox> out;
  std::istringstream in(tsv);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto cells = split(line, '\t');
    TextBox b;
    b.line = n;
    float size = 0;
    const bool read = cells.size() == 7 && readNumber(cells[3], b.width) && readNumber(cells[4], b.height) &&
                      readNumber(cells[5], size) && size >= 1;
    if (!read) {
      faults.push_back(name + ":" + std::to_string(n) + ": a row is file, table, form, width, height, size and font");
      continue;
    }
    b.file = cells[0];
    b.table = cells[1];
    b.form = cells[2];
    // A fraction is dropped: 20.5 becomes 20. The test for at least 1 above keeps the result from
    // being 0.
    b.size = int(size);
    b.fonts = cells[6];
    if (b.form != "six" && b.form != "pairs" && b.form != "price" && b.form != "alert") {
      faults.push_back(name + ":" + std::to_string(n) + ": form \"" + b.form +
                       "\" is none of six, pairs, price, alert");
      continue;
    }
    // The name is tested here because it is later joined to the sources folder and opened.
    if (!eng::resources::isSafeName(b.file)) {
      faults.push_back(name + ":" + std::to_string(n) + ": " + b.file + " is not a file of the sources");
      continue;
    }
    out.push_back(b);
  }
  return out;
}

// A fault means the table cannot be understood, and no texts are returned. A missing entry only
// says that some languages lack a text, and the texts that are there are still returned for
// measuring.
std::vector<PlacedText> textsOf(const TextBox& box, const std::string& source, std::string& fault,
                                std::vector<MissingText>& missing) {
  std::vector<PlacedText> out;
  const auto codes = lang::codes();
  const size_t n = codes.size();
  if (box.file.size() > 4 && box.file.compare(box.file.size() - 4, 4, ".tsv") == 0) {
    std::istringstream in(source);
    std::string line;
    bool found = false;
    for (int at = 1; std::getline(in, line); ++at) {
      const auto cells = split(line, '\t');
      // Column one is the key, column two is passed over, and the texts follow in the order of the
      // codes. Every row with the key is used, not just the first.
      if (cells.size() < 2 || cells[0] != box.table) continue;
      found = true;
      // A row that is too short is reported as missing languages and none of its texts is
      // measured.
      if (cells.size() < 2 + n) {
        missing.push_back({at, missingFrom(box.table, cells.size() - 2)});
        continue;
      }
      for (size_t l = 0; l < n; ++l) out.push_back({at, codes[l], cells[l + 2]});
    }
    if (!found) fault = "no row with the key " + box.table;
    return out;
  }
  std::vector<Token> items;
  if (!tableItems(source, box.table, items)) {
    fault = "no table " + box.table;
    return out;
  }
  const auto rows = rowsOf(items);
  if (box.form == "pairs") {
    // Here the table names its own languages, so the order is free. An odd count would pair a text
    // with the wrong neighbour.
    if (items.size() % 2 != 0 || items.empty()) fault = box.table + " is not pairs of a code and a text";
    for (size_t i = 0; i + 1 < items.size(); i += 2)
      out.push_back({items[i + 1].line, items[i].text, items[i + 1].text});
    for (const char* code : codes) {
      bool has = false;
      for (size_t i = 0; i + 1 < items.size(); i += 2) has = has || items[i].text == code;
      if (!has && fault.empty()) missing.push_back({items.front().line, box.table + " has no " + code + " text"});
    }
  } else if (box.form == "price") {
    // A prefix and a suffix around the longest price a card shows, one pair a language.
    bool pairs = !rows.empty() && rows.size() <= n;
    for (const auto& r : rows) pairs = pairs && r.size() == 2;
    if (!pairs) fault = box.table + " is not " + std::to_string(n) + " pairs of a prefix and a suffix";
    // The digits stand between the two parts, so a row of "$" and "" is measured as "$88888".
    for (size_t l = 0; l < rows.size() && l < n && pairs; ++l)
      out.push_back({rows[l][0].line, codes[l], rows[l][0].text + "88888" + rows[l][1].text});
    if (pairs && rows.size() < n) missing.push_back({rows.back()[0].line, missingFrom(box.table, rows.size())});
  } else {
    // This branch serves both six and alert. A row may be shorter than the list of languages but
    // not longer, since codes is indexed by the position in the row.
    bool whole = !rows.empty();
    for (const auto& r : rows) whole = whole && r.size() <= n;
    if (!whole) fault = box.table + " is not made of " + std::to_string(n) + " texts a row (" + codeList() + ")";
    for (const auto& r : rows) {
      if (!whole) break;
      for (size_t l = 0; l < r.size(); ++l) out.push_back({r[l].line, codes[l], r[l].text});
      if (r.size() < n) missing.push_back({r[0].line, missingFrom(box.table, r.size())});
    }
  }
  // The pairs branch fills the list even after finding a fault, so it is emptied here.
  if (!fault.empty()) out.clear();
  return out;
}

std::vector<std::string> textFitFaults(const std::string& sources, const std::string& pack) {
  std::vector<std::string> faults;
  const std::string boxesName = (fs::path(sources) / "content/texts/boxes.tsv").string();
  bool ok = false;
  const std::string tsv = readFile(boxesName, ok);
  if (!ok) return {boxesName + ":0: the boxes of the game's texts cannot be read"};
  const auto boxes = readBoxes(tsv, boxesName, faults);

  // Labels measure in the pack's faces, in the forms of the language they show.
  const std::string oldRoot = eng::resources::root();
  eng::resources::setRoot(pack);
  std::string language = "EN";
  // The callback holds a reference to the local variable, so assigning language below is enough to
  // switch the forms. It must be removed before this function returns and the variable is gone.
  eng::FontCache::setHanFormsSource([&language] { return lang::hanFormsOf(language); });

  for (const auto& box : boxes) {
    const std::string at = boxesName + ":" + std::to_string(box.line);
    const std::string source = readFile(fs::path(sources) / box.file, ok);
    if (!ok) {
      faults.push_back(at + ": " + box.file + " cannot be read");
      continue;
    }
    std::string fault;
    std::vector<MissingText> missing;
    const auto texts = textsOf(box, source, fault, missing);
    if (!fault.empty()) {
      faults.push_back(at + ": " + box.file + ": " + fault);
      continue;
    }
    for (const auto& m : missing) faults.push_back(where(sources, box.file, m.line) + ": " + m.what);
    // The alert texts have been read by now, so their missing languages are still reported; only
    // the measuring is skipped.
    if (box.form == "alert") continue;  // shown in the system's alert box, not in a label
    // A box whose own size is too small gets one fault at its row in boxes.tsv instead of one for
    // every text.
    if (box.size < kLeastLetterSize) {
      faults.push_back(at + ": " + box.table + " is set at size " + std::to_string(box.size) + ", under the " +
                       std::to_string(kLeastLetterSize) + " a phone shows readably");
      continue;
    }
    for (const auto& t : texts) {
      if (t.text.empty()) continue;
      // Set before the label is made, so that the Han forms callback answers for this text's
      // language and not for the one before.
      language = t.language;
      const std::string font = fontFor(box, t.language);
      // A height of 0 marks a single line: the label gets no box, and its width is limited
      // separately below.
      const eng::Size size = box.height > 0 ? eng::Size(box.width, box.height) : eng::Size();
      auto label = font.empty() ? eng::Label::createWithSystemFont(t.text, "", float(box.size), size,
                                                                   eng::HAlign::Center, eng::VAlign::Center)
                                : eng::Label::createWithTTF(t.text, font, float(box.size), size, eng::HAlign::Center,
                                                            eng::VAlign::Center);
      if (box.height <= 0) label->setMaxWidth(box.width);
      std::string why;
      char boxText[64];
      if (box.height > 0)
        std::snprintf(boxText, sizeof boxText, "%.0f x %.0f box", box.width, box.height);
      else
        std::snprintf(boxText, sizeof boxText, "line of %.0f", box.width);
      // The order matters, as only the first reason is reported. A text that does not fit whole is
      // named as such even when it has also shrunk below the least size.
      if (!label->fitsWhole())
        why = "does not fit its " + std::string(boxText) + " whole even at size " +
              std::to_string(label->getDrawSize()) + ": it is cut inside a word or runs over the edge";
      else if (label->getDrawSize() < kLeastLetterSize)
        why = "fits its " + std::string(boxText) + " only at size " + std::to_string(label->getDrawSize()) + " of " +
              std::to_string(box.size) + ", under the " + std::to_string(kLeastLetterSize) + " a phone shows readably";
      // A letter the face the label draws with lacks would show as an empty box.
      if (why.empty()) {
        // The face is asked of the label itself, so the glyphs are looked up in the one it settled
        // on and not in the one the row requested.
        const std::string missing = lettersMissing(label->getFace(), t.text);
        if (!missing.empty()) why = "has letters its face " + label->getFace() + " lacks: " + missing;
      }
      if (!why.empty())
        faults.push_back(where(sources, box.file, t.line) + ": " + t.language + " text of " + box.table + " \"" +
                         t.text + "\" " + why);
    }
  }
  // Both settings outlive this call, so later measuring in the same process would otherwise use
  // the pack's root and a dangling reference.
  eng::FontCache::setHanFormsSource(nullptr);
  eng::resources::setRoot(oldRoot);
  return faults;
}

}  // namespace contentcheck
