# Cross build of the same sources for 64-bit Windows. It exists so the
# Windows-side tests can run under 64-bit Wine on hosts whose kernel cannot
# run 32-bit programs; the saver itself ships as the 32-bit build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
set(WINE_LOADER /usr/lib/wine/wine64)
