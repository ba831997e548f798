// The audio service's logic, on the recording backend.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/log.h"
#include "engine/audio/null/audio_null.h"
#include "engine/resources.h"
#include "engine/runner.h"
#include "tests/engine/engine_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the audio service over NullAudio, which records each backend call as a line of text, so a
// test can compare what the game asked for with what reached the backend. The base SetUp has to
// run first: it makes the content root that the four files are written into.
class AudioTest : public testutil::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char* f : {"music/Music1.mp3", "music/Music2.mp3", "sound/HitCorrect.WAV", "sound/HitWrong.wav"}) {
      auto p = fs::path(eng::resources::root()) / f;
      fs::create_directories(p.parent_path());
      // The files only have to exist, since the recording backend is content with text in place of
      // sound.
      std::ofstream(p) << "not really sound";
    }
    auto rec = std::make_unique<eng::NullAudio>();
    // setAudio takes the ownership, so this bare pointer is good only until TearDown sets the
    // audio to null.
    audio_ = rec.get();
    eng::setAudio(std::move(rec));
    eng::addAudioDumpSections();
  }
  void TearDown() override {
    eng::setAudio(nullptr);
    EngineTest::TearDown();
  }
  std::string path(const std::string& name) const { return eng::resources::root() + "/" + name; }
  eng::NullAudio* audio_ = nullptr;
};

// The volume set during the pause reaches the backend at once, between pauseMusic and resumeMusic.
// The second track starts with no further musicVolume line, yet the service still answers 0: the
// volume belongs to the service and not to the track.
TEST_F(AudioTest, MusicVolumeIsKeptWhilePausedAndAcrossTracks) {
  auto& a = eng::audio();
  a.playBackgroundMusic("music/Music1.mp3", true);
  a.pauseBackgroundMusic();  // the title scene starts the track and pauses it at once
  a.setBackgroundMusicVolume(0.0f);
  EXPECT_FALSE(a.isBackgroundMusicPlaying());
  a.resumeBackgroundMusic();
  EXPECT_TRUE(a.isBackgroundMusicPlaying());
  EXPECT_EQ(a.getBackgroundMusicVolume(), 0.0f);
  a.playBackgroundMusic("music/Music2.mp3", true);
  EXPECT_EQ(a.getBackgroundMusicVolume(), 0.0f);
  EXPECT_EQ(audio_->calls(),
            (std::vector<std::string>{"startMusic " + path("music/Music1.mp3") + " loop", "pauseMusic", "musicVolume 0",
                                      "resumeMusic", "startMusic " + path("music/Music2.mp3") + " loop"}));
  auto music = eng::dumpMusic();
  EXPECT_EQ(music.dump(),
            R"({"file":"music/Music2.mp3","playing":true,"paused":false,"suspended":false,"volume":0.0})");
}

TEST_F(AudioTest, PauseResumeAndStopOnlyActOnAStartedTrack) {
  auto& a = eng::audio();
  a.pauseBackgroundMusic();
  a.resumeBackgroundMusic();
  a.stopBackgroundMusic();
  // With no track started, none of the three calls may reach the backend.
  EXPECT_TRUE(audio_->calls().empty());
  EXPECT_FALSE(a.isBackgroundMusicPlaying());

  a.playBackgroundMusic("music/Music1.mp3", false);
  a.resumeBackgroundMusic();  // not paused: nothing
  a.pauseBackgroundMusic();
  a.pauseBackgroundMusic();  // already paused: nothing
  a.stopBackgroundMusic();
  a.resumeBackgroundMusic();  // stopped: stays silent
  EXPECT_FALSE(a.isBackgroundMusicPlaying());
  EXPECT_FALSE(a.isBackgroundMusicPaused());
  // Of the five calls after the start only the first pause and the stop are passed on, which makes
  // three lines with the start itself.
  EXPECT_EQ(audio_->calls(),
            (std::vector<std::string>{"startMusic " + path("music/Music1.mp3") + " once", "pauseMusic", "stopMusic"}));
}

// While the application waits in the background nothing sounds, and on return
// everything is as the game left it, also the music the game paused itself.
TEST_F(AudioTest, ASuspendSilencesEverythingAndTheResumeGivesBackWhatTheGameHad) {
  auto& a = eng::audio();
  const std::string m2 = "startMusic " + path("music/Music2.mp3") + " loop";
  struct Case {
    const char* what;
    // before runs ahead of the suspend and its backend calls are thrown away; during runs between
    // suspend and resume. calls lists what the backend hears from the suspend to the end of the
    // resume, and playing is the state after it.
    std::function<void()> before, during;
    std::vector<std::string> calls;
    bool playing;
  };
  const Case cases[] = {
      {"playing music pauses and goes on",
       [&] { a.playBackgroundMusic("music/Music1.mp3"); },
       [] {},
       {"pauseMusic", "pauseEffects", "resumeMusic", "resumeEffects"},
       true},
      {"music the game paused stays paused",
       [&] {
         a.playBackgroundMusic("music/Music1.mp3");
         a.pauseBackgroundMusic();
       },
       [] {},
       {"pauseEffects", "resumeEffects"},
       false},
      {"the game's pause and resume while suspended make no sound",
       [&] { a.playBackgroundMusic("music/Music1.mp3"); },
       [&] {
         // These change only what the service remembers. The last one leaves the music paused, so
         // the resume brings back the effects but sends no resumeMusic.
         a.pauseBackgroundMusic();
         a.resumeBackgroundMusic();
         a.pauseBackgroundMusic();
       },
       {"pauseMusic", "pauseEffects", "resumeEffects"},
       false},
      {"music started while suspended waits for the resume",
       [] {},
       [&] { a.playBackgroundMusic("music/Music2.mp3"); },
       {"pauseEffects", m2, "pauseMusic", "resumeMusic", "resumeEffects"},
       true},
      {"an effect while suspended is not heard, but listed",
       [] {},
       [&] { a.playEffect("sound/HitWrong.wav"); },
       {"pauseEffects", "resumeEffects"},
       false},
  };
  // All cases share one service. In the one that starts Music2 while suspended, the backend gets
  // the start followed at once by a pause, so the track is loaded but silent until the resume.
  for (const Case& c : cases) {
    // Takes away the track of the case before, so that a case without music really begins with
    // none.
    a.stopBackgroundMusic();
    c.before();
    // Cleared after before has run, so the comparison begins with the suspend.
    audio_->clearCalls();
    a.setSuspended(true);
    a.setSuspended(true);  // once is enough
    c.during();
    EXPECT_EQ(eng::dumpMusic()["suspended"], true) << c.what;
    a.setSuspended(false);
    // As with the second suspend, a repeated resume must add no calls.
    a.setSuspended(false);
    std::vector<std::string> calls = audio_->calls();
    std::erase_if(calls, [](const std::string& s) { return s == "stopMusic"; });
    EXPECT_EQ(calls, c.calls) << c.what;
    EXPECT_EQ(a.isBackgroundMusicPlaying(), c.playing) << c.what;
  }
  // The effect of the last case never reached the backend, but the game did ask for it, so it is
  // still in the list.
  EXPECT_EQ(a.takeEffects(), (std::vector<std::string>{"sound/HitWrong.wav"}));
}

// A dump reports the effects played since the dump before it and empties the list. Within one dump
// the order and the repeats are kept: HitCorrect is played twice and appears twice.
TEST_F(AudioTest, EffectsAreListedOncePerDump) {
  auto& a = eng::audio();
  a.setEffectsVolume(0.0f);  // muted effects are still asked for
  a.playEffect("sound/HitCorrect.WAV");
  a.playEffect("sound/HitWrong.wav");
  a.playEffect("sound/HitCorrect.WAV");
  // The runner's dump has the sounds and effectsVolume entries because SetUp registered the audio
  // sections.
  auto first = eng::Runner::get().dump();
  EXPECT_EQ(first["sounds"].dump(), R"(["sound/HitCorrect.WAV","sound/HitWrong.wav","sound/HitCorrect.WAV"])");
  EXPECT_EQ(first["effectsVolume"].get<double>(), 0.0);
  auto second = eng::Runner::get().dump();
  EXPECT_EQ(second["sounds"].dump(), "[]");
  a.playEffect("sound/HitWrong.wav");
  EXPECT_EQ(eng::Runner::get().dump()["sounds"].dump(), R"(["sound/HitWrong.wav"])");
}

TEST_F(AudioTest, MissingOrRefusedFilesAreSilentWithOneLogLineEach) {
  fs::path outside = fs::path(eng::resources::root()).parent_path() / "outside.wav";
  // The file really exists one level above the root, so its refusal is due to the place and not to
  // a missing file.
  std::ofstream(outside) << "x";
  auto& a = eng::audio();
  eng::debuglog::clear();
  for (int i = 0; i < 3; ++i) {
    a.playEffect("sound/Nothing.wav");
    a.playEffect("../outside.wav");
    // The same file by its absolute path, which must be refused like the relative one.
    a.playEffect(outside.string());
  }
  a.playBackgroundMusic("music/Missing.mp3", true);
  // The game still sees a track that plays (silently) and the effects it asked for.
  EXPECT_TRUE(a.isBackgroundMusicPlaying());
  EXPECT_EQ(a.musicFile(), "music/Missing.mp3");
  // Three rounds of three effects, counted although none can be heard.
  EXPECT_EQ(a.takeEffects().size(), 9u);
  // A dash stands where the path would be: the backend is still told of the call, but gets no file
  // name to open.
  for (const auto& c : audio_->calls()) EXPECT_TRUE(c == "effect -" || c == "startMusic - loop") << c;
  auto lines = eng::debuglog::take();
  // Ten requests leave four lines, one for each different name, in the order in which the names
  // first came up.
  EXPECT_EQ(lines, (std::vector<std::string>{"sound missing: sound/Nothing.wav",
                                             "sound name refused (leaves the content root): ../outside.wav",
                                             "sound name refused (leaves the content root): " + outside.string(),
                                             "sound missing: music/Missing.mp3"}));
}

// A track without a file is started as a dash and stays the current one. Each contentArrived looks
// for its file again, and the first that finds it starts the track with the real path.
TEST_F(AudioTest, ATrackMissingWhenStartedStartsOnceItsFileComesIn) {
  auto& a = eng::audio();
  a.playBackgroundMusic("music/Late.mp3", true);
  a.pauseBackgroundMusic();  // the title starts its track paused
  a.contentArrived();        // something else came in: still missing
  std::ofstream(path("music/Late.mp3")) << "now here";
  a.contentArrived();
  a.contentArrived();  // started already: nothing more
  a.resumeBackgroundMusic();
  // The second pauseMusic follows the late start because the game had paused the track before its
  // file came; without it the music would sound before the game resumes it.
  EXPECT_EQ(audio_->calls(),
            (std::vector<std::string>{"startMusic - loop", "pauseMusic",
                                      "startMusic " + path("music/Late.mp3") + " loop", "pauseMusic", "resumeMusic"}));
  // A track that was there, or one stopped since, is left alone.
  audio_->clearCalls();
  a.playBackgroundMusic("music/Music1.mp3", false);
  // Music1 had its file from the start, so it must not begin again.
  a.contentArrived();
  a.playBackgroundMusic("music/Later.mp3", true);
  // Stopped before the file is written, so the arrival below has no track left to start.
  a.stopBackgroundMusic();
  std::ofstream(path("music/Later.mp3")) << "now here";
  a.contentArrived();
  EXPECT_EQ(audio_->calls(), (std::vector<std::string>{"startMusic " + path("music/Music1.mp3") + " once",
                                                       "startMusic - loop", "stopMusic"}));
}

// Both volumes go through the same cases, and the getters must give back the value after clamping,
// not the one passed in.
TEST_F(AudioTest, VolumesAreClampedToZeroToOne) {
  struct Case {
    float in, out;
  };
  // NAN needs its own case: every ordered comparison with it is false, so a clamp made of
  // comparisons can let it through. Here it has to become 0.
  const Case cases[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {NAN, 0.0f}};
  auto& a = eng::audio();
  for (const auto& c : cases) {
    a.setBackgroundMusicVolume(c.in);
    a.setEffectsVolume(c.in);
    EXPECT_EQ(a.getBackgroundMusicVolume(), c.out) << c.in;
    EXPECT_EQ(a.getEffectsVolume(), c.out) << c.in;
  }
}

}  // namespace
