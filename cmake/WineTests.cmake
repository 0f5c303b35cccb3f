# The Windows-side tests run under Wine: each build folder has one virtual
# display, and Wine sessions (a prefix each, with its locale, user name and
# font link, and a persistent wineserver, wine-session.sh) that tests choose
# from. CMake runs every Windows program through wine-run.sh, the emulator.
set(WINE_DISPLAY 91 CACHE STRING "X display number of the Wine tests")
set(WINE_TOOLS ${PROJECT_BINARY_DIR}/wine)
# WINE_LOADER, the Wine of the target's word size, comes from the toolchain.
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-env.sh.in ${WINE_TOOLS}/wine-env.sh @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${WINE_TOOLS}/wine-run.sh COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-session.sh ${WINE_TOOLS}/wine-session.sh COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/xvfb.sh ${WINE_TOOLS}/xvfb.sh COPYONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${WINE_TOOLS}/wine-run.sh)
set(WINE_SESSION_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/session.sh.in)

# The display every session shares: up before the first session starts,
# down after the last has stopped.
add_test(NAME wine_display_start COMMAND ${WINE_TOOLS}/wine-session.sh start-display)
add_test(NAME wine_display_stop COMMAND ${WINE_TOOLS}/wine-session.sh stop-display)
set_tests_properties(wine_display_start PROPERTIES FIXTURES_SETUP wine_display)
set_tests_properties(wine_display_stop PROPERTIES FIXTURES_CLEANUP wine_display)

# add_wine_session(NAME <name> LOCALE <locale> [USER <user name>] [FONT_LINK <file,face>])
# A Wine prefix booted with this locale and, if given, this user name (the
# profile folder's name), and the CTest fixture <name> that starts it before
# the first test that asks for it and stops it after the last. FONT_LINK
# links the dialog fonts to that font file and face. The session "wine" uses
# the prefix "wineprefix"; any other "wineprefix-<name>".
function(add_wine_session)
  cmake_parse_arguments(ARG "" "NAME;LOCALE;USER;FONT_LINK" "" ${ARGN})
  if(ARG_NAME STREQUAL "wine")
    set(session_prefix ${PROJECT_BINARY_DIR}/wineprefix)
  else()
    set(session_prefix ${PROJECT_BINARY_DIR}/wineprefix-${ARG_NAME})
  endif()
  configure_file(${WINE_SESSION_TEMPLATE} ${WINE_TOOLS}/session-${ARG_NAME}.sh @ONLY)
  add_test(NAME ${ARG_NAME}_session_start COMMAND ${WINE_TOOLS}/wine-session.sh start)
  add_test(NAME ${ARG_NAME}_session_stop COMMAND ${WINE_TOOLS}/wine-session.sh stop)
  set_tests_properties(${ARG_NAME}_session_start ${ARG_NAME}_session_stop PROPERTIES
    FIXTURES_REQUIRED wine_display ENVIRONMENT "WINE_SESSION=${ARG_NAME}")
  # Booting a prefix may show Wine's own windows on the shared display,
  # where another session's test may be looking for its windows.
  set_tests_properties(${ARG_NAME}_session_start PROPERTIES FIXTURES_SETUP ${ARG_NAME} RESOURCE_LOCK display)
  set_tests_properties(${ARG_NAME}_session_stop PROPERTIES FIXTURES_CLEANUP ${ARG_NAME})
endfunction()

# The name of the test of <name> in <session>: <name> itself in the session
# "wine", else <name>_<session without "wine_">.
function(wine_test_name out name session)
  if(session STREQUAL "wine")
    set(${out} ${name} PARENT_SCOPE)
  else()
    string(REGEX REPLACE "^wine_" "" suffix ${session})
    set(${out} ${name}_${suffix} PARENT_SCOPE)
  endif()
endfunction()

# add_wine_run(NAME <name> PROGRAM <target> SESSION <session> [ARGS <arguments...>])
# One run of a Windows test program under Wine, in the session.
function(add_wine_run)
  cmake_parse_arguments(ARG "" "NAME;PROGRAM;SESSION" "ARGS" ${ARGN})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_PROGRAM} ${ARG_ARGS})
  set_tests_properties(${ARG_NAME} PROPERTIES
    FIXTURES_REQUIRED "wine_display;${ARG_SESSION}" SKIP_RETURN_CODE 77 RESOURCE_LOCK display
    ENVIRONMENT "WINE_SESSION=${ARG_SESSION}")
endfunction()

# add_wine_test(NAME <name> SOURCES <files...> [LIBRARIES <libs...>] [SESSIONS <sessions...>])
# A GoogleTest program for Windows, run as one test under Wine in each of
# the sessions (default: "wine").
function(add_wine_test)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES;SESSIONS" ${ARGN})
  if(NOT ARG_SESSIONS)
    set(ARG_SESSIONS wine)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE GTest::gtest_main ${ARG_LIBRARIES})
  use_gtest_header(${ARG_NAME})
  foreach(session IN LISTS ARG_SESSIONS)
    wine_test_name(test ${ARG_NAME} ${session})
    add_wine_run(NAME ${test} PROGRAM ${ARG_NAME} SESSION ${session})
  endforeach()
endfunction()

# add_wine_script_test(NAME <name> COMMAND <command...>)
# A shell script that drives Windows programs itself (through the emulator
# script in WINE_RUN) and the virtual display, in the session "wine".
function(add_wine_script_test)
  cmake_parse_arguments(ARG "" "NAME" "COMMAND" ${ARGN})
  add_test(NAME ${ARG_NAME} COMMAND ${ARG_COMMAND})
  set_tests_properties(${ARG_NAME} PROPERTIES
    FIXTURES_REQUIRED "wine_display;wine" SKIP_RETURN_CODE 77 RESOURCE_LOCK display
    ENVIRONMENT "WINE_SESSION=wine;WINE_RUN=${WINE_TOOLS}/wine-run.sh;WINE_ENV=${WINE_TOOLS}/wine-env.sh")
endfunction()
