#include "engine/audio/sdl/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "engine/audio/sound_file.h"
#include "engine/log.h"
#include "engine/stderr_capture.h"

namespace eng {
namespace {

// The mixer's functions the game uses. The library is loaded when a window run
// opens its audio rather than at start-up: it brings some forty libraries of
// codecs and synthesisers (and their set-up) that headless runs never use.
// The formatter does not settle on a list of this shape: kept by hand.
// clang-format off
#define SILKHAND_MIX_FUNCTIONS(X)                                                                     \
  X(Init) X(OpenAudio) X(AllocateChannels) X(Volume) X(VolumeMusic) X(HaltChannel) X(FreeChunk)       \
  X(CloseAudio) X(Quit) X(HaltMusic) X(FreeMusic) X(LoadMUS) X(PlayMusic) X(PauseMusic) X(ResumeMusic) \
  X(LoadWAV_RW) X(PlayChannel) X(Pause) X(Resume) X(LoadMUS_RW) X(MusicDuration)
// clang-format on
struct Mixer {
#define SILKHAND_MIX_POINTER(name) decltype(&Mix_##name) name = nullptr;
  SILKHAND_MIX_FUNCTIONS(SILKHAND_MIX_POINTER)
#undef SILKHAND_MIX_POINTER
};

// Null, logged once, when the library or one of its functions is missing.
const Mixer* loadMixer() {
  static Mixer m;
#ifdef __EMSCRIPTEN__
#define SILKHAND_MIX_DIRECT(name) m.name = &Mix_##name;
  SILKHAND_MIX_FUNCTIONS(SILKHAND_MIX_DIRECT)
#undef SILKHAND_MIX_DIRECT
  return &m;
#else
  void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    log("audio: no mixer library (%s); playing silently", dlerror());
    return nullptr;
  }
  bool all = true;
#define SILKHAND_MIX_LOOKUP(name)                                        \
  m.name = reinterpret_cast<decltype(m.name)>(dlsym(lib, "Mix_" #name)); \
  all = all && m.name;
  SILKHAND_MIX_FUNCTIONS(SILKHAND_MIX_LOOKUP)
#undef SILKHAND_MIX_LOOKUP
  if (!all) log("audio: the mixer library lacks a function; playing silently");
  return all ? &m : nullptr;
#endif
}
const Mixer* mixer() {
  static const Mixer* loaded = loadMixer();
  return loaded;
}
// Set by the first audio (or sound decoder) opened; only used once one is open.
const Mixer* mix = nullptr;

int mixVolume(float v) {
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
const char kBadWavHeader[] = "its header claims more than the file holds, or no channels or rate a device plays";
uint32_t le(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}
}  // namespace

bool wavHeaderFits(SDL_RWops* rw) {
  const Sint64 start = SDL_RWtell(rw), end = SDL_RWsize(rw);
  unsigned char h[24];
  bool ok = true;
  const size_t got = start >= 0 && end - start >= 4 ? SDL_RWread(rw, h, 1, 12) : 0;
  // SDL reads the WAVE form without its RIFF header too: "WAVE", then chunks.
  Sint64 first = -1;
  if (got == 12 && std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "WAVE", 4) == 0)
    first = start + 12;
  else if (got >= 4 && std::memcmp(h, "WAVE", 4) == 0)
    first = start + 4;
  if (first >= 0) {
    // Chunks of id, length and body, each padded to an even length.
    for (Sint64 at = first; ok && at + 8 <= end;) {
      if (SDL_RWseek(rw, at, RW_SEEK_SET) < 0 || SDL_RWread(rw, h, 1, 8) != 8) break;
      const Sint64 len = le(h + 4, 4);
      ok = at + 8 + len <= end;
      if (ok && std::memcmp(h, "fmt ", 4) == 0 && len >= 16 && SDL_RWread(rw, h + 8, 1, 16) == 16) {
        // Format, channels, rate, bytes a second, bytes a frame, bits a sample.
        const uint32_t channels = le(h + 10, 2), rate = le(h + 12, 4), frame = le(h + 20, 2), bits = le(h + 22, 2);
        ok = channels >= 1 && channels <= 8 && rate >= 1000 && rate <= 384000 && frame > 0 && bits > 0;
      }
      at += 8 + len + (len & 1);
    }
  }
  SDL_RWseek(rw, start, RW_SEEK_SET);
  return ok;
}

SdlAudio::SdlAudio() {
  if (!(mix = mixer())) return;
  // The sound libraries' own lines ("ALSA lib ...") go to the log, beside ours.
  StderrToLog quiet("audio");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio: no audio device (%s); playing silently", SDL_GetError());
    return;
  }
  subsystem_ = true;
  // Formats that are not built in only make those files unreadable.
  mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("audio: cannot open the audio device (%s); playing silently", Mix_GetError());
    return;
  }
  open_ = true;
  mix->AllocateChannels(16);
  mix->Volume(-1, mixVolume(getEffectsVolume()));
  mix->VolumeMusic(mixVolume(getBackgroundMusicVolume()));
}

SdlAudio::~SdlAudio() {
  if (open_) {
    mix->HaltChannel(-1);
    freeMusic();
    for (auto& [path, chunk] : chunks_) {
      if (chunk) mix->FreeChunk(chunk);
    }
    mix->CloseAudio();
  }
  if (subsystem_) {
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudio::freeMusic() {
  if (!music_) return;
  mix->HaltMusic();
  mix->FreeMusic(music_);
  music_ = nullptr;
}

void SdlAudio::startMusic(const std::string& path, bool loop) {
  if (!open_) return;
  freeMusic();
  if (path.empty()) return;
  if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
    const bool fits = wavHeaderFits(rw);
    SDL_RWclose(rw);
    if (!fits) {
      if (badMusic_.insert(path).second) log("music unreadable: %s (%s)", path.c_str(), kBadWavHeader);
      return;
    }
  }
  music_ = mix->LoadMUS(path.c_str());
  if (!music_) {
    if (badMusic_.insert(path).second) log("music unreadable: %s (%s)", path.c_str(), Mix_GetError());
    return;
  }
  mix->VolumeMusic(mixVolume(getBackgroundMusicVolume()));
  if (mix->PlayMusic(music_, loop ? -1 : 1) != 0) log("music cannot play: %s (%s)", path.c_str(), Mix_GetError());
}

void SdlAudio::pauseMusic() {
  if (open_ && music_) mix->PauseMusic();
}

void SdlAudio::resumeMusic() {
  if (open_ && music_) mix->ResumeMusic();
}

void SdlAudio::stopMusic() {
  if (open_) freeMusic();
}

void SdlAudio::applyMusicVolume(float volume) {
  if (open_) mix->VolumeMusic(mixVolume(volume));
}

void SdlAudio::startEffect(const std::string& path) {
  if (!open_ || path.empty()) return;
  auto it = chunks_.find(path);
  if (it == chunks_.end()) {
    // The file is opened and closed here: the mixer leaks it when it cannot decode it.
    Mix_Chunk* c = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
      if (wavHeaderFits(rw))
        c = mix->LoadWAV_RW(rw, 0);
      else
        SDL_SetError("%s", kBadWavHeader);
      SDL_RWclose(rw);
    }
    if (!c) log("sound unreadable: %s (%s)", path.c_str(), Mix_GetError());
    it = chunks_.emplace(path, c).first;
  }
  // All channels busy: this effect is dropped, as on a phone.
  if (it->second) mix->PlayChannel(-1, it->second, 0);
}

void SdlAudio::pauseEffects() {
  if (open_) mix->Pause(-1);
}

void SdlAudio::resumeEffects() {
  if (open_) mix->Resume(-1);
}

void SdlAudio::applyEffectsVolume(float volume) {
  if (open_) mix->Volume(-1, mixVolume(volume));
}

namespace soundfile {
namespace {
int g_opens = 0;
}  // namespace

bool open(std::string& why) {
  if (g_opens > 0) {
    ++g_opens;
    return true;
  }
  if (!(mix = mixer())) {
    why = "no mixer library";
    return false;
  }
  // No sound is heard: the dummy device, unless the caller chose a driver.
  if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  // As the window's audio opens it, so that the same files decode.
  mix->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = Mix_GetError();
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  g_opens = 1;
  return true;
}

void close() {
  if (g_opens == 0 || --g_opens > 0) return;
  mix->CloseAudio();
  mix->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool decodes(Kind kind, const std::string& bytes, std::string& why) {
  if (g_opens == 0) {
    why = "the sound decoder is not open";
    return false;
  }
  SDL_ClearError();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    why = SDL_GetError();
    return false;
  }
  bool ok = false;
  if (!wavHeaderFits(rw)) {
    why = kBadWavHeader;
  } else if (kind == Kind::Effect) {
    Mix_Chunk* c = mix->LoadWAV_RW(rw, 0);
    ok = c && c->alen > 0;
    if (!ok) why = c ? "it holds no sound" : Mix_GetError();
    if (c) mix->FreeChunk(c);
  } else {
    // The track reads from rw while it lives: freed before rw is closed.
    Mix_Music* m = mix->LoadMUS_RW(rw, 0);
    ok = m && mix->MusicDuration(m) > 0;
    if (!ok) why = m ? "it has no length" : Mix_GetError();
    if (m) mix->FreeMusic(m);
  }
  SDL_RWclose(rw);
  return ok;
}

}  // namespace soundfile
}  // namespace eng
