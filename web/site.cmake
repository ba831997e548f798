# The site (cmake -DSITE= -DPROGRAM= -DWEB= -DPACK= -P site.cmake): the
# program (PROGRAM/silkhand.js and .wasm) named by its bytes like the parts, so
# two versions never share a name; the parts, the icons, the logo, the
# manifest, and index.html and sw.js with the names and the site's version put
# in. The version is made from every file the page loads but index.html itself,
# so any change to the site makes a new one.
# (silkhand.data and unnamed programs: what earlier builds made.)
# A first build has no site folder yet.
file(MAKE_DIRECTORY ${SITE})
file(GLOB old ${SITE}/silkhand*.js ${SITE}/silkhand*.wasm)
file(REMOVE_RECURSE ${SITE}/parts ${SITE}/silkhand.data ${old})
foreach(kind js wasm)
  file(SHA256 ${PROGRAM}/silkhand.${kind} sum)
  string(SUBSTRING ${sum} 0 10 sum)
  set(program_${kind} silkhand-${sum}.${kind})
  file(COPY_FILE ${PROGRAM}/silkhand.${kind} ${SITE}/${program_${kind}})
endforeach()
set(SCRIPT ${program_js})
set(PROGRAM_WASM ${program_wasm})
file(COPY ${PACK}/parts DESTINATION ${SITE})
file(COPY ${PACK}/icon-192.png ${PACK}/icon-512.png ${PACK}/logo.webp ${WEB}/silkhand.webmanifest DESTINATION ${SITE})
file(COPY_FILE ${PACK}/icon-192.png ${SITE}/favicon.png)

set(files ${program_js} ${program_wasm} silkhand.webmanifest icon-192.png icon-512.png logo.webp)
file(GLOB parts RELATIVE ${SITE} ${SITE}/parts/*.pack)
list(SORT parts)
set(all "")
foreach(f ${files} ${parts})
  file(SHA256 ${SITE}/${f} sum)
  string(APPEND all "${f} ${sum}\n")
endforeach()
file(READ ${WEB}/sw.js worker)
file(READ ${WEB}/index.html page)
string(SHA256 version "${all}${worker}${page}")
string(SUBSTRING ${version} 0 12 SITE_VERSION)
configure_file(${WEB}/index.html ${SITE}/index.html @ONLY)
configure_file(${WEB}/sw.js ${SITE}/sw.js @ONLY)
