# Writes the package's changelog.gz, Debian's changelog of a native package:
# changelog.in with its newest entry dated by the source date
# (source_date.cmake), so that it says when the release was committed and
# two builds of one commit give the same bytes. Run at every build, as the
# commit changes without CMake knowing.
#   cmake -DTEMPLATE=<changelog.in> -DPROJECT_VERSION=<version> -DCPACK_PACKAGE_CONTACT=<maintainer>
#         -DSOURCE_DIR=<the project> -DOUTPUT=<changelog.gz> -P write_changelog.cmake
foreach(var TEMPLATE PROJECT_VERSION CPACK_PACKAGE_CONTACT SOURCE_DIR OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "write_changelog.cmake: ${var} is not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/source_date.cmake)

# Debian's date format, RFC 5322, in English whatever the locale.
set(ENV{LC_ALL} C)
execute_process(COMMAND date -u -R -d @${SOURCE_DATE}
  OUTPUT_VARIABLE CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# configure_file leaves an unchanged text alone; gzip -n stores no name or time.
get_filename_component(output_dir ${OUTPUT} DIRECTORY)
configure_file(${TEMPLATE} ${output_dir}/changelog @ONLY)
execute_process(COMMAND gzip -9n -c changelog WORKING_DIRECTORY ${output_dir}
  OUTPUT_FILE ${OUTPUT} COMMAND_ERROR_IS_FATAL ANY)
