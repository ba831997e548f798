// The SDL_mixer audio backend of the window. Without an audio device (a
// headless machine, SDL_AUDIODRIVER=dummy or a driver that does not exist) it
// logs one line and carries on silently; the game cannot tell the difference.
#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/audio/audio.h"

struct _Mix_Music;
struct Mix_Chunk;
struct SDL_RWops;

namespace eng {

// Whether a WAV file's chunks (after a RIFF header or without one) fit in the
// file and its format is one a device plays (1 ... 8 channels, 1,000 ...
// 384,000 Hz, frames and samples of some size); true for files of other kinds.
// The mixer allocates what a chunk claims, converts to the device's rate and
// divides by the channels, so a damaged header of a few bytes could otherwise
// ask for gigabytes or stop the game. Leaves rw where it was.
bool wavHeaderFits(SDL_RWops* rw);

class SdlAudio : public Audio {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  // Whether a device was opened; false means every call is silent.
  bool hasDevice() const { return open_; }

 protected:
  void startMusic(const std::string& path, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic() override;
  void applyMusicVolume(float volume) override;
  void startEffect(const std::string& path) override;
  void applyEffectsVolume(float volume) override;
  void pauseEffects() override;
  void resumeEffects() override;

 private:
  void freeMusic();
  bool subsystem_ = false;
  bool open_ = false;
  _Mix_Music* music_ = nullptr;
  std::map<std::string, Mix_Chunk*> chunks_;  // nullptr: unreadable, logged once
  std::set<std::string> badMusic_;
};

}  // namespace eng
