/*
 * Formats each backend call as one line of text and hands it to record(), which appends it and
 * keeps the list bounded.
 */
#include "engine/audio/null/audio_null.h"

#include <cstdio>

namespace eng {
namespace {
std::string volumeText(float v) {
  char buf[32];
  // Three significant digits at most, trailing zeros dropped: 0.5 gives "0.5", 0.12345 gives
  // "0.123".
  std::snprintf(buf, sizeof buf, "%.3g", static_cast<double>(v));
  return buf;
}
}  // namespace

void NullAudio::record(std::string call) {
  calls_.push_back(std::move(call));
  // The 10,001st entry drops the oldest 5,000 in one go, leaving 5,001, so positions in calls()
  // shift then.
  if (calls_.size() > 10000) calls_.erase(calls_.begin(), calls_.begin() + 5000);
}

void NullAudio::startMusic(const std::string& path, bool loop) {
  record("startMusic " + (path.empty() ? std::string("-") : path) + (loop ? " loop" : " once"));
}
void NullAudio::pauseMusic() {
  record("pauseMusic");
}
void NullAudio::resumeMusic() {
  record("resumeMusic");
}
void NullAudio::stopMusic() {
  record("stopMusic");
}
void NullAudio::applyMusicVolume(float v) {
  record("musicVolume " + volumeText(v));
}
void NullAudio::startEffect(const std::string& path) {
  record("effect " + (path.empty() ? std::string("-") : path));
}
void NullAudio::pauseEffects() {
  record("pauseEffects");
}
void NullAudio::resumeEffects() {
  record("resumeEffects");
}
void NullAudio::applyEffectsVolume(float v) {
  record("effectsVolume " + volumeText(v));
}

}  // namespace eng
