# Installing and packaging: the program, its pack, what a desktop needs to list
# it, the manual page and the documents (cmake --install build [--prefix DIR],
# DESTDIR for staging; cmake --build build --target uninstall; packaging/deb.sh).
#
# Two components, as Debian splits a game: "program" (the executable, desktop
# entry, icons, metainfo, manual page) and "data" (the content pack, the same on
# every architecture).
include(GNUInstallDirs)

# Debian keeps games in /usr/games and /usr/local/games; any other prefix (a
# home folder's ~/.local) gets bin/, which is on the user's PATH. The prefix is
# only known when installing, so the folder is chosen then.
install(CODE [[
  if(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/?$")
    set(SILKHAND_PROGRAM_DIR games)
  else()
    set(SILKHAND_PROGRAM_DIR bin)
  endif()
]] COMPONENT program)

# Nothing is copied unless everything to install has been built: "cmake --build
# build --target silkhand" alone makes no icons or manual page.
set(SILKHAND_BUILT_INPUTS ${CMAKE_BINARY_DIR}/content.stamp
    ${CMAKE_BINARY_DIR}/icons/hicolor/512x512/apps/io.silkhand.Silkhand.png
    ${CMAKE_BINARY_DIR}/man/silkhand.6.gz ${CMAKE_BINARY_DIR}/doc/changelog.gz)
install(CODE "set(SILKHAND_BUILT_INPUTS \"${SILKHAND_BUILT_INPUTS}\")" COMPONENT program)
install(CODE [[
  foreach(f IN LISTS SILKHAND_BUILT_INPUTS)
    if(NOT EXISTS "${f}")
      message(FATAL_ERROR "not built yet: ${f}; build everything first (cmake --build build), then install")
    endif()
  endforeach()
]] COMPONENT program)

# The folders this install makes, so that uninstalling removes them and no
# other: every folder on the way to an installed file that is not there yet.
set(SILKHAND_INSTALL_FOLDERS_LIST ${CMAKE_BINARY_DIR}/install_folders.txt)
install(CODE "set(SILKHAND_INSTALL_FOLDERS_LIST \"${SILKHAND_INSTALL_FOLDERS_LIST}\")
  set(SILKHAND_PACK_SOURCE \"${CMAKE_BINARY_DIR}/content\")
  set(SILKHAND_ICON_SOURCE \"${CMAKE_BINARY_DIR}/icons/hicolor\")
  set(SILKHAND_FIXED_FOLDERS \"${CMAKE_INSTALL_DATADIR}/applications;${CMAKE_INSTALL_DATADIR}/metainfo;${CMAKE_INSTALL_MANDIR}/man6;${CMAKE_INSTALL_DATADIR}/doc/silkhand\")
  set(SILKHAND_DATA_DIR \"${CMAKE_INSTALL_DATADIR}\")" COMPONENT program)
install(CODE [[
  # Only a whole install records its folders: a packager's component install
  # (cpack) leaves the list of the last whole install alone.
  if(NOT CMAKE_INSTALL_COMPONENT)
    set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    set(wanted ${SILKHAND_FIXED_FOLDERS} ${SILKHAND_PROGRAM_DIR} ${SILKHAND_DATA_DIR}/silkhand/content)
    file(GLOB_RECURSE packed LIST_DIRECTORIES true RELATIVE "${SILKHAND_PACK_SOURCE}" "${SILKHAND_PACK_SOURCE}/*")
    foreach(p IN LISTS packed)
      if(IS_DIRECTORY "${SILKHAND_PACK_SOURCE}/${p}")
        list(APPEND wanted "${SILKHAND_DATA_DIR}/silkhand/content/${p}")
      endif()
    endforeach()
    file(GLOB_RECURSE icons LIST_DIRECTORIES true RELATIVE "${SILKHAND_ICON_SOURCE}" "${SILKHAND_ICON_SOURCE}/*")
    foreach(p IN LISTS icons)
      if(IS_DIRECTORY "${SILKHAND_ICON_SOURCE}/${p}")
        list(APPEND wanted "${SILKHAND_DATA_DIR}/icons/hicolor/${p}")
      endif()
    endforeach()
    set(made "")
    foreach(dir IN LISTS wanted)
      # The folder and each parent up to the prefix.
      while(NOT dir STREQUAL "" AND NOT dir STREQUAL ".")
        if(NOT EXISTS "${root}/${dir}")
          list(APPEND made "${root}/${dir}")
        endif()
        cmake_path(GET dir PARENT_PATH dir)
      endwhile()
    endforeach()
    list(REMOVE_DUPLICATES made)
    list(JOIN made "\n" text)
    file(WRITE "${SILKHAND_INSTALL_FOLDERS_LIST}" "${text}\n")
  endif()
]] COMPONENT program)

install(TARGETS silkhand RUNTIME DESTINATION "\${SILKHAND_PROGRAM_DIR}" COMPONENT program)
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/silkhand/content COMPONENT data)
install(FILES desktop/io.silkhand.Silkhand.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT program)
install(FILES ${CMAKE_BINARY_DIR}/desktop/io.silkhand.Silkhand.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT program)
install(FILES ${CMAKE_BINARY_DIR}/man/silkhand.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT program)
install(FILES README.md CHANGELOG.md docs/runner.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/silkhand
        COMPONENT program)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/silkhand COMPONENT program)

# The uninstall: every file of the last whole install, then the folders it made.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -DFOLDERS=${SILKHAND_INSTALL_FOLDERS_LIST} -P ${CMAKE_SOURCE_DIR}/packaging/uninstall.cmake
  COMMENT "Removing what the last cmake --install put in place"
  VERBATIM)

# --- Made at build time from the sources above

# The manual page, from the program's own --help and --version (help2man) and
# the sections of packaging/silkhand.h2m.
find_program(HELP2MAN help2man REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/man/silkhand.6.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND ${HELP2MAN} --no-info --section=6 --manual=Games --source=Silkhand
          --name=hidden-object\ game\ with\ a\ phantom-thief\ theme
          --include=${CMAKE_SOURCE_DIR}/packaging/silkhand.h2m --output=${CMAKE_BINARY_DIR}/man/silkhand.6
          $<TARGET_FILE:silkhand>
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/man/silkhand.6
  DEPENDS silkhand ${CMAKE_SOURCE_DIR}/packaging/silkhand.h2m
  COMMENT "Writing the manual page silkhand(6)"
  VERBATIM)
# Debian's changelog, from CHANGELOG.md.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/CHANGELOG.md -DOUTPUT=${CMAKE_BINARY_DIR}/doc/changelog
          -DPACKAGE=silkhand -DMAINTAINER=${SILKHAND_MAINTAINER} -P ${CMAKE_SOURCE_DIR}/packaging/changelog.cmake
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/doc/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CMAKE_SOURCE_DIR}/packaging/changelog.cmake
  COMMENT "Writing Debian's changelog from CHANGELOG.md"
  VERBATIM)
add_custom_target(install_extras ALL DEPENDS ${CMAKE_BINARY_DIR}/man/silkhand.6.gz ${CMAKE_BINARY_DIR}/doc/changelog.gz)
# The metainfo names this version and the date of its changelog entry.
configure_file(desktop/io.silkhand.Silkhand.metainfo.xml.in ${CMAKE_BINARY_DIR}/desktop/io.silkhand.Silkhand.metainfo.xml
               @ONLY)

# --- The Debian packages (cpack --config build/CPackConfig.cmake -B DIR; packaging/deb.sh)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME silkhand)
set(CPACK_PACKAGE_VENDOR "The Silkhand developers")
set(CPACK_PACKAGE_CONTACT "${SILKHAND_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hidden-object game with a phantom-thief theme")
set(CPACK_PACKAGE_INSTALL_DIRECTORY silkhand)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(SILKHAND_LONG_DESCRIPTION
    "Silkhand is a single-player hidden-object game with a phantom-thief theme.\n"
    "Nine zones of 100 stages each; a field of object pictures that you drag\n"
    "sideways; rounds of targets against the clock. Coins buy extra time and\n"
    "hints, upgrades of eight skills and seven further characters. Obstacles of\n"
    "wood, stone and iron, smoke, doors, policemen and ninjas stand in the way.\n"
    "The game speaks English, German, Japanese, Korean and both Chinese scripts.")
string(CONCAT SILKHAND_LONG_DESCRIPTION ${SILKHAND_LONG_DESCRIPTION})
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME silkhand)
set(CPACK_DEBIAN_PROGRAM_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# The mixer is loaded at run time, so the library scan does not find it.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, silkhand-data (= ${PROJECT_VERSION})")
# The first line of the package's description is the summary above.
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION "${SILKHAND_LONG_DESCRIPTION}")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME silkhand-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
# The pack's Latin faces are Debian's own fonts, linked rather than copied.
set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-dejavu-extra, fonts-urw-base35")
set(CPACK_COMPONENT_DATA_DESCRIPTION
    "content pack of the Silkhand game\n${SILKHAND_LONG_DESCRIPTION}\n.\nThis package holds the pictures, sounds, music, fonts, layouts and tables\nof the game.")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/deb_staging.cmake)
set(CPACK_SILKHAND_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_SILKHAND_BINARY_DIR ${CMAKE_BINARY_DIR})
include(CPack)
