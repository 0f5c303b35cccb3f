# Building the packages twice from the same sources gives the same bytes:
# the MSI (and with it its product and package codes) and the zip. The two
# builds run two seconds apart, so a time stamp taken from the clock shows.
#   cmake <the options of build_msi.cmake but WORK_DIR and OUTPUT>
#         -DREADME=<README.txt> -DLICENSE=<LICENSE.txt> -DSCRATCH=<folder> -P reproducible_test.cmake
set(installer ${CMAKE_CURRENT_LIST_DIR}/..)
file(REMOVE_RECURSE ${SCRATCH})

foreach(round 1 2)
  if(round EQUAL 2)
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 2)
  endif()
  set(WORK_DIR ${SCRATCH}/msi${round}.work)
  set(OUTPUT ${SCRATCH}/package${round}.msi)
  include(${installer}/build_msi.cmake)
  set(FILES ${SAVER} ${README} ${LICENSE})
  set(WORK_DIR ${SCRATCH}/zip${round}.work)
  set(OUTPUT ${SCRATCH}/package${round}.zip)
  include(${installer}/../cmake/build_zip.cmake)
endforeach()

set(failed FALSE)
foreach(kind msi zip)
  file(SHA256 ${SCRATCH}/package1.${kind} first)
  file(SHA256 ${SCRATCH}/package2.${kind} second)
  if(NOT first STREQUAL second)
    message(SEND_ERROR "two builds of the ${kind} differ")
    set(failed TRUE)
  endif()
endforeach()
if(NOT failed)
  file(REMOVE_RECURSE ${SCRATCH})
  message(STATUS "two builds of the MSI and of the zip are byte for byte the same")
endif()
