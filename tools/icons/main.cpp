// silkhand-icons PICTURE OUTDIR [NAME]: the desktop icons of the game, made from
// a picture of the content pack: OUTDIR/hicolor/SIZExSIZE/apps/NAME.png for the
// sizes a desktop asks for.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/window/sdl/icon.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: silkhand-icons PICTURE OUTDIR [NAME]\n");
    return 2;
  }
  const std::string picture = argv[1], out = argv[2], name = argc > 3 ? argv[3] : "silkhand";
  for (int size : {48, 128, 192, 256, 512}) {
    const std::string px = std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(out) / "hicolor" / (px + "x" + px) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    SDL_Surface* icon = eng::sdl::makeSquareIcon(picture, size);
    if (!icon) {
      std::fprintf(stderr, "silkhand-icons: cannot read %s\n", picture.c_str());
      return 1;
    }
    const std::string file = (dir / (name + ".png")).string();
    const bool ok = IMG_SavePNG(icon, file.c_str()) == 0;
    SDL_FreeSurface(icon);
    if (!ok) {
      std::fprintf(stderr, "silkhand-icons: cannot write %s: %s\n", file.c_str(), IMG_GetError());
      return 1;
    }
  }
  return 0;
}
