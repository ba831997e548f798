#!/usr/bin/env bash
# The browser build: the same game compiled with emscripten into a static page.
#
#   scripts/web.sh build        builds the page into build-web/site/
#   scripts/web.sh serve [PORT] builds it and serves it on 127.0.0.1 (default port 8016)
#   scripts/web.sh test [--screenshots DIR] [--figures]
#                               builds it and plays it in chromium (tests/web/play.mjs, saves.mjs)
#   scripts/web.sh deps         only builds the SDL libraries for emscripten
#
# Emscripten's own SDL ports download from the internet, so SDL2, SDL2_image,
# SDL2_ttf, SDL2_mixer and freetype are built from Debian's source packages of
# the versions installed for the native build. They are built once into a cache
# outside the clone (SILKHAND_WEB_CACHE, default ~/.cache/silkhand-web), one
# folder per set of versions, and reused by every later build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=${JOBS:-$(nproc)}
cache=${SILKHAND_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/silkhand-web}
# emcc runs parts of itself in node and needs Debian's node modules.
export NODE_PATH=/usr/share/nodejs

# Changing how the libraries are built changes this, so a new cache folder is made.
recipe=2
libs=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev libwebp-dev)

source_versions() {
  for p in "${libs[@]}"; do dpkg-query -W -f='${source:Package}=${source:Version}\n' "$p"; done
}

# Makes `apt-get source` work: a deb-src entry for the release the machine runs.
ensure_deb_src() {
  if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then return; fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "web.sh: apt-get source needs a deb-src entry; as root this script adds one" >&2
    exit 1
  fi
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  cat > /etc/apt/sources.list.d/silkhand-deb-src.sources <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt-get update -qq
}

# One CMake library: configure, build and install into the prefix.
build_lib() {
  local src=$1
  shift
  emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$src/configure.log"
  cmake --build "$src/build-web" -j"$jobs" >"$src/build.log"
  cmake --install "$src/build-web" >/dev/null
}

deps() {
  local versions key
  versions="emcc=$(emcc -dumpversion) recipe=$recipe $(source_versions | tr '\n' ' ')"
  key=$(printf '%s' "$versions" | sha1sum | cut -c1-12)
  prefix=$cache/deps-$key
  if [ -f "$prefix/.done" ]; then return; fi
  echo "== building the SDL libraries for emscripten into $prefix"
  local started=$SECONDS work
  ensure_deb_src
  rm -rf "$prefix" "$prefix.src"
  mkdir -p "$prefix" "$prefix.src"
  work=$prefix.src
  # shellcheck disable=SC2046
  (cd "$work" && apt-get source -qq $(source_versions) >/dev/null 2>&1) ||
    (cd "$work" && apt-get source $(source_versions))
  local sdl image ttf mixer ft webp
  sdl=$(echo "$work"/libsdl2-[0-9]*/) image=$(echo "$work"/libsdl2-image-[0-9]*/)
  ttf=$(echo "$work"/libsdl2-ttf-[0-9]*/) mixer=$(echo "$work"/libsdl2-mixer-[0-9]*/)
  ft=$(echo "$work"/freetype-[0-9]*/) webp=$(echo "$work"/libwebp-[0-9]*/)

  # The page runs on one thread: the frame loop is the browser's.
  build_lib "$sdl" -DSDL_THREADS=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  # No zlib port, harfbuzz, png or brotli: freetype's own copy of zlib is enough for fonts.
  build_lib "$ft" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=OFF -DCMAKE_DISABLE_FIND_PACKAGE_ZLIB=ON
  # The decoder of the page's WebP pictures; none of its programs.
  build_lib "$webp" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
    -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF
  local sdlcfg=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
  # PNG and JPG through the bundled stb_image, WebP through libwebp; nothing else is in the content.
  build_lib "$image" "${sdlcfg[@]}" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  build_lib "$ttf" "${sdlcfg[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
  # WAV effects and MP3 music through the bundled dr_mp3.
  build_lib "$mixer" "${sdlcfg[@]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON

  printf '%s\n' "$versions" > "$prefix/versions.txt"
  rm -rf "$work"
  touch "$prefix/.done"
  echo "== SDL libraries built in $((SECONDS - started)) s"
}

# The page in build-web/site/, from the native build's content pack made into
# the browser's parts (silkhand-webpack; its converted pictures are kept in the cache).
build() {
  scripts/deps.sh
  deps
  echo "== content pack and the browser's parts (native tools)"
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSILKHAND_WEBPACK_CACHE="$cache/webpack" >/dev/null
  cmake --build build -j"$jobs" --target web_pack
  echo "== page"
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSILKHAND_WEB_DEPS="$prefix" \
    -DSILKHAND_WEB_PACK="$root/build/web-pack" -DSILKHAND_TESTS=OFF -DSILKHAND_BENCH=OFF -DSILKHAND_WERROR=ON >/dev/null
  cmake --build build-web -j"$jobs"
  echo "== page in $root/build-web/site"
}

# playwright-core from npm, kept in the cache beside the libraries; it drives
# Debian's chromium and never downloads a browser of its own.
playwright_version=1.66.1
node_modules() {
  local dir=$cache/node-playwright-$playwright_version
  # npm comes with some builds of node; Debian's node needs its npm package.
  if ! command -v npm >/dev/null; then
    [ "$(id -u)" -eq 0 ] || { echo "web.sh: npm is missing: sudo apt-get install -y npm" >&2; exit 1; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends npm >&2
  fi
  if [ ! -d "$dir/node_modules/playwright-core" ]; then
    mkdir -p "$dir"
    PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$dir" --no-audit --no-fund --silent \
      "playwright-core@$playwright_version" >&2
  fi
  echo "$dir/node_modules"
}

case "${1:-build}" in
  deps) deps ;;
  build) build ;;
  serve)
    build
    exec node web/serve.mjs build-web/site "${2:-8016}"
    ;;
  test)
    build
    modules=$(node_modules)
    shift
    NODE_PATH=$modules timeout 300 node tests/web/play.mjs build-web/site "$@"
    NODE_PATH=$modules timeout 300 node tests/web/saves.mjs build-web/site "$@"
    ;;
  *) echo "usage: scripts/web.sh build | serve [PORT] | test | deps" >&2; exit 2 ;;
esac
