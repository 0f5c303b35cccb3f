# Sets SOURCE_DATE, the time stamped into the packages (MSI, zip, .deb), in seconds since 1970:
# SOURCE_DATE_EPOCH when the environment sets it, else the time of the last
# commit of SOURCE_DIR, so that building one commit twice gives the same bytes.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(SOURCE_DATE $ENV{SOURCE_DATE_EPOCH})
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE SOURCE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
endif()
if(NOT SOURCE_DATE MATCHES "^[0-9]+$")
  # Not a git checkout: the first day that zip files can record.
  set(SOURCE_DATE 315532800)
endif()
