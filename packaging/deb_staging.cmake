# Run by cpack on the staged packages before they are packed (CPACK_PRE_BUILD_SCRIPTS):
# the pack's faces that are Debian's fonts byte for byte become links to them
# (silkhand-data depends on their packages), and silkhand-data gets the
# copyright file and changelog every Debian package carries.
set(debian_fonts
    "ACHEWB_.TTF=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    "BRLNSDB_0.TTF=/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"
    "ARLRDBD_0.TTF=/usr/share/fonts/opentype/urw-base35/URWGothic-Demi.otf"
    "BREMENB.TTF=/usr/share/fonts/opentype/urw-base35/URWBookman-Demi.otf"
    "MyriadPro-Bold.otf=/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf")
file(GLOB_RECURSE staged_fonts LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
list(FILTER staged_fonts INCLUDE REGEX "/content/fonts$")
foreach(dir IN LISTS staged_fonts)
  if(NOT IS_DIRECTORY "${dir}")
    continue()
  endif()
  foreach(pair IN LISTS debian_fonts)
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 target)
    if(NOT EXISTS "${dir}/${name}")
      continue()
    endif()
    file(SHA256 "${dir}/${name}" ours)
    file(SHA256 "${target}" theirs)
    if(NOT ours STREQUAL theirs)
      message(FATAL_ERROR "${name} is not ${target} byte for byte: it cannot be a link to it")
    endif()
    file(REMOVE "${dir}/${name}")
    # Relative and short, as Debian wants links within /usr: share/ is three folders up.
    string(REGEX REPLACE "^/usr/share/" "../../../" relative "${target}")
    file(CREATE_LINK "${relative}" "${dir}/${name}" SYMBOLIC)
  endforeach()
  # Their licences come with the font packages.
  file(REMOVE "${dir}/LICENSE-DejaVu.txt" "${dir}/LICENSE-URW-base35.txt")
  # .../<component>/usr/share/silkhand/content/fonts -> .../<component>/usr/share/doc/silkhand-data
  cmake_path(GET dir PARENT_PATH share)
  cmake_path(GET share PARENT_PATH share)
  cmake_path(GET share PARENT_PATH share)
  file(MAKE_DIRECTORY "${share}/doc/silkhand-data")
  file(COPY "${CPACK_SILKHAND_SOURCE_DIR}/packaging/copyright" "${CPACK_SILKHAND_BINARY_DIR}/doc/changelog.gz"
       DESTINATION "${share}/doc/silkhand-data")
endforeach()
