// silkhand-webpack PACK OUT [--cache DIR]: the browser's content, made from
// the desktop's pack, in parts the page fetches one by one:
//
//   first       the tables and what the title draws: all the title needs
//               with its lettering (title-XX) and the language's face
//   maps        what the zone map and the stage maps draw (with lang-XX)
//   play        what a stage draws: the field, the objects, the tutorial, the
//               dialogs; zone 1's stages without obstacles need nothing else
//   sounds      the effects, right after it
//   obstacles   the obstacles and zone 1's cards of them (its first stages have none)
//   menus       the rest: the shop, the free coins, later dialogs
//   title-XX    the title's pictures lettered in language XX
//   lang-XX     the other pictures lettered in language XX
//   face-XX     one CJK face (JP, KR, SC, TC)
//   zoneN       zone N's own pictures (its background, its obstacles' cards), N = 2 … 9
//   music       the three tracks, at a bit rate a phone's speaker does not betray
//
// Pictures become WebP, the smallest of lossless, lossless with the colours
// rounded to a few levels, and lossy that stays within 40 dB PSNR of the
// pack's picture on its visible pixels with the alpha channel exact (or the
// PNG, when none is smaller). They keep their names (the image reader
// tells WebP by its bytes), so the game asks for the same files as on the
// desktop. With --faces DIR the faces in DIR/fonts replace the pack's (cut
// down by subset_faces.py to what the page's renderer reads). A part is its
// files one after another, gzipped as a whole; OUT/parts.js
// says where each file lies in its part. Conversions are kept in the cache by
// the picture's bytes, so a later run redoes only the pictures that changed.
#include <webp/decode.h>
#include <webp/encode.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "game/data/Language.h"
#include "tools/contentgen/audio.h"

namespace fs = std::filesystem;

namespace {

constexpr double kLeastPsnr = 40.0;
constexpr int kMusicKbps = 48;
// Changing how pictures are converted changes this, so the cache is not reused.
constexpr const char* kConversion = "webp-5";

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
bool writeBytes(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

uint64_t fnv(const std::string& s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}
std::string hex(uint64_t v, int digits = 16) {
  char b[17];
  std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
  return std::string(b + 16 - digits);
}

struct Rgba {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // w * h * 4
};

// The picture's pixels as the game decodes them; false with why.
bool loadRgba(const std::string& name, const std::string& bytes, Rgba& out, std::string& why) {
  eng::DecodedPicture* s = eng::picture::decode(name, bytes, &why);
  if (!s) return false;
  int pitch = 0;
  const unsigned char* px = eng::picture::pixels(s, pitch);
  out.w = eng::picture::width(s), out.h = eng::picture::height(s);
  out.px.resize(size_t(out.w) * out.h * 4);
  for (int y = 0; y < out.h; ++y)
    std::copy_n(px + size_t(y) * pitch, size_t(out.w) * 4, out.px.begin() + ptrdiff_t(size_t(y) * out.w * 4));
  eng::picture::release(s);
  return true;
}

// The PSNR of the colour every pixel that shows (alpha above 0) adds to what is
// under it, or -1 when any alpha differs: with the same alpha, a picture drawn
// over anything differs by alpha times the difference of its colour. A picture
// without visible pixels compares as identical.
double compare(const Rgba& a, const Rgba& b) {
  if (a.w != b.w || a.h != b.h) return -1;
  double sum = 0;
  size_t n = 0;
  for (size_t i = 0; i < a.px.size(); i += 4) {
    if (a.px[i + 3] != b.px[i + 3]) return -1;
    if (a.px[i + 3] == 0) continue;
    for (int c = 0; c < 3; ++c) {
      const double d = (double(a.px[i + c]) - double(b.px[i + c])) * a.px[i + 3] / 255.0;
      sum += d * d;
    }
    n += 3;
  }
  if (n == 0 || sum == 0) return 99;
  return 10 * std::log10(255.0 * 255.0 / (sum / double(n)));
}

bool decodeWebp(const std::string& bytes, Rgba& out) {
  int w = 0, h = 0;
  uint8_t* p = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &w, &h);
  if (!p) return false;
  out.w = w, out.h = h;
  out.px.assign(p, p + size_t(w) * h * 4);
  WebPFree(p);
  return true;
}

int writeToString(const uint8_t* data, size_t size, const WebPPicture* pic) {
  static_cast<std::string*>(pic->custom_ptr)->append(reinterpret_cast<const char*>(data), size);
  return 1;
}

// quality < 0: lossless. Both at the encoder's slowest and smallest (lossless
// level 9, method 6): the pack is made once, and its pictures are most of what
// the page fetches.
std::string encode(const Rgba& in, int quality) {
  WebPConfig config;
  if (!WebPConfigInit(&config)) return {};
  if (quality < 0) {
    WebPConfigLosslessPreset(&config, 9);
  } else {
    config.quality = float(quality);
    config.method = 6;
    config.use_sharp_yuv = 1;
    config.alpha_compression = 1;  // lossless alpha
    config.alpha_quality = 100;
  }
  // The colour under transparent pixels is kept: the renderer's filtering reaches it at the edges.
  config.exact = 1;
  WebPPicture pic;
  if (!WebPPictureInit(&pic)) return {};
  pic.use_argb = quality < 0;
  pic.width = in.w, pic.height = in.h;
  std::string out;
  pic.writer = writeToString;
  pic.custom_ptr = &out;
  bool ok = WebPPictureImportRGBA(&pic, in.px.data(), in.w * 4) && WebPEncode(&config, &pic);
  WebPPictureFree(&pic);
  return ok ? out : std::string();
}

// The picture with the colour of every visible pixel rounded to a multiple of step.
Rgba rounded(const Rgba& in, int step) {
  Rgba out = in;
  const int top = 255 - 255 % step;
  for (size_t i = 0; i < out.px.size(); i += 4) {
    if (out.px[i + 3] == 0) continue;
    for (int c = 0; c < 3; ++c) out.px[i + c] = uint8_t(std::min(top, (out.px[i + c] + step / 2) / step * step));
  }
  return out;
}

struct Converted {
  std::string bytes;
  double psnr = 99;  // 99: exact
  bool lossless = false;
};

// The smallest WebP within the bounds, or the picture as it was when WebP is not smaller.
bool convertPicture(const std::string& png, Converted& out, std::string& error) {
  Rgba native;
  if (!loadRgba("picture", png, native, error)) return false;
  Converted best{png, 99, true};
  if (std::string l = encode(native, -1); !l.empty() && l.size() < best.bytes.size()) best = {l, 99, true};
  auto within = [&](const std::string& b) {
    Rgba back;
    return !b.empty() && decodeWebp(b, back) ? compare(native, back) : -1.0;
  };
  // Lossless again, the colours of the visible pixels rounded to a few levels
  // (at most 3 of 255 off: flat paint stays flat, alpha and the colour under
  // transparent pixels stay as they are), as coarse as the bounds allow.
  for (int step : {6, 4, 2}) {
    std::string b = encode(rounded(native, step), -1);
    const double psnr = within(b);
    if (psnr < kLeastPsnr) continue;
    if (b.size() < best.bytes.size()) best = {b, psnr, false};
    break;
  }
  // The lowest quality that keeps the bounds (PSNR rises with the quality).
  int lo = 50, hi = 100;
  Converted lossy;
  while (lo <= hi) {
    const int q = (lo + hi) / 2;
    std::string b = encode(native, q);
    const double psnr = within(b);
    if (psnr >= kLeastPsnr) {
      lossy = {b, psnr, false};
      hi = q - 1;
    } else {
      lo = q + 1;
    }
  }
  if (!lossy.bytes.empty() && lossy.bytes.size() < best.bytes.size()) best = lossy;
  out = best;
  return true;
}

// --- Which part a file goes to

// A picture lettered in one of the game's languages: its name ends in the code.
const std::regex& letteredName() {
  static const std::regex r = [] {
    std::string codes;
    for (const char* code : lang::codes()) codes += (codes.empty() ? "" : "|") + std::string(code);
    return std::regex("^images/.*(" + codes + ")\\.(png|jpg)$");
  }();
  return r;
}

bool matches(const std::string& name, const char* pattern) {
  return std::regex_match(name, std::regex(pattern));
}

// What the title draws (its language's lettering aside), what the zone map and
// the stage maps draw, and what a stage draws besides the objects and obstacles.
const char* kTitle =
    R"(^(\w+\.csv|images/(LogoPic\.png|BloodBar\.png|StartPageBG\.jpg|BlueBg\.jpg|baha_icon\.png|SettingDlg/.*|MoreGameLayer/.*|TrainingLayer/TrainingBtn\.png))$)";
const char* kTitleLettering = R"(^images/(GameNamePic|StartBtn|SettingDlg/|MoreGameLayer/).*)";
const char* kMaps =
    R"(^(fonts/MyriadPro-Bold\.otf|images/(Zone\w+|ChooseZonePageBG|Char\w+|Skill\w+|CloseCharAndSkillDlgBtn|Point\d|Page(Left|Right)Btn\w*|LockStage|MoneyBG|EmptyBtn|BackBtn|YellowBtn)\.(png|jpg))$)";
const char* kStage =
    R"(^(fonts/(ACHEWB_|ARLRDBD_0|BREMENB)\.TTF|images/(GamePageBG3-(0|1|dark)|BackToChooseStageBtn|ClosePauseDlgBtn|ExitGameBtn|FailDlg|HelpBtn\w+|NextBtn|OrangeBar|PauseBtn|PauseDlg|RedAlarm|Reset30sGameBtn|RestartGameBtn|ResultDlg|TimeBg|VideoAdBtn)\.png|images/(ObjectPic|TrainingLayer|Number|ResultCoin|HitNum|FinishLayer|animation|animate)/.*)$)";

std::string partOf(const std::string& name) {
  std::smatch m;
  if (name.rfind("music/", 0) == 0) return "music";
  if (std::regex_match(name, m, std::regex(R"(^fonts/NotoSansCJK-(JP|KR|SC|TC)\.otf$)"))) return "face-" + m[1].str();
  if (std::regex_match(name, m, letteredName()))
    return (matches(name, kTitleLettering) ? "title-" : "lang-") + m[1].str();
  if (std::regex_match(name, m, std::regex(R"(^images/GamePageBG3-([2-9])\.png$)"))) return "zone" + m[1].str();
  // An obstacle's card is shown on the stage that brings the obstacle in.
  if (std::regex_match(name, m, std::regex(R"(^images/EnemyDes/(\d+)\.png$)"))) {
    const int zone = (std::stoi(m[1].str()) - 1) / 100 + 1;
    if (zone >= 2) return "zone" + std::to_string(zone);
  }
  if (matches(name, R"(^images/(Enemy|EnemyDes)/.*)")) return "obstacles";
  if (name.rfind("sound/", 0) == 0) return "sounds";
  if (matches(name, kTitle)) return "first";
  if (matches(name, kMaps)) return "maps";
  // Any stage may show any object.
  if (matches(name, kStage)) return "play";
  // The shop, the free coins, the dialogs of later moments.
  return "menus";
}

std::string kindOf(const std::string& name) {
  std::string ext = fs::path(name).extension().string();
  for (auto& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".png" || ext == ".jpg") return "pictures" + ext;
  if (ext == ".mp3") return "music";
  if (ext == ".wav") return "sounds";
  if (ext == ".otf" || ext == ".ttf") return "fonts";
  return "tables and texts";
}

std::string gzip(const std::string& raw) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&z, uLong(raw.size())) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
  z.avail_in = uInt(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return rc == Z_STREAM_END ? out : std::string();
}

std::string jsonString(const std::string& s) {
  std::string o = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') o += '\\';
    o += c;
  }
  return o + "\"";
}

int fail(const std::string& what) {
  std::fprintf(stderr, "silkhand-webpack: %s\n", what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return fail("usage: silkhand-webpack PACK OUT [--cache DIR]");
  const fs::path pack = argv[1], out = argv[2];
  fs::path cache, faces;
  for (int i = 3; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--cache") cache = argv[i + 1];
    if (std::string(argv[i]) == "--faces") faces = argv[i + 1];
  }
  if (!fs::exists(pack / "StageData.csv")) return fail("no pack at " + pack.string());
  if (!cache.empty()) fs::create_directories(cache);

  std::vector<std::string> names;
  for (auto& e : fs::recursive_directory_iterator(pack))
    if (e.is_regular_file()) names.push_back(fs::relative(e.path(), pack).generic_string());
  std::sort(names.begin(), names.end());

  // Files as they go into the parts, converted on a few threads.
  std::vector<std::string> bytes(names.size());
  std::vector<Converted> pictures(names.size());
  std::vector<std::string> errors;
  std::mutex lock;
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < names.size();) {
      const std::string& name = names[i];
      const bool replaced = !faces.empty() && fs::exists(faces / name);
      std::string raw = readBytes(replaced ? faces / name : pack / name);
      if (fs::path(name).extension() != ".png") {
        bytes[i] = std::move(raw);
        continue;
      }
      const fs::path kept = cache.empty() ? fs::path() : cache / (hex(fnv(raw, fnv(kConversion))) + ".webp");
      Converted c;
      if (!kept.empty() && fs::exists(kept) && fs::exists(fs::path(kept).replace_extension(".psnr"))) {
        c.bytes = readBytes(kept);
        c.psnr = std::stod(readBytes(fs::path(kept).replace_extension(".psnr")));
      } else {
        std::string error;
        if (!convertPicture(raw, c, error)) {
          std::lock_guard<std::mutex> g(lock);
          errors.push_back(name + ": " + error);
          continue;
        }
        if (!kept.empty()) {
          writeBytes(kept, c.bytes);
          writeBytes(fs::path(kept).replace_extension(".psnr"), std::to_string(c.psnr));
        }
      }
      // The game sizes a picture by its header before it decodes it: a header it
      // cannot read leaves the picture empty, and a button on it takes no taps.
      int w = 0, h = 0, pw = 0, ph = 0;
      if (!eng::readPictureSize(raw, pw, ph) || !eng::readPictureSize(c.bytes, w, h) || w != pw || h != ph) {
        std::lock_guard<std::mutex> g(lock);
        errors.push_back(name + ": the game reads its converted header as " + std::to_string(w) + " x " +
                         std::to_string(h) + ", not " + std::to_string(pw) + " x " + std::to_string(ph));
        continue;
      }
      pictures[i] = c;
      bytes[i] = c.bytes;
    }
  };
  const char* jobsEnv = std::getenv("JOBS");
  const unsigned jobs =
      std::max(1u, jobsEnv ? unsigned(std::atoi(jobsEnv)) : std::min(6u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(work);
  for (auto& t : threads) t.join();
  if (!errors.empty()) return fail("unreadable pictures: " + errors.front());

  // The music again, at the page's bit rate.
  const fs::path music = out / "music-work";
  fs::remove_all(music);
  fs::create_directories(music / "music");
  std::string error;
  if (!contentgen::writeMusic(music.string(), error, kMusicKbps)) return fail(error);
  for (size_t i = 0; i < names.size(); ++i)
    if (fs::exists(music / names[i])) bytes[i] = readBytes(music / names[i]);
  fs::remove_all(music);

  // The parts, each named by its bytes: a new version of a part is a new file.
  std::map<std::string, std::vector<size_t>> parts;
  for (size_t i = 0; i < names.size(); ++i) parts[partOf(names[i])].push_back(i);
  fs::remove_all(out / "parts");
  fs::create_directories(out / "parts");
  std::ostringstream index;
  index << "// Made by silkhand-webpack: where each file of the content lies in its part.\n"
           "var silkhandParts = {\n";
  uint64_t version = fnv(kConversion);
  size_t sent = 0;
  std::map<std::string, std::pair<size_t, size_t>> byKind;  // before, after
  for (size_t i = 0; i < names.size(); ++i) {
    auto& k = byKind[kindOf(names[i])];
    k.first += size_t(fs::file_size(pack / names[i]));
    k.second += bytes[i].size();
  }
  bool firstPart = true;
  for (auto& [part, files] : parts) {
    std::string blob;
    std::ostringstream list;
    for (size_t n = 0; n < files.size(); ++n) {
      const size_t i = files[n];
      list << (n ? "," : "") << "[" << jsonString(names[i]) << "," << blob.size() << "," << bytes[i].size() << "]";
      blob += bytes[i];
    }
    const std::string packed = gzip(blob);
    if (packed.empty()) return fail("cannot compress part " + part);
    const uint64_t h = fnv(packed);
    version = fnv(hex(h), version);
    const std::string file = "parts/" + part + "-" + hex(h, 10) + ".pack";
    if (!writeBytes(out / file, packed)) return fail("cannot write " + (out / file).string());
    sent += packed.size();
    index << (firstPart ? "" : ",\n") << "  " << jsonString(part) << ": {\"url\": " << jsonString(file)
          << ", \"bytes\": " << packed.size() << ", \"size\": " << blob.size() << ", \"files\": [" << list.str()
          << "]}";
    firstPart = false;
    std::printf("webpack: part %-8s %4zu files, %8zu bytes (%zu unpacked)\n", part.c_str(), files.size(), packed.size(),
                blob.size());
  }
  // The page shows the game's logo, as the game has it, while the first parts come in.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == "images/LogoPic.png" && !writeBytes(out / "logo.webp", bytes[i]))
      return fail("cannot write logo.webp");
  index << "\n};\nvar silkhandVersion = " << jsonString(hex(version, 12)) << ";\n";
  // The game's languages as the page needs them before the game runs: each code
  // with its CJK face, the device languages that pick it, and the fallback.
  index << "var silkhandLanguages = {\"codes\": {";
  for (size_t l = 0; l < lang::languages().size(); ++l) {
    const lang::Language& row = lang::languages()[l];
    index << (l ? ", " : "") << jsonString(row.code) << ": {\"face\": " << jsonString(lang::faceOf(row.hanForms))
          << ", \"devices\": [";
    bool first = true;
    for (const char* device : row.deviceLanguages)
      if (device) {
        index << (first ? "" : ", ") << jsonString(device);
        first = false;
      }
    index << "]}";
  }
  index << "}, \"fallback\": " << jsonString(lang::kFallback) << "};\n";
  if (!writeBytes(out / "parts.js", index.str())) return fail("cannot write parts.js");

  // What the pack weighs by kind, and the picture furthest from its original.
  std::ostringstream report;
  for (auto& [kind, k] : byKind)
    report << "webpack: " << kind << ": " << k.first << " bytes in the desktop's pack, " << k.second
           << " in the page's\n";
  size_t worst = names.size(), lossless = 0, webp = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (pictures[i].bytes.empty()) continue;
    if (pictures[i].psnr >= 99)
      ++lossless;
    else if (worst == names.size() || pictures[i].psnr < pictures[worst].psnr)
      worst = i;
    if (pictures[i].bytes.compare(0, 4, "RIFF") == 0) ++webp;
  }
  report << "webpack: " << webp << " pictures WebP, " << lossless << " of them kept exact";
  if (worst < names.size()) report << "; the least PSNR " << pictures[worst].psnr << " dB (" << names[worst] << ")";
  report << "\nwebpack: " << sent << " bytes in all parts\n";
  std::fputs(report.str().c_str(), stdout);
  writeBytes(out / "report.txt", report.str());
  return 0;
}
