// silkhand-icons PICTURE OUTDIR [NAME]: the desktop icons of the game, made from
// a picture of the content pack: OUTDIR/hicolor/SIZExSIZE/apps/NAME.png for the
// sizes a desktop asks for.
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
    std::string error;
    if (!eng::sdl::writeSquareIcon(picture, size, (dir / (name + ".png")).string(), error)) {
      std::fprintf(stderr, "silkhand-icons: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
