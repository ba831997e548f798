// Background music and sound effects.
//
// One service with two backends: the recording one of null/ (headless runs and
// tests) and the sound device's of sdl/; the program installs the one it wants
// (setAudio). The logic lives here so both behave the
// same: files are content names resolved through eng::resources, a missing file
// is silence and one log line (per name), volumes are clamped to 0 … 1, and the
// music volume is kept while the music is paused or stopped. A backend only turns
// the calls into sound.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Audio {
 public:
  virtual ~Audio() = default;

  // Starts the track from its beginning (replacing any other); loop repeats it for ever.
  void playBackgroundMusic(const std::string& file, bool loop = true);
  // Pause and resume act only on a started track; resume of a track that is not paused does nothing.
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void stopBackgroundMusic();
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return musicVolume_; }
  // Started, not paused and not stopped (a silent missing track counts as playing).
  bool isBackgroundMusicPlaying() const { return musicStarted_ && !musicPaused_; }

  // Plays the effect once, at the effects volume.
  void playEffect(const std::string& file);
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return effectsVolume_; }

  // The whole sound waits (the application is in the background or the window has
  // lost the focus): the music and the effects playing are paused and come back on
  // resume exactly as they were; what the game asks for meanwhile is kept (music
  // started while suspended starts paused, effects are not heard). The game's own
  // pause of the music is a different thing: a suspend and resume leave it as it is.
  void setSuspended(bool suspended);
  bool isSuspended() const { return suspended_; }

  // What the game asked for, whichever backend plays it (for the dump and tests).
  const std::string& musicFile() const { return musicFile_; }
  bool isBackgroundMusicPaused() const { return musicStarted_ && musicPaused_; }
  bool isBackgroundMusicLooping() const { return musicLoop_; }
  // Effects played since the last call.
  std::vector<std::string> takeEffects();

  // Content came in after the start (the browser's parts): a track that was
  // missing when it was started starts now from its beginning, paused if it is
  // paused. Effects need nothing: each is looked for when it plays.
  void contentArrived();

 protected:
  // Backend hooks. path is the file's full path; an empty path means the file is
  // missing, so the backend stays silent (it must still stop what played before).
  virtual void startMusic(const std::string& path, bool loop) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void stopMusic() = 0;
  virtual void applyMusicVolume(float volume) = 0;
  virtual void startEffect(const std::string& path) = 0;
  virtual void applyEffectsVolume(float volume) = 0;
  // Every effect playing stops where it is, and goes on.
  virtual void pauseEffects() {}
  virtual void resumeEffects() {}

 private:
  std::string resolve(const std::string& file);

  std::string musicFile_;
  bool musicLoop_ = false;
  bool musicStarted_ = false;
  bool musicPaused_ = false;
  bool musicMissing_ = false;  // started while its file was not there
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  bool suspended_ = false;
  std::vector<std::string> effects_;
  std::set<std::string> missingLogged_;
};

// The audio service of this run. Until a backend is set it plays nothing (and records nothing).
Audio& audio();
void setAudio(std::unique_ptr<Audio> backend);

// The dump sections "sounds", "music" and "effectsVolume" of the current service.
nlohmann::ordered_json dumpSounds();
nlohmann::ordered_json dumpMusic();
// Registers the three sections with the runner.
void addAudioDumpSections();

}  // namespace eng
