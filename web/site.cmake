# The site around silkhand.js and silkhand.wasm (cmake -DSITE= -DWEB= -DPACK= -P site.cmake):
# the parts, the icons, the manifest, and index.html and sw.js with the site's
# version put in. The version is made from every file the page loads but
# index.html itself, so any change to the site makes a new one.
# (silkhand.data: the one file of the whole pack that earlier builds made.)
file(REMOVE_RECURSE ${SITE}/parts ${SITE}/silkhand.data)
file(COPY ${PACK}/parts DESTINATION ${SITE})
file(COPY ${PACK}/icon-192.png ${PACK}/icon-512.png ${WEB}/silkhand.webmanifest DESTINATION ${SITE})
file(COPY_FILE ${PACK}/icon-192.png ${SITE}/favicon.png)

set(files silkhand.js silkhand.wasm silkhand.webmanifest icon-192.png icon-512.png)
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
