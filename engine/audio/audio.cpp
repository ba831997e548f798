/*
 * Records what the game asked for and turns it into calls on the backend hooks. The game's own
 * pause and the suspension are separate flags, and music sounds only when both are clear. File
 * names go through resolve, which gives a full path or an empty one for silence. The dump
 * functions read the one service shared through audio().
 */
#include "engine/audio/audio.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/runner.h"

namespace eng {
namespace {

float clampVolume(float v) {
  // NaN fails both comparisons below and would pass through unclamped.
  if (std::isnan(v)) return 0.0f;
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

double round3(double v) {
  // Hides float noise in the dump: 0.7f widens to about 0.69999999 and comes out as 0.7.
  return std::round(v * 1000.0) / 1000.0;
}

// Until the program installs a backend: the service's logic with no sound at all.
class SilentAudio : public Audio {
 protected:
  void startMusic(const std::string&, bool) override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  void stopMusic() override {}
  void applyMusicVolume(float) override {}
  void startEffect(const std::string&) override {}
  void applyEffectsVolume(float) override {}
};

std::unique_ptr<Audio>& current() {
  // Never deleted, so destructors running at exit can still reach the service.
  static auto* a = new std::unique_ptr<Audio>();
  return *a;
}

}  // namespace

std::string Audio::resolve(const std::string& file) {
  if (!resources::isSafeName(file)) {
    // Refused names are logged by resources on every call; say it once here instead.
    if (missingLogged_.insert(file).second) log("sound name refused (leaves the content root): %s", file.c_str());
    return {};
  }
  if (resources::exists(file)) return resources::root() + "/" + file;
  if (missingLogged_.insert(file).second) log("sound missing: %s", file.c_str());
  return {};
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  musicFile_ = file;
  musicLoop_ = loop;
  musicStarted_ = true;
  musicPaused_ = false;
  const std::string path = resolve(file);
  // A refused name is not marked missing, so contentArrived never retries it.
  musicMissing_ = path.empty() && resources::isSafeName(file);
  startMusic(path, loop);
  // The track is started and paused at once, so leaving the suspension resumes it from its
  // beginning.
  if (suspended_) pauseMusic();
}

void Audio::contentArrived() {
  if (!musicStarted_ || !musicMissing_ || !resources::exists(musicFile_)) return;
  // Cleared so that later arrivals do not restart the track.
  musicMissing_ = false;
  startMusic(resolve(musicFile_), musicLoop_);
  if (musicPaused_ || suspended_) pauseMusic();
}

void Audio::pauseBackgroundMusic() {
  if (!musicStarted_ || musicPaused_) return;
  musicPaused_ = true;
  // While suspended the backend is already paused, so only the flag changes.
  if (!suspended_) pauseMusic();
}

void Audio::resumeBackgroundMusic() {
  if (!musicStarted_ || !musicPaused_) return;
  musicPaused_ = false;
  if (!suspended_) resumeMusic();
}

void Audio::setSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  // Music the game paused itself is left out both ways, so it stays paused after the suspension
  // ends.
  const bool sounding = musicStarted_ && !musicPaused_;
  if (suspended) {
    if (sounding) pauseMusic();
    pauseEffects();
  } else {
    if (sounding) resumeMusic();
    resumeEffects();
  }
}

void Audio::stopBackgroundMusic() {
  if (!musicStarted_) return;
  musicStarted_ = false;
  musicPaused_ = false;
  musicMissing_ = false;
  stopMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
  musicVolume_ = clampVolume(volume);
  applyMusicVolume(musicVolume_);
}

void Audio::playEffect(const std::string& file) {
  // Recorded before the file is looked up, so missing and suspended effects are listed too. The
  // 10,001st entry drops the oldest 5,000, leaving 5,001.
  effects_.push_back(file);
  // Bounded: a run that never dumps must not grow without end.
  if (effects_.size() > 10000) effects_.erase(effects_.begin(), effects_.begin() + 5000);
  const std::string path = resolve(file);
  if (!suspended_) startEffect(path);
}

void Audio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume);
  applyEffectsVolume(effectsVolume_);
}

std::vector<std::string> Audio::takeEffects() {
  std::vector<std::string> out;
  out.swap(effects_);
  return out;
}

Audio& audio() {
  auto& a = current();
  // Also covers setAudio with a null backend: the next call makes a silent one.
  if (!a) a = std::make_unique<SilentAudio>();
  return *a;
}

// The old service is destroyed with its track, volumes and flags; nothing carries over, and
// references from audio() become invalid.
void setAudio(std::unique_ptr<Audio> backend) {
  current() = std::move(backend);
}

nlohmann::ordered_json dumpSounds() {
  nlohmann::ordered_json j = nlohmann::ordered_json::array();
  // Taking the effects empties the list, so each dump shows only those since the previous one.
  for (auto& e : audio().takeEffects()) j.push_back(e);
  return j;
}

nlohmann::ordered_json dumpMusic() {
  Audio& a = audio();
  nlohmann::ordered_json j;
  j["file"] = a.musicFile();
  j["playing"] = a.isBackgroundMusicPlaying();
  j["paused"] = a.isBackgroundMusicPaused();
  j["suspended"] = a.isSuspended();
  j["volume"] = round3(a.getBackgroundMusicVolume());
  return j;
}

void addAudioDumpSections() {
  auto& r = Runner::get();
  r.addDumpSection("sounds", dumpSounds);
  r.addDumpSection("music", dumpMusic);
  r.addDumpSection("effectsVolume", [] { return nlohmann::ordered_json(round3(audio().getEffectsVolume())); });
}

}  // namespace eng
