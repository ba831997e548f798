// The SDL_mixer backend on machines without a sound card: with the dummy driver
// it opens and plays into nothing; with no usable driver it carries on silently.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/audio/sdl/audio_sdl.h"
#include "tests/engine/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// A short 8-bit mono WAV, enough for SDL_mixer to load as music or effect.
void writeWav(const fs::path& p) {
  fs::create_directories(p.parent_path());
  const uint32_t rate = 8000, samples = 800;
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(p, std::ios::binary);
  o.write("RIFF", 4);
  // The RIFF size leaves out its own first eight bytes: 36 more header bytes and 800 samples make
  // 836.
  u32(o, 36 + samples);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);  // PCM
  u16(o, 1);  // mono
  u32(o, rate);
  // Bytes per second equal the sample rate here, as one mono 8-bit sample is one byte.
  u32(o, rate);
  u16(o, 1);
  u16(o, 8);
  o.write("data", 4);
  u32(o, samples);
  // Samples of 8-bit WAV are unsigned with silence at 128. This square wave changes between 88 and
  // 168 every ten samples, which is 400 Hz at a rate of 8000, and the 800 samples last a tenth of
  // a second.
  for (uint32_t i = 0; i < samples; ++i) o.put(static_cast<char>(128 + ((i / 10) % 2 ? 40 : -40)));
}

// Each test picks its SDL driver through the environment, which belongs to the whole process, so
// the fixture notes the value beforehand and puts it back afterwards.
class SdlAudioTest : public testutil::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied, because a later setenv may invalidate the pointer from getenv. saved_ stays empty
    // when the variable was not set, and TearDown then removes it again.
    if (old) saved_ = old;
    writeWav(fs::path(eng::resources::root()) / "music/Tune.wav");
    writeWav(fs::path(eng::resources::root()) / "sound/Beep.wav");
    fs::create_directories(fs::path(eng::resources::root()) / "sound");
    // Present but unreadable, to tell a failed load from a missing file.
    std::ofstream(fs::path(eng::resources::root()) / "sound/Broken.wav") << "not a wav";
    std::ofstream(fs::path(eng::resources::root()) / "music/Broken.mp3") << "not an mp3";
  }
  void TearDown() override {
    // The backend goes first, while the driver variable it was opened under still stands.
    eng::setAudio(nullptr);
    if (saved_)
      setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
    EngineTest::TearDown();
  }
  // Every call of the game, in the order a stage uses them.
  static void playThrough(eng::Audio& a) {
    // The tests rely on what this sequence leaves behind: both volumes at 0, Tune.wav as the last
    // track, the music stopped and five effects in the list.
    a.setBackgroundMusicVolume(1.0f);
    a.playBackgroundMusic("music/Tune.wav", true);
    a.pauseBackgroundMusic();
    a.setBackgroundMusicVolume(0.0f);
    a.resumeBackgroundMusic();
    a.playEffect("sound/Beep.wav");
    a.playEffect("sound/Beep.wav");
    a.playEffect("sound/Broken.wav");
    // Asked for twice so that a test can check that the failure is logged once; Broken.mp3 is
    // repeated for the same reason.
    a.playEffect("sound/Broken.wav");
    a.playEffect("sound/Missing.wav");
    a.setEffectsVolume(0.0f);
    a.playBackgroundMusic("music/Missing.mp3", true);
    a.playBackgroundMusic("music/Broken.mp3", true);
    a.playBackgroundMusic("music/Broken.mp3", true);
    // A good track after the failed ones shows that they do not block the next start.
    a.playBackgroundMusic("music/Tune.wav", false);
    a.stopBackgroundMusic();
  }
  std::optional<std::string> saved_;
};

TEST_F(SdlAudioTest, DummyDriverOpensAndPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The constructor opens the device, so the driver has to be set before this line.
  auto backend = std::make_unique<eng::SdlAudio>();
  EXPECT_TRUE(backend->hasDevice());
  // Taken before the move, as the unique_ptr is empty afterwards.
  eng::SdlAudio* sdl = backend.get();
  eng::setAudio(std::move(backend));
  eng::debuglog::clear();
  // The mixer follows the service.
  sdl->playBackgroundMusic("music/Tune.wav", true);
  sdl->setBackgroundMusicVolume(0.0f);
  sdl->pauseBackgroundMusic();
  EXPECT_EQ(Mix_PausedMusic(), 1);
  // A volume of -1 only asks SDL_mixer for the current value and changes nothing.
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  sdl->setBackgroundMusicVolume(1.0f);
  sdl->resumeBackgroundMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  sdl->setEffectsVolume(0.5f);
  // Channel 0 is read as a sample of the effect channels: half of the mixer's 128 is 64.
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
  sdl->stopBackgroundMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  playThrough(*sdl);
  EXPECT_FALSE(sdl->isBackgroundMusicPlaying());
  EXPECT_EQ(sdl->getBackgroundMusicVolume(), 0.0f);
  // Two Beep, two Broken and one Missing: effects that could not be played are listed too.
  EXPECT_EQ(sdl->takeEffects().size(), 5u);
  // The unreadable effect is reported once, the missing files once each.
  int broken = 0, brokenMusic = 0, missing = 0;
  // take hands over the lines since the clear above, so the counts cover both the direct calls and
  // playThrough.
  for (const auto& l : eng::debuglog::take()) {
    if (l.find("sound unreadable") != std::string::npos && l.find("Broken.wav") != std::string::npos) ++broken;
    if (l.find("music unreadable") != std::string::npos && l.find("Broken.mp3") != std::string::npos) ++brokenMusic;
    if (l.find("sound missing") != std::string::npos) ++missing;
  }
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(brokenMusic, 1);
  EXPECT_EQ(missing, 2);
}

// A WAV's bytes: a format chunk of this rate and these channels, then a data
// chunk claiming `claimed` bytes and holding `held`.
std::string wavBytes(uint32_t rate, uint32_t claimed, uint32_t held, uint16_t channels = 1) {
  // Writes the low byte first whatever the machine's own order: le(800, 2) gives 0x20, then 0x03.
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
  };
  // The RIFF size is made from held and the data size from claimed, so the two can disagree. The
  // header takes 44 bytes, and with 83 held the file has 127. The fill byte 0x80 is silence in
  // 8-bit sound.
  return "RIFF" + le(36 + held, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate, 4) +
         le(1, 2) + le(8, 2) + "data" + le(claimed, 4) + std::string(held, '\x80');
}

TEST(WavHeader, OnlyWhatFitsInTheFileAndADevicesRateIsHandedToTheMixer) {
  struct Case {
    const char* name;
    std::string bytes;
    // True means that the bytes are handed to the mixer, which also goes for data that is no WAV
    // at all; false keeps them from it. The cases with substr(8) lack the RIFF tag and size and
    // begin at WAVE.
    bool fits;
  } cases[] = {
      {"a sound file", wavBytes(22050, 800, 800), true},
      {"a data chunk of odd length, padded", wavBytes(8000, 801, 801) + "\0" + "LIST" + std::string(4, '\0'), true},
      {"a data chunk claiming 2.3 GB in 127 bytes", wavBytes(22050, 2331956112u, 83), false},
      {"a data chunk one byte longer than the file", wavBytes(8000, 801, 800), false},
      {"a sample rate of 1 Hz", wavBytes(1, 800, 800), false},
      {"a sample rate of 4 GHz", wavBytes(4000000000u, 800, 800), false},
      {"no channels (the mixer divides by them)", wavBytes(22050, 800, 800, 0), false},
      {"300 channels", wavBytes(22050, 800, 800, 300), false},
      {"no RIFF header, a data chunk claiming 2.3 GB", wavBytes(22050, 2331956112u, 83).substr(8), false},
      {"no RIFF header, a sound file", wavBytes(22050, 800, 800).substr(8), true},
      {"not a WAV (the mixer decides)", "OggS and more", true},
      {"a header cut short (the mixer refuses it)", wavBytes(8000, 800, 800).substr(0, 10), true},
  };
  for (const Case& c : cases) {
    // The stream reads straight from the case's string without a copy, so the string must outlive
    // it.
    SDL_RWops* rw = SDL_RWFromConstMem(c.bytes.data(), int(c.bytes.size()));
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    EXPECT_EQ(eng::wavHeaderFits(rw), c.fits) << c.name;
    // The check has to leave the stream at its start whatever the answer, since a loader would
    // read on from there.
    EXPECT_EQ(SDL_RWtell(rw), 0) << c.name;
    SDL_RWclose(rw);
  }
}

TEST_F(SdlAudioTest, AnEffectOrTrackOfADamagedWavHeaderIsSilentAndReportedOnce) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = std::make_unique<eng::SdlAudio>();
  eng::SdlAudio* sdl = backend.get();
  eng::setAudio(std::move(backend));
  std::ofstream(fs::path(eng::resources::root()) / "sound/Huge.wav", std::ios::binary)
      << wavBytes(22050, 2331956112u, 83);
  eng::debuglog::clear();
  // The file holds 127 bytes while its data chunk claims 2331956112, so the load is refused; the
  // second call must not log it again.
  sdl->playEffect("sound/Huge.wav");
  sdl->playEffect("sound/Huge.wav");
  // A sound file in between must add no line to the count.
  sdl->playEffect("sound/Beep.wav");
  // A track of no channels stopped the game with a division by zero in the mixer.
  std::ofstream(fs::path(eng::resources::root()) / "music/Silent.mp3", std::ios::binary)
      << wavBytes(22050, 800, 800, 0);
  // The contents are a WAV despite the name, so the header check has to go by the bytes and not by
  // the extension.
  sdl->playBackgroundMusic("music/Silent.mp3", true);
  sdl->playBackgroundMusic("music/Silent.mp3", true);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  int effects = 0, tracks = 0;
  for (const auto& l : eng::debuglog::take()) {
    const bool header = l.find("(its header claims more than the file holds") != std::string::npos;
    // Adds 1 only when the line gives both the header as the reason and the file's name; a line
    // with another reason leaves the count at 0 and fails the test.
    if (l.find("sound unreadable") != std::string::npos) effects += header && l.find("Huge.wav") != std::string::npos;
    if (l.find("music unreadable") != std::string::npos) tracks += header && l.find("Silent.mp3") != std::string::npos;
  }
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(tracks, 1);
}

TEST_F(SdlAudioTest, NoUsableDriverCarriesOnSilently) {
  // SDL has no driver of this name, so opening the device fails.
  setenv("SDL_AUDIODRIVER", "none", 1);
  eng::debuglog::clear();
  auto backend = std::make_unique<eng::SdlAudio>();
  EXPECT_FALSE(backend->hasDevice());
  auto lines = eng::debuglog::take();
  // An ASSERT, because the next line reads lines[0] and must not run on an empty list.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("playing silently"), std::string::npos) << lines[0];
  eng::SdlAudio* sdl = backend.get();
  eng::setAudio(std::move(backend));
  playThrough(*sdl);
  // The game's view of the audio is the same as with a device.
  EXPECT_EQ(sdl->musicFile(), "music/Tune.wav");
  // The service keeps its state without a device: playThrough ends with a stop, and the last
  // effects volume it set was 0.
  EXPECT_FALSE(sdl->isBackgroundMusicPlaying());
  EXPECT_EQ(sdl->getEffectsVolume(), 0.0f);
  // A second service after the first is gone opens (or fails) the same way.
  eng::setAudio(nullptr);
  // Set before the next object is made, which reads the driver when it opens.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // This one lives on the stack and is never given to setAudio, so it closes at the end of the
  // test, before TearDown.
  eng::SdlAudio again;
  EXPECT_TRUE(again.hasDevice());
}

}  // namespace
