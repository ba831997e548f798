// Sounds of the default pack as the game's mixer decodes them: music that
// loops without a gap and effects that end without a click.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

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
