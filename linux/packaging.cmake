# cpack -G DEB in the build folder makes dist/corvaplexine_1.0.0.1_amd64.deb
# from the install rules, with dependencies found by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME corvaplexine)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Corvaplexine)
string(REPLACE "mailto:" "" CORVAPLEXINE_MAIL_ADDRESS ${CORVAPLEXINE_MAIL_LINK})
set(CPACK_PACKAGE_CONTACT "Corvaplexine <${CORVAPLEXINE_MAIL_ADDRESS}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cloth of coloured triangles, a display mode for xscreensaver")
set(CPACK_PACKAGE_DESCRIPTION
  "A sheet of coloured triangles that ripples without end, like cloth under
tension: a triangular lattice of mass points with a pinned rim, pushed once
at random and then pulled back and forth by undamped springs. It runs as an
xscreensaver display mode or in a window of its own.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR}/dist)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CORVAPLEXINE_WEB_LINK})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
include(CPack)
