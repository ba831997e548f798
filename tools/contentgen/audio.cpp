#include "tools/contentgen/audio.h"

#include <ebur128.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>

namespace contentgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinLoopSeconds = 60;

struct Noise {
  uint32_t s = 0x12345678u;
  explicit Noise(uint32_t seed) : s(seed ? seed : 1) {}
  double next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s / 4294967295.0) * 2 - 1;
  }
};

// One voice: a waveform whose frequency slides from f0 to f1 over the note,
// shaped by an attack/decay envelope.
enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Buffer {
  int rate;
  std::vector<float> s;
  Buffer(int r, double seconds) : rate(r), s(size_t(seconds * r), 0.f) {}
  void add(double start, double len, Wave w, double f0, double f1, double gain, double attack, double decay,
           uint32_t seed = 7) {
    Noise n(seed);
    double phase = 0, lp = 0;
    size_t a = size_t(start * rate), count = size_t(len * rate);
    for (size_t i = 0; i < count && a + i < s.size(); ++i) {
      double t = double(i) / rate;
      double x = t / len;
      double f = f0 * std::pow(f1 / f0, x);
      phase += f / rate;
      phase -= std::floor(phase);
      double v = 0;
      switch (w) {
        case Wave::Sine: v = std::sin(2 * kPi * phase); break;
        case Wave::Square: v = phase < 0.5 ? 0.6 : -0.6; break;
        case Wave::Saw: v = 2 * phase - 1; break;
        case Wave::Triangle: v = 4 * std::abs(phase - 0.5) - 1; break;
        case Wave::Noise: {
          // Noise through a one-pole low-pass whose corner follows f.
          double k = std::min(1.0, 2 * kPi * f / rate);
          lp += k * (n.next() - lp);
          v = lp * 1.6;
          break;
        }
      }
      double env = t < attack ? t / attack : std::exp(-(t - attack) / std::max(decay, 1e-4));
      double tail = std::min(1.0, (len - t) * 200);  // no click at the end
      s[a + i] += float(v * env * gain * tail);
    }
  }
  void normalise(double peak) {
    float m = 1e-6f;
    for (float v : s) m = std::max(m, std::abs(v));
    for (float& v : s) v = float(v * peak / m);
  }
};

double note(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

using Maker = std::function<void(Buffer&)>;

// Each effect has its own character, so that a player can tell them apart.
const std::map<std::string, std::pair<double, Maker>>& effects() {
  static const std::map<std::string, std::pair<double, Maker>> table = {
      {"sound/HitCorrect.WAV",
       {0.35,
        [](Buffer& b) {  // bright two-note chime up a fifth
          b.add(0.00, 0.30, Wave::Sine, note(84), note(84), 0.8, 0.003, 0.08);
          b.add(0.07, 0.28, Wave::Sine, note(91), note(91), 0.8, 0.003, 0.10);
          b.add(0.07, 0.28, Wave::Sine, note(103), note(103), 0.15, 0.003, 0.05);
        }}},
      {"sound/HitWrong.wav",
       {0.40,
        [](Buffer& b) {  // low dissonant buzzer
          b.add(0.0, 0.38, Wave::Square, 110, 100, 0.6, 0.005, 0.3);
          b.add(0.0, 0.38, Wave::Square, 116.5, 106, 0.6, 0.005, 0.3);
        }}},
      {"sound/FailLayer.wav",
       {1.30,
        [](Buffer& b) {  // falling three notes, the last one sagging
          b.add(0.00, 0.35, Wave::Triangle, note(67), note(67), 0.7, 0.01, 0.3);
          b.add(0.35, 0.35, Wave::Triangle, note(64), note(64), 0.7, 0.01, 0.3);
          b.add(0.70, 0.60, Wave::Triangle, note(60), note(58), 0.8, 0.01, 0.5);
        }}},
      {"sound/ResultLayer.wav",
       {1.30,
        [](Buffer& b) {  // rising major fanfare
          const int n[] = {72, 76, 79, 84};
          for (int i = 0; i < 4; ++i) {
            b.add(0.12 * i, i == 3 ? 1.0 : 0.3, Wave::Square, note(n[i]), note(n[i]), 0.35, 0.005, i == 3 ? 0.5 : 0.2);
            b.add(0.12 * i, i == 3 ? 1.0 : 0.3, Wave::Sine, note(n[i] - 12), note(n[i] - 12), 0.4, 0.005, 0.3);
          }
        }}},
      {"sound/HitWood.wav",
       {0.22,
        [](Buffer& b) {  // dry wooden knock, with body enough to be heard as well as the other hits
          b.add(0.0, 0.21, Wave::Sine, 420, 300, 0.9, 0.001, 0.065);
          b.add(0.0, 0.05, Wave::Noise, 3000, 1500, 0.5, 0.001, 0.01, 11);
        }}},
      {"sound/HitRock.wav",
       {0.22,
        [](Buffer& b) {  // heavy dull thud
          b.add(0.0, 0.2, Wave::Sine, 140, 80, 1.0, 0.001, 0.06);
          b.add(0.0, 0.12, Wave::Noise, 1200, 500, 0.7, 0.001, 0.03, 12);
        }}},
      {"sound/RockBroken.WAV",
       {0.60,
        [](Buffer& b) {  // crumble: a patter of gritty bursts over a falling rumble
          for (int i = 0; i < 7; ++i)
            b.add(0.07 * i, 0.14, Wave::Noise, 1800 - 150 * i, 600, 0.9 - 0.09 * i, 0.001, 0.06, 20 + i);
          b.add(0.0, 0.45, Wave::Sine, 110, 60, 0.5, 0.001, 0.2);
        }}},
      {"sound/HitIron.wav",
       {0.50,
        [](Buffer& b) {  // metallic ping with clashing partials
          b.add(0.0, 0.48, Wave::Sine, 1250, 1250, 0.6, 0.001, 0.15);
          b.add(0.0, 0.48, Wave::Sine, 1250 * 2.76, 1250 * 2.76, 0.3, 0.001, 0.08);
          b.add(0.0, 0.48, Wave::Sine, 1250 * 5.4, 1250 * 5.4, 0.15, 0.001, 0.05);
        }}},
      {"sound/IronBroken.wav",
       {0.80,
        [](Buffer& b) {  // clatter of metal pieces
          b.add(0.0, 0.6, Wave::Noise, 6000, 2000, 0.6, 0.001, 0.15, 31);
          for (int i = 0; i < 4; ++i) b.add(0.09 * i, 0.4, Wave::Sine, 900 + 370 * i, 900 + 370 * i, 0.4, 0.001, 0.08);
        }}},
      {"sound/HitSmoke.wav",
       {0.25,
        [](Buffer& b) {  // soft rising whoosh
          b.add(0.0, 0.24, Wave::Noise, 400, 2500, 0.9, 0.08, 0.06, 41);
        }}},
      {"sound/SmokeBroken.wav",
       {0.55,
        [](Buffer& b) {  // puff that fades away downwards
          b.add(0.0, 0.5, Wave::Noise, 3000, 200, 1.0, 0.005, 0.18, 42);
          b.add(0.0, 0.3, Wave::Sine, 300, 120, 0.4, 0.005, 0.1);
        }}},
      {"sound/HitGreenEnemy.WAV",
       {0.24,
        [](Buffer& b) {  // squelch: a buzzy wobble
          b.add(0.0, 0.22, Wave::Saw, 260, 180, 0.6, 0.003, 0.1);
          b.add(0.0, 0.22, Wave::Saw, 390, 150, 0.4, 0.003, 0.08);
        }}},
      {"sound/GreenEnemyBroken.WAV",
       {0.60,
        [](Buffer& b) {  // string of bubbly pops going up
          for (int i = 0; i < 5; ++i) b.add(0.1 * i, 0.12, Wave::Sine, 300 + 120 * i, 900 + 200 * i, 0.8, 0.002, 0.04);
        }}},
      {"sound/HitYellowEnemy.wav",
       {0.30,
        [](Buffer& b) {  // electric zap
          for (int i = 0; i < 6; ++i)
            b.add(0.045 * i, 0.06, Wave::Square, (i % 2 ? 1800 : 700), (i % 2 ? 500 : 2400), 0.5, 0.001, 0.03);
          b.add(0.0, 0.28, Wave::Noise, 8000, 4000, 0.25, 0.001, 0.1, 51);
        }}},
      {"sound/HitDoor.WAV",
       {0.32,
        [](Buffer& b) {  // two knocks on a door
          b.add(0.00, 0.12, Wave::Sine, 180, 130, 1.0, 0.001, 0.04);
          b.add(0.00, 0.05, Wave::Noise, 1500, 700, 0.4, 0.001, 0.015, 61);
          b.add(0.16, 0.12, Wave::Sine, 170, 120, 0.9, 0.001, 0.04);
          b.add(0.16, 0.05, Wave::Noise, 1400, 700, 0.35, 0.001, 0.015, 62);
        }}},
      {"sound/HitMovingEnemy.wav",
       {0.22,
        [](Buffer& b) {  // punch: a quick downward chirp with a smack
          b.add(0.0, 0.21, Wave::Sine, 500, 150, 1.0, 0.001, 0.085);
          b.add(0.0, 0.04, Wave::Noise, 5000, 3000, 0.6, 0.001, 0.01, 71);
        }}},
      {"sound/HitMovingEnemy.WAV",
       {0.75,
        [](Buffer& b) {  // knocked out: long falling slide whistle
          b.add(0.0, 0.7, Wave::Triangle, 1200, 180, 0.9, 0.01, 0.5);
          b.add(0.0, 0.7, Wave::Sine, 1210, 182, 0.3, 0.01, 0.5);
        }}},
  };
  return table;
}

// Effects a player hears side by side are equally loud (EBU R128, measured
// with libebur128): the two object taps; the hits on obstacles, tapped over
// and over; the breaks, a little louder than the hits they end; the two
// jingles, the same as each other. An effect not named here is a tap.
struct Family {
  double lufs;
  std::vector<const char*> names;
};
const std::vector<Family>& families() {
  static const std::vector<Family> f = {
      {-15.0, {"sound/HitCorrect.WAV", "sound/HitWrong.wav"}},
      {-19.0,
       {"sound/HitWood.wav", "sound/HitRock.wav", "sound/HitIron.wav", "sound/HitSmoke.wav", "sound/HitGreenEnemy.WAV",
        "sound/HitYellowEnemy.wav", "sound/HitDoor.WAV", "sound/HitMovingEnemy.wav"}},
      {-17.0,
       {"sound/RockBroken.WAV", "sound/IronBroken.wav", "sound/SmokeBroken.wav", "sound/GreenEnemyBroken.WAV",
        "sound/HitMovingEnemy.WAV"}},
      {-15.0, {"sound/FailLayer.wav", "sound/ResultLayer.wav"}},
  };
  return f;
}
// No sample above -1 dBFS.
constexpr double kCeiling = 0.891;

void put16(std::string& out, int v) {
  out += char(v & 0xff);
  out += char((v >> 8) & 0xff);
}
void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff);
}

std::string wavBytes(const std::vector<float>& s, int rate) {
  std::string out = "RIFF";
  put32(out, uint32_t(36 + 2 * s.size()));
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, uint32_t(rate));
  put32(out, uint32_t(rate * 2));
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, uint32_t(2 * s.size()));
  for (float v : s) put16(out, int(std::lround(std::clamp(v, -1.f, 1.f) * 32767)));
  return out;
}

bool writeBytes(const std::string& path, const std::string& bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

// A tune: chord progression, bass, arpeggio and a melody, in a style per track.
struct Style {
  double bpm;
  int root;
  int prog[8];
  bool minor;
  Wave lead;
  uint32_t seed;
};
const Style kStyles[3] = {
    {112, 57, {0, 5, 3, 4, 0, 5, 3, 4}, true, Wave::Square, 101},     // sneaky minor walk for the map
    {132, 60, {0, 4, 5, 3, 0, 4, 3, 4}, false, Wave::Triangle, 202},  // bright and busy
    {100, 62, {0, 3, 4, 0, 5, 3, 4, 4}, true, Wave::Saw, 303},        // mysterious and slower
};

}  // namespace

std::vector<std::string> effectNames() {
  std::vector<std::string> names;
  for (const auto& [name, e] : effects()) names.push_back(name);
  return names;
}

double effectLoudness(const std::vector<float>& s, int rate) {
  ebur128_state* st = ebur128_init(1, unsigned(rate), EBUR128_MODE_I);
  if (!st) return -HUGE_VAL;
  // Between 0.4 s of silence, so that an effect shorter than the 0.4 s
  // blocks of the measurement is measured whole; silent blocks are gated out.
  std::vector<float> padded(s.size() + size_t(0.8 * rate), 0.f);
  std::copy(s.begin(), s.end(), padded.begin() + std::ptrdiff_t(0.4 * rate));
  ebur128_add_frames_float(st, padded.data(), padded.size());
  double lufs = -HUGE_VAL;
  if (ebur128_loudness_global(st, &lufs) != EBUR128_SUCCESS) lufs = -HUGE_VAL;
  ebur128_destroy(&st);
  return lufs;
}

double effectTarget(const std::string& name) {
  for (const auto& f : families())
    for (const char* n : f.names)
      if (name == n) return f.lufs;
  return families().front().lufs;
}

std::vector<float> synthEffect(const std::string& name, int rate) {
  auto it = effects().find(name);
  if (it == effects().end()) return {};
  Buffer b(rate, it->second.first);
  it->second.second(b);
  b.normalise(0.5);
  // A note still sounding at the end of the buffer would stop with a click:
  // every effect ends with a short fade.
  const size_t fade = std::min(b.s.size() / 4, size_t(0.02 * rate));
  for (size_t i = 0; i < fade; ++i) b.s[b.s.size() - 1 - i] *= float(i) / float(fade);
  // To the family's loudness. A peak that would pass the ceiling is rounded
  // off instead (the knee starts 2 dB under the ceiling), and the gain measured
  // again, since rounding off takes a little loudness away.
  const std::vector<float> dry = b.s;
  double gain = 1;
  for (int pass = 0; pass < 6; ++pass) {
    const double lufs = effectLoudness(b.s, rate);
    if (!std::isfinite(lufs)) break;
    const double miss = effectTarget(name) - lufs;
    if (pass > 0 && std::fabs(miss) < 0.05) break;
    gain *= std::pow(10.0, miss / 20);
    const double knee = 0.8 * kCeiling;
    for (size_t i = 0; i < dry.size(); ++i) {
      const double v = dry[i] * gain, a = std::fabs(v);
      const double shaped = a <= knee ? a : knee + (kCeiling - knee) * std::tanh((a - knee) / (kCeiling - knee));
      b.s[i] = float(std::copysign(shaped, v));
    }
  }
  return b.s;
}

bool writeEffects(const std::string& dir, std::string& error) {
  for (const auto& name : effectNames())
    if (!writeBytes(dir + "/" + name, wavBytes(synthEffect(name, 22050), 22050), error)) return false;
  return true;
}

std::vector<std::string> musicNames() {
  return {"music/Music1.mp3", "music/Music2.mp3", "music/Music3.mp3"};
}

std::vector<float> synthTrack(int track, int rate, int channels) {
  const Style& st = kStyles[track % 3];
  const double beat = 60.0 / st.bpm;
  // Whole eight-bar phrases, at least a minute of them, so that a stage hears
  // the loop about once.
  const int bars = 8 * int(std::ceil(kMinLoopSeconds / (8 * 4 * beat)));
  const size_t loop = size_t(bars * 4 * beat * rate);
  // Two seconds more for the notes that ring past the loop point; they are
  // folded back onto the start, so the loop joins without a break.
  Buffer l(rate, bars * 4 * beat + 2), r(rate, bars * 4 * beat + 2);
  const int major[7] = {0, 2, 4, 5, 7, 9, 11}, minor[7] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = st.minor ? minor : major;
  auto deg = [&](int d) { return st.root + scale[((d % 7) + 7) % 7] + 12 * ((d >= 0 ? d : d - 6) / 7); };
  Noise rnd(st.seed);
  int melody = 7;
  for (int bar = 0; bar < bars; ++bar) {
    int c = st.prog[bar % 8];
    double t0 = bar * 4 * beat;
    // Bass on beats 1 and 3, a fifth on 2 and 4.
    for (int q = 0; q < 4; ++q) {
      int m = deg(c) - 24 + (q % 2 ? 7 : 0);
      l.add(t0 + q * beat, beat * 0.9, Wave::Triangle, note(m), note(m), 0.5, 0.005, beat * 0.6);
      r.add(t0 + q * beat, beat * 0.9, Wave::Triangle, note(m), note(m), 0.5, 0.005, beat * 0.6);
    }
    // Chord arpeggio in eighths, left and right slightly apart.
    for (int e = 0; e < 8; ++e) {
      int m = deg(c + 2 * (e % 3)) - 12 + ((e % 3) == 2 && e > 4 ? 12 : 0);
      Buffer& side = (e % 2) ? r : l;
      side.add(t0 + e * beat / 2, beat / 2, Wave::Sine, note(m), note(m), 0.22, 0.005, beat * 0.3);
    }
    // Soft hat on the off-beats.
    for (int e = 1; e < 8; e += 2) {
      l.add(t0 + e * beat / 2, 0.05, Wave::Noise, 9000, 7000, 0.08, 0.001, 0.015, st.seed + uint32_t(e));
      r.add(t0 + e * beat / 2, 0.05, Wave::Noise, 9000, 7000, 0.08, 0.001, 0.015, st.seed + uint32_t(e));
    }
    // Melody: a random walk on the scale that leans on the chord tones.
    for (int q = 0; q < 8; ++q) {
      if (rnd.next() < -0.55 && q % 2) continue;  // a rest now and then
      int step = int(std::lround(rnd.next() * 2));
      melody = std::clamp(melody + step, 3, 13);
      if (q == 0) melody = c + 7;  // land on the chord root at the bar line
      double len = (q == 7 && bar == bars - 1) ? beat : beat / 2;
      double f = note(deg(melody));
      l.add(t0 + q * beat / 2, len, st.lead, f, f, 0.18, 0.01, beat * 0.5);
      r.add(t0 + q * beat / 2, len, st.lead, f, f, 0.14, 0.01, beat * 0.5);
    }
  }
  for (Buffer* b : {&l, &r}) {
    for (size_t i = loop; i < b->s.size(); ++i) b->s[i - loop] += b->s[i];
    b->s.resize(loop);
  }
  l.normalise(0.7);
  r.normalise(0.7);
  std::vector<float> out;
  out.reserve(l.s.size() * size_t(channels));
  for (size_t i = 0; i < l.s.size(); ++i) {
    out.push_back(l.s[i]);
    if (channels == 2) out.push_back(r.s[i]);
  }
  return out;
}

bool writeMusic(const std::string& dir, std::string& error, int kbps) {
  const int rate = 44100;
  auto names = musicNames();
  for (size_t t = 0; t < names.size(); ++t) {
    auto pcm = synthTrack(int(t), rate, 2);
    std::vector<short> interleaved(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) interleaved[i] = short(std::lround(std::clamp(pcm[i], -1.f, 1.f) * 32767));
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    lame_set_num_channels(lame, 2);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    // The encoder puts its delay of silence before the music and pads the end;
    // the tag frame says how much of each, so that a gapless decoder cuts both
    // and the loop joins without a gap.
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
      lame_close(lame);
      error = "lame_init_params failed";
      return false;
    }
    const int frames = int(interleaved.size() / 2);
    std::string mp3(size_t(1.25 * frames + 7200), '\0');
    int n = lame_encode_buffer_interleaved(lame, interleaved.data(), frames,
                                           reinterpret_cast<unsigned char*>(mp3.data()), int(mp3.size()));
    if (n < 0) {
      lame_close(lame);
      error = "mp3 encoding failed for " + names[t];
      return false;
    }
    int m = lame_encode_flush(lame, reinterpret_cast<unsigned char*>(mp3.data()) + n, int(mp3.size()) - n);
    // The stream starts with a placeholder frame of the tag's size.
    unsigned char tag[4096];
    const size_t tagBytes = m >= 0 ? lame_get_lametag_frame(lame, tag, sizeof tag) : 0;
    lame_close(lame);
    if (tagBytes > 0 && tagBytes <= size_t(n + std::max(m, 0))) std::copy(tag, tag + tagBytes, mp3.begin());
    if (m < 0) {
      error = "mp3 encoding failed for " + names[t];
      return false;
    }
    mp3.resize(size_t(n + m));
    if (!writeBytes(dir + "/" + names[t], mp3, error)) return false;
  }
  return true;
}

}  // namespace contentgen
