# Copies a build's release files into the project's dist/ and writes
# dist/SHA256SUMS anew over every package there (the Windows installer and
# zip, the page's zip, the Debian package), so that whichever build copies
# last, the sums cover them all.
#   cmake "-DFILES=<a;b>" -DDIST=<project>/dist -P copy_to_dist.cmake
file(MAKE_DIRECTORY ${DIST})
file(COPY ${FILES} DESTINATION ${DIST})
file(GLOB packages LIST_DIRECTORIES false ${DIST}/*.msi ${DIST}/*.zip ${DIST}/*.deb)
list(SORT packages)
set(FILES ${packages})
set(OUTPUT ${DIST}/SHA256SUMS)
include(${CMAKE_CURRENT_LIST_DIR}/write_sums.cmake)
