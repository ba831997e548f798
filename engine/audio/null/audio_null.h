// The recording audio backend: plays nothing and keeps every call it was given,
// in order, as text ("startMusic /content/music/Music1.mp3 loop", "pauseMusic").
#pragma once
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace eng {

class NullAudio : public Audio {
 public:
  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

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
  void record(std::string call);
  std::vector<std::string> calls_;
};

}  // namespace eng
