# The libraries of the browser build: SDL2, SDL2_image (with libwebp), SDL2_ttf, SDL2_mixer and
# freetype built for emscripten from Debian's sources by scripts/web.sh, found
# under SILKHAND_WEB_DEPS, under the names the native build gives them.
set(SILKHAND_WEB_DEPS "" CACHE PATH "Prefix of the SDL libraries built for emscripten")
if(NOT EXISTS "${SILKHAND_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No SDL libraries for emscripten under '${SILKHAND_WEB_DEPS}': build with scripts/web.sh")
endif()
add_library(web_sdl INTERFACE)
target_include_directories(web_sdl INTERFACE ${SILKHAND_WEB_DEPS}/include/SDL2 ${SILKHAND_WEB_DEPS}/include)
# Dependants after what they depend on.
foreach(lib SDL2_mixer SDL2_image webpdemux webp SDL2_ttf freetype SDL2)
  target_link_libraries(web_sdl INTERFACE ${SILKHAND_WEB_DEPS}/lib/lib${lib}.a)
endforeach()
add_library(PkgConfig::SDL2 ALIAS web_sdl)

# nlohmann-json is header-only: Debian's headers, without the rest of /usr/include.
set(WEB_JSON_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${WEB_JSON_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${WEB_JSON_INCLUDE}/nlohmann SYMBOLIC)
add_library(web_json INTERFACE)
target_include_directories(web_json SYSTEM INTERFACE ${WEB_JSON_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS web_json)
