# Fails unless PROGRAM imports only DLLs that every Windows has: no mingw,
# libgcc or libstdc++ DLLs to ship beside it.
#   cmake -DOBJDUMP=<objdump> -DPROGRAM=<file.exe> -P imports_check.cmake
cmake_minimum_required(VERSION 3.25)
set(windows_dlls
  kernel32.dll user32.dll gdi32.dll comctl32.dll shell32.dll advapi32.dll
  ole32.dll shlwapi.dll msvcrt.dll)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM}
  OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed: ${result}")
endif()

string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${headers}")
if(NOT lines)
  message(FATAL_ERROR "${PROGRAM} lists no imported DLLs")
endif()
foreach(line IN LISTS lines)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST windows_dlls)
    list(APPEND foreign ${dll})
  endif()
  message(STATUS "imports ${dll}")
endforeach()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} imports DLLs that are not Windows' own: ${foreign}")
endif()
