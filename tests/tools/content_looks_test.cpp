// Object looks and names of the content pack: the checker compares pictures by
// their pixels and measures names with the label font.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include <unistd.h>

#include "game/data/Language.h"
#include "tests/tools/tool_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace tooltest;

// A copy of a picture as a painter might make it: scaled, mirrored and with
// its colours turned half round the colour wheel (brightness kept), or with
// red and blue swapped (a blue pencil from a yellow one: brightness changes).
bool writeVariant(const fs::path& from, const fs::path& to, double scale, bool swapRedBlue = false) {
  SDL_Surface* loaded = IMG_Load(from.string().c_str());
  if (!loaded) return false;
  SDL_Surface* src = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(dst, nullptr, 0);
  const auto* s = static_cast<const unsigned char*>(src->pixels);
  auto* d = static_cast<unsigned char*>(dst->pixels);
  for (int y = 0; y < dst->h; ++y)
    for (int x = 0; x < dst->w; ++x) {
      const double sx = (dst->w - 1 - x - dst->w / 2.0) / scale + src->w / 2.0,
                   sy = (y - dst->h / 2.0) / scale + src->h / 2.0;
      const int ix = int(sx), iy = int(sy);
      if (ix < 0 || iy < 0 || ix >= src->w || iy >= src->h) continue;
      const unsigned char* p = s + iy * src->pitch + 4 * ix;
      const double Y = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      const double I = -(0.596 * p[0] - 0.274 * p[1] - 0.322 * p[2]), Q = -(0.211 * p[0] - 0.523 * p[1] + 0.312 * p[2]);
      unsigned char* q = d + y * dst->pitch + 4 * x;
      const double rgb[3] = {Y + 0.956 * I + 0.621 * Q, Y - 0.272 * I - 0.647 * Q, Y - 1.106 * I + 1.703 * Q};
      for (int c = 0; c < 3; ++c) q[c] = static_cast<unsigned char>(std::clamp(rgb[c], 0.0, 255.0));
      if (swapRedBlue) q[0] = p[2], q[1] = p[1], q[2] = p[0];
      q[3] = p[3];
    }
  const bool ok = IMG_SavePNG(dst, to.string().c_str()) == 0;
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  return ok;
}

class PackLooks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kPack / "ObjectData.csv")) << "build the content_pack target first";
    dir_ = kBin / "tools-test-scratch" / (std::to_string(getpid()) + "-looks");
    fs::remove_all(dir_);
    fs::create_directories(dir_.parent_path());
    fs::copy(kPack, dir_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::pair<int, std::string> check() { return run((kBin / "silkhand-content-check").string() + " " + dir_.string()); }
  // Sets one field of a table line (1-based line, 0-based column).
  void setField(const std::string& file, int line, int column, const std::string& value) {
    auto ls = lines(dir_ / file);
    std::vector<std::string> f;
    std::stringstream ss(ls.at(size_t(line - 1)));
    for (std::string x; std::getline(ss, x, ',');) f.push_back(x);
    f.at(size_t(column)) = value;
    std::string row;
    for (size_t i = 0; i < f.size(); ++i) row += (i ? "," : "") + f[i];
    ls[size_t(line - 1)] = row;
    writeLines(dir_ / file, ls);
  }
  // Adds a picture id to the picture columns of an object's row.
  void addPicture(int object, int picture) {
    auto ls = lines(dir_ / "ObjectData.csv");
    ls.at(size_t(object - 1)) += "," + std::to_string(picture);
    writeLines(dir_ / "ObjectData.csv", ls);
  }
  fs::path dir_;
};

}  // namespace

// A copy of the rocket, smaller, mirrored and recoloured under a new picture
// id, given to the axe: the checker finds it by its pixels and names both rows.
TEST_F(PackLooks, CheckerFindsAMirroredRecolouredScaledCopyInAnotherKind) {
  for (double scale : {1.0, 0.7}) {
    SCOPED_TRACE(scale);
    fs::remove(dir_ / "images/ObjectPic/99902.png");
    ASSERT_TRUE(writeVariant(dir_ / "images/ObjectPic/20101.png", dir_ / "images/ObjectPic/99902.png", scale));
    auto saved = lines(dir_ / "ObjectData.csv");
    addPicture(4, 99902);
    auto [status, out] = check();
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(
        out.find(
            "ObjectData.csv:4: object 4 (Axe) counts images/ObjectPic/99902.png but not images/ObjectPic/20101.png"),
        std::string::npos)
        << out;
    EXPECT_NE(
        out.find(
            "ObjectData.csv:101: object 101 (Rocket) counts images/ObjectPic/20101.png but not images/ObjectPic/99902.png"),
        std::string::npos)
        << out;
    writeLines(dir_ / "ObjectData.csv", saved);
  }
  // Shared on purpose and in full: the old key's two pictures count for the key
  // too. Dropping the mirrored one from the key's row is the fault players met.
  auto ls = lines(dir_ / "ObjectData.csv");
  ASSERT_NE(ls[0].find(",10201,10202"), std::string::npos) << ls[0];
  ls[0].erase(ls[0].find(",10202"), 6);
  writeLines(dir_ / "ObjectData.csv", ls);
  auto [status, out] = check();
  EXPECT_EQ(status, 1);
  EXPECT_NE(
      out.find("ObjectData.csv:1: object 1 (Key) counts images/ObjectPic/10201.png but not images/ObjectPic/10202.png"),
      std::string::npos)
      << out;
}

// Two kinds drawn from one outline in other colours: a blue copy of the
// yellow pencil (red and blue swapped, so its brightness changes too),
// smaller and mirrored, given to the crayon; and the sunglasses no longer
// counting the glasses of the same frame, whose lenses differ in brightness
// so much that only the outline shows them alike.
TEST_F(PackLooks, CheckerFindsOneOutlineInOtherColoursInTwoKinds) {
  ASSERT_TRUE(writeVariant(dir_ / "images/ObjectPic/17801.png", dir_ / "images/ObjectPic/99903.png", 0.8, true));
  addPicture(81, 99903);
  auto ls = lines(dir_ / "ObjectData.csv");
  ASSERT_EQ(ls[50], "51,墨鏡,墨镜,Sunglasses,15101,15102,15001");
  ls[50] = "51,墨鏡,墨镜,Sunglasses,15101,15102";
  writeLines(dir_ / "ObjectData.csv", ls);
  auto [status, out] = check();
  EXPECT_EQ(status, 1) << out;
  for (const char* e :
       {"ObjectData.csv:81: object 81 (Crayon) counts images/ObjectPic/99903.png but not images/ObjectPic/17801.png, "
        "the same outline in other colours or at another size",
        "ObjectData.csv:78: object 78 (Pencil) counts images/ObjectPic/17801.png but not images/ObjectPic/99903.png, "
        "the same outline in other colours or at another size",
        "ObjectData.csv:51: object 51 (Sunglasses) counts images/ObjectPic/15101.png but not "
        "images/ObjectPic/15001.png, the same outline in other colours or at another size"})
    EXPECT_NE(out.find(e), std::string::npos) << e << "\n" << out;
  EXPECT_EQ(out.find("object 51 (Sunglasses) counts images/ObjectPic/15101.png but not images/ObjectPic/15001.png, "
                     "the same picture mirrored"),
            std::string::npos)
      << out;
  // The pencil and the crayons themselves are both sticks with a point, but
  // drawn apart: only the planted copy is reported.
  EXPECT_EQ(out.find("images/ObjectPic/1810"), std::string::npos) << out;
}

// A name that also fits another kind, the same or as the head of its longer
// name, fails with the line of the shorter one and both kinds, unless the
// shorter one's kind counts the longer one's pictures.
TEST_F(PackLooks, CheckerRefusesANameThatAlsoFitsAnotherObject) {
  struct Plant {
    const char* file;
    int line, column;
    std::string name;
  };
  const Plant plants[] = {
      {"ObjectData.csv", 155, 3, "Cake"},    // Birthday cake; Cupcake is one word
      {"ObjectData.csv", 106, 3, "Dog"},     // the dog's own name
      {"ObjectDataEx.csv", 79, 3, "Stift"},  // Bleistift, Wachsmalstift
      {"ObjectDataEx.csv", 22, 3, "Maus"},   // the computer mouse is now the shorter one
      {"ObjectDataEx.csv", 116, 2, "고래"},  // 돌고래
      {"ObjectDataEx.csv", 14, 1, "磁石"},   // 方位磁石
      {"ObjectData.csv", 118, 2, "鱼"},      // 鲸鱼 and 章鱼; 热带鱼 is counted
  };
  for (const auto& p : plants) setField(p.file, p.line, p.column, p.name);
  auto [status, out] = run((kBin / "silkhand-content-check").string() + " " + dir_.string() + " --no-decode");
  EXPECT_EQ(status, 1) << out;
  for (const char* e :
       {"ObjectData.csv:155: EN name of object 155 \"Cake\" also fits object 154 \"Birthday cake\" (line 154)",
        "ObjectData.csv:104: EN name of object 104 \"Dog\" is also the name of object 106 (line 106)",
        "ObjectDataEx.csv:79: DE name of object 79 \"Stift\" also fits object 78 \"Bleistift\"",
        "ObjectDataEx.csv:79: DE name of object 79 \"Stift\" also fits object 81 \"Wachsmalstift\"",
        "ObjectDataEx.csv:22: DE name of object 22 \"Maus\" also fits object 111 \"Weiße Maus\"",
        "ObjectDataEx.csv:116: KO name of object 116 \"고래\" also fits object 117 \"돌고래\"",
        "ObjectDataEx.csv:14: JP name of object 14 \"磁石\" also fits object 15 \"方位磁石\"",
        "ObjectData.csv:118: CN name of object 118 \"鱼\" also fits object 116 \"鲸鱼\"",
        "ObjectData.csv:118: CN name of object 118 \"鱼\" also fits object 120 \"章鱼\""})
    EXPECT_NE(out.find(e), std::string::npos) << e << "\n" << out;
  // Reported once per pair; not at a word's middle in English; not where the
  // shorter name's kind counts the longer one's pictures (the fish counts the
  // tropical fish, the glasses the sunglasses, the key the old key).
  EXPECT_EQ(out.find("object 106 \"Dog\" is also"), std::string::npos) << out;
  for (const char* never : {"\"Cupcake\"", "\"热带鱼\"", "\"Sonnenbrille\"", "\"Alter Schlüssel\""})
    EXPECT_EQ(out.find(never), std::string::npos) << never << "\n" << out;
}

TEST_F(PackLooks, CheckerMeasuresNamesWithTheLabelFont) {
  struct Case {
    const char* file;
    int line, column;
    std::string name;
    std::string expected;  // empty: the name fits
  };
  const Case cases[] = {
      {"ObjectDataEx.csv", 10, 3, "Geschlossenes Schloss",
       "ObjectDataEx.csv:10: DE name of object 10 \"Geschlossenes Schloss\" is"},
      {"ObjectData.csv", 163, 3, "Teacup without handle",
       "ObjectData.csv:163: EN name of object 163 \"Teacup without handle\""},
      {"ObjectDataEx.csv", 73, 1, "ショッピングカート", "quest board row"},
      {"ObjectData.csv", 40, 1, "泰迪熊泰迪熊泰迪熊", "ObjectData.csv:40: TW name of object 40"},
      {"ObjectDataEx.csv", 5, 3, "Maulschlüssel", ""},
      {"ObjectDataEx.csv", 120, 2, "오래된 문어", ""},
  };
  const auto pristine = std::map<std::string, std::vector<std::string>>{
      {"ObjectData.csv", lines(dir_ / "ObjectData.csv")}, {"ObjectDataEx.csv", lines(dir_ / "ObjectDataEx.csv")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setField(c.file, c.line, c.column, c.name);
    auto [status, out] = run((kBin / "silkhand-content-check").string() + " " + dir_.string() + " --no-decode");
    if (c.expected.empty()) {
      EXPECT_EQ(status, 0) << out;
    } else {
      EXPECT_EQ(status, 1) << out;
      EXPECT_NE(out.find(c.expected), std::string::npos) << out;
    }
    writeLines(dir_ / c.file, pristine.at(c.file));
  }
}

// The object table the generator reads carries the curated names.
TEST(ContentNames, ObjectTableCarriesTheCuratedNames) {
  std::map<int, std::vector<std::string>> curated;  // EN DE JP KO CN TW
  for (const auto& l : lines(SILKHAND_SOURCE_DIR "/content/object-names.tsv")) {
    if (l.empty() || l[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream ss(l);
    for (std::string x; std::getline(ss, x, '\t');) f.push_back(x);
    ASSERT_EQ(f.size(), 8u) << l;
    curated[std::stoi(f[0])] = {f.begin() + 2, f.end()};
  }
  ASSERT_EQ(curated.size(), 173u);
  int rows = 0;
  for (const auto& l : lines(SILKHAND_SOURCE_DIR "/content/objects.tsv")) {
    if (l.empty() || l[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream ss(l);
    for (std::string x; std::getline(ss, x, '\t');) f.push_back(x);
    ASSERT_EQ(f.size(), 8u) << l;
    const auto& c = curated[std::stoi(f[0])];
    // objects.tsv: kind, pictures, TW CN EN JP KO DE
    EXPECT_EQ((std::vector<std::string>{f[2], f[3], f[4], f[5], f[6], f[7]}),
              (std::vector<std::string>{c[5], c[4], c[0], c[2], c[3], c[1]}))
        << "kind " << f[0] << ": run tools/paint/derive_objects.py";
    ++rows;
  }
  EXPECT_EQ(rows, 173);
}

// A name that says a colour must show only that colour: colour names planted
// on kinds drawn in several colours fail with the table line and the picture
// of the other colour; names whose pictures all have the colour pass.
TEST_F(PackLooks, CheckerHoldsColourNamesToTheirPictures) {
  struct Plant {
    const char* file;
    int line, column;
    std::string name;
  };
  auto plant = [&](const std::vector<Plant>& plants) {
    for (const auto& p : plants) setField(p.file, p.line, p.column, p.name);
  };
  const auto pristine = std::map<std::string, std::vector<std::string>>{
      {"ObjectData.csv", lines(dir_ / "ObjectData.csv")}, {"ObjectDataEx.csv", lines(dir_ / "ObjectDataEx.csv")}};
  plant({{"ObjectData.csv", 133, 3, "Red apple"},
         {"ObjectData.csv", 133, 2, "绿苹果"},
         {"ObjectDataEx.csv", 89, 3, "Pinke Schleife"},
         {"ObjectDataEx.csv", 38, 1, "赤い風船"}});
  auto [status, out] = check();
  EXPECT_EQ(status, 1) << out;
  for (const char* e : {"ObjectData.csv:133: EN name of object 133 \"Red apple\" says red, but "
                        "images/ObjectPic/23302.png is mostly green",
                        "ObjectData.csv:133: CN name of object 133 \"绿苹果\" says green, but "
                        "images/ObjectPic/23301.png is mostly red",
                        "ObjectDataEx.csv:89: DE name of object 89 \"Pinke Schleife\" says pink, but "
                        "images/ObjectPic/18902.png is mostly blue",
                        "ObjectDataEx.csv:89: DE name of object 89 \"Pinke Schleife\" says pink, but "
                        "images/ObjectPic/18903.png is mostly green",
                        "ObjectDataEx.csv:38: JP name of object 38 \"赤い風船\" says red, but "
                        "images/ObjectPic/13802.png is mostly blue"})
    EXPECT_NE(out.find(e), std::string::npos) << e << "\n" << out;
  // The apple's red picture is red.
  EXPECT_EQ(out.find("\"Red apple\" says red, but images/ObjectPic/23301.png"), std::string::npos) << out;
  for (const auto& [file, ls] : pristine) writeLines(dir_ / file, ls);
  // The pictures all have the colour, or the word names a thing (the
  // Traditional Chinese carrot is a "red radish").
  plant({{"ObjectData.csv", 135, 3, "Yellow lemon"},
         {"ObjectDataEx.csv", 143, 3, "Orange Karotte"},
         {"ObjectDataEx.csv", 134, 2, "주황 귤"},
         {"ObjectData.csv", 143, 1, "紅蘿蔔"}});
  std::tie(status, out) = check();
  EXPECT_EQ(status, 0) << out;
}

// The game's name lies on the title's sky: its picture fades out to clear
// before its edges, so no lighter box shows round it in any language.
TEST(TitleLogo, FadesOutBeforeItsEdges) {
  for (const char* code : lang::codes()) {
    SCOPED_TRACE(code);
    SDL_Surface* loaded = IMG_Load((kPack / "images" / (std::string("GameNamePic") + code + ".png")).string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* px = static_cast<const unsigned char*>(s->pixels);
    int edge = 0;
    for (int x = 0; x < s->w; ++x)
      edge = std::max({edge, int(px[4 * x + 3]), int(px[(s->h - 1) * s->pitch + 4 * x + 3])});
    for (int y = 0; y < s->h; ++y)
      edge = std::max({edge, int(px[y * s->pitch + 3]), int(px[y * s->pitch + 4 * (s->w - 1) + 3])});
    EXPECT_LE(edge, 4) << "strongest alpha on the picture's edge";
    SDL_FreeSurface(s);
  }
}
