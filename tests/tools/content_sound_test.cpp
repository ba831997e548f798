// Sounds of the default pack as the game's mixer decodes them: music that
// loops without a gap, effects that end without a click, and effects at one
// loudness in each family.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kPack = fs::path(SILKHAND_BINARY_DIR) / "content";
constexpr int kRate = 44100;

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kPack / "music")) << "build the content_pack target first";
    if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    Mix_Init(MIX_INIT_MP3);
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

}  // namespace

// The encoder's delay and padding are cut by the decoder (the tag frame says
// how much): no silence at either end, and the end runs on into the start.
TEST_F(Mixer, MusicLoopsAreAMinuteLongAndJoinWithoutAGap) {
  int tracks = 0;
  for (const auto& e : fs::directory_iterator(kPack / "music")) {
    SCOPED_TRACE(e.path().string());
    Mix_Chunk* c = Mix_LoadWAV(e.path().string().c_str());
    ASSERT_NE(c, nullptr) << Mix_GetError();
    const auto* s = reinterpret_cast<const Sint16*>(c->abuf);
    const size_t n = c->alen / 2, frames = n / 2;
    EXPECT_GE(double(frames) / kRate, 60.0);
    size_t first = 0, last = n;
    while (first < n && std::abs(s[first]) < 30) ++first;
    while (last > 0 && std::abs(s[last - 1]) < 30) --last;
    EXPECT_LT(first / 2, size_t(kRate / 1000)) << "silence at the start";
    EXPECT_LT((n - last) / 2, size_t(kRate / 1000)) << "silence at the end";
    // Across the loop point the wave moves no more than it does within the track.
    int steepest = 0;
    for (size_t i = 2; i < n; ++i) steepest = std::max(steepest, std::abs(s[i] - s[i - 2]));
    for (int ch = 0; ch < 2; ++ch) EXPECT_LE(std::abs(s[ch] - s[n - 2 + size_t(ch)]), steepest) << "channel " << ch;
    Mix_FreeChunk(c);
    ++tracks;
  }
  EXPECT_EQ(tracks, 3);
}

TEST_F(Mixer, SoundEffectsEndWithAFade) {
  int effects = 0;
  for (const auto& e : fs::directory_iterator(kPack / "sound")) {
    SCOPED_TRACE(e.path().string());
    Mix_Chunk* c = Mix_LoadWAV(e.path().string().c_str());
    ASSERT_NE(c, nullptr) << Mix_GetError();
    const auto* s = reinterpret_cast<const Sint16*>(c->abuf);
    const size_t n = c->alen / 2;
    ASSERT_GT(n, size_t(kRate / 10));
    // The last millisecond is all but silent.
    int tail = 0;
    for (size_t i = n - 2 * size_t(kRate / 1000); i < n; ++i) tail = std::max(tail, std::abs(int(s[i])));
    EXPECT_LT(tail, 1200);
    Mix_FreeChunk(c);
    ++effects;
  }
  EXPECT_EQ(effects, 17);
}

// Effects a player hears side by side are equally loud by EBU R128, whatever
// their peaks: the object taps, the hits on obstacles, the breaks (never
// quieter than the hit they end) and the two jingles, each family within
// 1.5 LU of its middle, and no sample clipped.
TEST(SoundLoudness, EffectsAreEquallyLoudInEachFamily) {
  ASSERT_TRUE(fs::exists(kPack / "sound")) << "build the content_pack target first";
  // Integrated loudness in LUFS of a 16-bit mono WAV between 0.4 s of
  // silence (a short effect fills a measuring block), and its peak.
  auto measure = [](const fs::path& p, double& peak) {
    std::ifstream in(p, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
      return uint32_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 |
                      uint32_t(uint8_t(b[at + 3])) << 24);
    };
    uint32_t rate = 0;
    std::vector<float> s;
    for (size_t at = 12; at + 8 <= b.size(); at += 8 + u32(at + 4)) {
      if (b.compare(at, 4, "fmt ") == 0) rate = u32(at + 12);
      if (b.compare(at, 4, "data") == 0)
        for (size_t i = at + 8; i + 1 < b.size() && i < at + 8 + u32(at + 4); i += 2)
          s.push_back(float(int16_t(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8)) / 32768.f);
    }
    peak = 0;
    for (float v : s) peak = std::max(peak, double(std::fabs(v)));
    if (rate == 0) return -HUGE_VAL;
    std::vector<float> padded(s.size() + size_t(0.8 * rate), 0.f);
    std::copy(s.begin(), s.end(), padded.begin() + std::ptrdiff_t(0.4 * rate));
    ebur128_state* st = ebur128_init(1, rate, EBUR128_MODE_I);
    ebur128_add_frames_float(st, padded.data(), padded.size());
    double lufs = -HUGE_VAL;
    ebur128_loudness_global(st, &lufs);
    ebur128_destroy(&st);
    return lufs;
  };
  const std::map<std::string, std::vector<std::string>> families = {
      {"taps", {"HitCorrect.WAV", "HitWrong.wav"}},
      {"hits",
       {"HitWood.wav", "HitRock.wav", "HitIron.wav", "HitSmoke.wav", "HitGreenEnemy.WAV", "HitYellowEnemy.wav",
        "HitDoor.WAV", "HitMovingEnemy.wav"}},
      {"breaks", {"RockBroken.WAV", "IronBroken.wav", "SmokeBroken.wav", "GreenEnemyBroken.WAV", "HitMovingEnemy.WAV"}},
      {"jingles", {"FailLayer.wav", "ResultLayer.wav"}},
  };
  std::map<std::string, double> lufs;
  for (const auto& e : fs::directory_iterator(kPack / "sound")) {
    double peak = 0;
    lufs[e.path().filename().string()] = measure(e.path(), peak);
    EXPECT_LE(peak, 0.9) << e.path().filename() << " clips";
  }
  std::set<std::string> placed;
  for (const auto& [family, names] : families) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (const auto& n : names) {
      ASSERT_TRUE(lufs.count(n)) << n;
      lo = std::min(lo, lufs[n]), hi = std::max(hi, lufs[n]);
      placed.insert(n);
    }
    EXPECT_LE(hi - lo, 3.0) << family << ": from " << lo << " to " << hi << " LUFS";
  }
  for (const auto& [n, l] : lufs) EXPECT_TRUE(placed.count(n)) << n << " (" << l << " LUFS) belongs to no family";
  EXPECT_NEAR(lufs["FailLayer.wav"], lufs["ResultLayer.wav"], 0.5);
  for (auto [hit, broken] : {std::pair{"HitRock.wav", "RockBroken.WAV"},
                             {"HitIron.wav", "IronBroken.wav"},
                             {"HitSmoke.wav", "SmokeBroken.wav"},
                             {"HitGreenEnemy.WAV", "GreenEnemyBroken.WAV"},
                             {"HitMovingEnemy.wav", "HitMovingEnemy.WAV"}})
    EXPECT_GE(lufs[broken], lufs[hit]) << broken << " is quieter than " << hit;
}
