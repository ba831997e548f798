// Fuzzes pictures, sounds and fonts through the engine's loaders and the
// decoders behind them. Built three times: FUZZ_MEDIA_KIND picks what the
// input is (1 picture, 2 sound and music, 3 font). A file that loads is used as
// the game uses it: a picture is read back, a sound and a track are played, a
// font sets a line of text as a label does. Nothing may crash, hang or leak.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

#include "engine/audio/audio.h"
#include "engine/text/font.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/audio/sdl/audio_sdl.h"
#include "engine/render/texture.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/ref.h"
#include "fuzz/fuzz_support.h"

using fuzzsupport::check;

#if FUZZ_MEDIA_KIND == 2
namespace {
// The readers of SDL2_mixer 2.6 that are left out (docs/fuzzing.md): its FLAC
// and tracker-module readers leak on damaged files, and its MIDI synthesiser
// reads a whole sound font for every track (a fifth of a second here). The
// game ships none of them. The mixer places a track by its first 12 bytes and
// takes what it cannot place for a module; an effect by a WAVE, AIFF or VOC
// header first, then as a track.
bool leftOut(const std::string& b, bool effect) {
  auto starts = [&](size_t at, const char* magic) { return b.compare(at, std::strlen(magic), magic) == 0; };
  if (effect && (starts(0, "RIFF") || starts(0, "WAVE") || starts(0, "FORM") || starts(0, "Crea"))) return false;
  if (b.size() < 12) return false;  // the mixer refuses it unread
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  const bool played = (starts(0, "RIFF") && starts(8, "WAVE")) || starts(0, "FORM") || starts(0, "OggS") ||
                      starts(0, "ID3") || (byte(0) == 0xFF && (byte(1) & 0xE6) == 0xE2);
  return !played;  // FLAC, MIDI or taken for a module
}

// Inputs that reached the mixer, told when the run ends: most mutations of a
// header are left out above, and the run's count of inputs would flatter it.
struct ReachedTheMixer {
  long effects = 0, tracks = 0;
  ~ReachedTheMixer() { std::fprintf(stderr, "reached the mixer: %ld effects, %ld tracks\n", effects, tracks); }
} reached;
}  // namespace
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = [] {
    eng::debuglog::setEcho(false);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    return fuzzsupport::scratch("media");
  }();
  eng::resources::setRoot(root);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
#if FUZZ_MEDIA_KIND == 1
  // SDL2_image's SVG reader leaks on some broken files (docs/fuzzing.md); the
  // game ships no SVG, so those inputs are left out to keep leak checks on.
  if (bytes.find("<svg") != std::string::npos) return 0;
  fuzzsupport::writeFile(root + "/p.png", bytes);
  eng::TextureCache::clear();
  // A size of 0 happens (an empty picture, drawn as nothing); a negative one never.
  if (auto t = eng::TextureCache::get("p.png")) check(t->width() >= 0 && t->height() >= 0);
  eng::TextureCache::clear();
#elif FUZZ_MEDIA_KIND == 2
  // The device is opened once; each input is decoded as an effect and as a
  // track, as the player hands them over (only once a WAV header fits).
  static eng::SdlAudio* audio = new eng::SdlAudio();
  check(audio->hasDevice());
  // The streams are closed here, as the player closes its files: the mixer
  // does not free one it could not decode.
  if (size == 0) return 0;  // no stream over nothing
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  const bool effect = !leftOut(bytes, true), track = !leftOut(bytes, false);
  reached.effects += effect;
  reached.tracks += track;
  Mix_Chunk* c = effect && eng::wavHeaderFits(rw) ? Mix_LoadWAV_RW(rw, 0) : nullptr;
  if (c) {
    Mix_PlayChannel(-1, c, 0);
    Mix_HaltChannel(-1);
    Mix_FreeChunk(c);
  }
  SDL_RWclose(rw);
  rw = SDL_RWFromConstMem(data, int(size));
  if (Mix_Music* m = track && eng::wavHeaderFits(rw) ? Mix_LoadMUS_RW(rw, 0) : nullptr) {
    Mix_PlayMusic(m, 0);
    Mix_HaltMusic();
    Mix_FreeMusic(m);
  }
  SDL_RWclose(rw);
#else
  fuzzsupport::writeFile(root + "/f.ttf", bytes);
  eng::FontCache::clear();
  // A line as a label draws it, plain and outlined; a face claiming glyphs of
  // thousands of pixels draws nothing rather than a picture of gigabytes.
  const int points = 1 + int(size % 40);
  for (int outline : {0, 2}) {
    if (SDL_Surface* s =
            eng::sdl::renderText("Silkhand 金幣 コイン", "f.ttf", points, {255, 255, 255}, {0, 0, 0, 255}, outline)) {
      check(eng::sdl::textFits(s->w - 2 * outline, s->h - 2 * outline, points, outline));
      SDL_FreeSurface(s);
    }
  }
  eng::FontCache::clear();
#endif
  // Released objects wait for the end of a frame, which a fuzz input never reaches.
  eng::ReleaseQueue::drain();
  eng::debuglog::clear();
  return 0;
}
