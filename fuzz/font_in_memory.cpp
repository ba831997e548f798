// For the targets that set text (the play scene's labels, the checker's name
// widths): every font file is read once and then opened from memory. Opened
// from its file, FreeType seeks and reads the file for each glyph, and those
// two system calls took most of each input's time. The fonts, SDL2_ttf and
// FreeType are the same; only where the bytes come from differs.
#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

extern "C" TTF_Font* TTF_OpenFontIndex(const char* file, int ptsize, long index) {
  static auto* files = new std::map<std::string, std::string>();  // kept to the end, as the fonts use it
  auto it = files->find(file);
  if (it == files->end()) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    it = files->emplace(file, bytes.str()).first;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(it->second.data(), int(it->second.size()));
  return rw ? TTF_OpenFontIndexRW(rw, 1, ptsize, index) : nullptr;
}
