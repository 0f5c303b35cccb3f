# Cross build for 32-bit Windows with mingw-w64: the shipped saver.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# x87 arithmetic would round differently from every other build.
add_compile_options(-msse2 -mfpmath=sse)
set(WINE_LOADER /usr/lib/wine/wine)
