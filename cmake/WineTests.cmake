# The Windows-side tests run under Wine: each build folder has its own Wine
# prefix, virtual display and persistent wineserver (wine-session.sh), and
# CMake runs every Windows program through wine-run.sh, the emulator.
set(WINE_DISPLAY 91 CACHE STRING "X display number of the Wine tests")
set(WINE_PREFIX ${PROJECT_BINARY_DIR}/wineprefix)
set(WINE_TOOLS ${PROJECT_BINARY_DIR}/wine)
# WINE_LOADER, the Wine of the target's word size, comes from the toolchain.
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-env.sh.in ${WINE_TOOLS}/wine-env.sh @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${WINE_TOOLS}/wine-run.sh COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-session.sh ${WINE_TOOLS}/wine-session.sh COPYONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_TOOLS}/wine-run.sh)

# The session the Wine tests share: started before the first, stopped after
# the last.
function(add_wine_session)
  add_test(NAME wine_session_start COMMAND ${WINE_TOOLS}/wine-session.sh start)
  add_test(NAME wine_session_stop COMMAND ${WINE_TOOLS}/wine-session.sh stop)
  set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine)
  set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine)
endfunction()

# add_wine_test(NAME <name> SOURCES <files...> [LIBRARIES <libs...>])
# A GoogleTest program for Windows, run as one test under Wine.
function(add_wine_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main ${ARG_LIBRARIES})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
  set_tests_properties(${ARG_NAME} PROPERTIES FIXTURES_REQUIRED wine SKIP_RETURN_CODE 77 RESOURCE_LOCK display)
endfunction()

# add_wine_script_test(NAME <name> COMMAND <command...>)
# A shell script that drives Windows programs itself (through the emulator
# script in WINE_RUN) and the virtual display.
function(add_wine_script_test)
  cmake_parse_arguments(ARG "" "NAME" "COMMAND" ${ARGN})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_COMMAND})
  set_tests_properties(${ARG_NAME} PROPERTIES
    FIXTURES_REQUIRED wine SKIP_RETURN_CODE 77 RESOURCE_LOCK display
    ENVIRONMENT "WINE_RUN=${WINE_TOOLS}/wine-run.sh;WINE_ENV=${WINE_TOOLS}/wine-env.sh")
endfunction()
