# Read by cpack before it packs: the times of the package's files and of the
# package itself are the source date (source_date.cmake), which CPack's DEB
# generator takes from SOURCE_DATE_EPOCH, so that two builds of one commit
# give the same bytes.
set(SOURCE_DIR ${CPACK_CORVAPLEXINE_SOURCE_DIR})
include(${SOURCE_DIR}/cmake/source_date.cmake)
set(ENV{SOURCE_DATE_EPOCH} ${SOURCE_DATE})
