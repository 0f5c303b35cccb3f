# cpack -G DEB in the build folder makes dist/corvaplexine_1.0.0.1_amd64.deb
# from the install rules, with dependencies found by dpkg-shlibdeps: a
# native Debian package with its changelog and copyright, a stripped
# program, and the times of the last commit, which lintian accepts and which
# two builds make byte for byte the same.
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
# xz, as dpkg-deb compresses by default: a smaller package than CPack's gzip.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CORVAPLEXINE_WEB_LINK})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_CORVAPLEXINE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_date.cmake)
include(CPack)

set(PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/corvaplexine)

# The copyright file in Debian's machine-readable format: the licence's
# holder and text, each line of the text indented, blank ones as " .".
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" holder "${license}")
set(LICENSE_HOLDER ${CMAKE_MATCH_1})
string(REGEX REPLACE "^.*\nCopyright[^\n]*\n\n" "" license_body "${license}")
string(REGEX REPLACE "\n$" "" license_body "${license_body}")
string(REGEX REPLACE "\n\n" "\n.\n" license_body "${license_body}")
string(REPLACE "\n" "\n " license_body "${license_body}")
set(LICENSE_BODY " ${license_body}")
configure_file(copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${PACKAGE_DOC_DIR})

# The changelog, written at every build: its date is that of the last commit.
add_custom_target(debian_changelog ALL
  COMMAND ${CMAKE_COMMAND}
    -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/changelog.in
    -DPROJECT_VERSION=${PROJECT_VERSION}
    -DCPACK_PACKAGE_CONTACT=${CPACK_PACKAGE_CONTACT}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DOUTPUT=${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
    -P ${CMAKE_CURRENT_SOURCE_DIR}/write_changelog.cmake
  BYPRODUCTS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
  VERBATIM)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${PACKAGE_DOC_DIR})

# The program stripped as Debian strips it: after CPack's strip of the
# symbols, the compilers' notes in .comment too.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${XSCREENSAVER_LIBEXEC_DIR}/corvaplexine\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# Everything the package holds, to build just that.
add_custom_target(package_contents DEPENDS corvaplexine corvaplexine_man debian_changelog)
