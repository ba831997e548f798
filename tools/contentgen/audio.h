// Sound effects and music of the default pack, synthesised in code.
#pragma once
#include <string>
#include <vector>

namespace contentgen {

// The named effects, each a short 16-bit mono WAV at 22050 Hz, each at the
// loudness of its family (taps, hits, breaks, jingles).
std::vector<std::string> effectNames();
// Writes dir/<name> for every effect name (for example "sound/HitWood.wav").
bool writeEffects(const std::string& dir, std::string& error);

// The three music tracks ("music/Music1.mp3" ...), each a seamless loop of over a minute,
// encoded as stereo MP3 at the bit rate given (128 kbit/s in the desktop's pack).
std::vector<std::string> musicNames();
bool writeMusic(const std::string& dir, std::string& error, int kbps = 128);

// Integrated loudness (EBU R128) of an effect in LUFS, measured between 0.4 s
// of silence so that a short effect fills a measuring block.
double effectLoudness(const std::vector<float>& samples, int rate);

// Raw synthesis, exposed for tests.
std::vector<float> synthEffect(const std::string& name, int rate);
std::vector<float> synthTrack(int track, int rate, int channels);

}  // namespace contentgen
