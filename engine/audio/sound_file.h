// Whether a sound file is one the audio backend plays: its bytes judged by the
// backend's own decoder, with no sound heard (the content checker asks this of
// every sound of a pack). The one implementation lives beside the backend
// (sdl/audio_sdl.cpp), so whoever asks calls no sound library.
#pragma once
#include <string>

namespace eng::soundfile {

enum class Kind { Effect, Music };

// Starts the decoder on a silent device; false with why (no library, no device).
// Opens nest: the decoder stops at the close of the first open.
bool open(std::string& why);
void close();
// True when the bytes decode as that kind of sound, with some length; false with why.
bool decodes(Kind kind, const std::string& bytes, std::string& why);

}  // namespace eng::soundfile
