# Builds a zip of FILES, each stored under its own name, stamped with the
# source date (source_date.cmake) and without owner or extra time fields, so
# that the same sources give the same bytes.
#   cmake "-DFILES=<a;b>" -DSOURCE_DIR=<the project> -DWORK_DIR=<scratch folder> -DOUTPUT=<.zip>
#         -P build_zip.cmake
foreach(var FILES SOURCE_DIR WORK_DIR OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "build_zip.cmake: ${var} is not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)

find_program(ZIP zip REQUIRED)
find_program(TOUCH touch REQUIRED)
find_program(CHMOD chmod REQUIRED)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(names "")
foreach(path IN LISTS FILES)
  get_filename_component(name ${path} NAME)
  file(COPY_FILE ${path} ${WORK_DIR}/${name})
  list(APPEND names ${name})
endforeach()
execute_process(COMMAND ${CHMOD} 644 ${names} WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${TOUCH} -d @${SOURCE_DATE} ${names} WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)

# Zip records local times: read them in UTC. -X: no owner or extra time
# fields; -D: no folder entries.
set(ENV{TZ} UTC)
get_filename_component(output_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_dir})
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${ZIP} -q -X -D ${OUTPUT} ${names}
  WORKING_DIRECTORY ${WORK_DIR} COMMAND_ERROR_IS_FATAL ANY)
