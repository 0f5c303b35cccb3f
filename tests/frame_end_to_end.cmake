# The frame tool end to end: it writes a PNG, applies the settings it is
# given as the store would load them, answers --help and --version, and
# turns a bad flag away with exit code 2.
# Run with -DPROGRAM=<corvaplexine-frame> -DOUTPUT=<png path> -DVERSION=<x.y.z.w>.
function(run_frame output)
  file(REMOVE "${output}")
  execute_process(COMMAND "${PROGRAM}" --width 96 --height 64 --frames 3 --seed 7 ${ARGN} --output "${output}"
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "renderer failed with ${result} for ${ARGN}")
  endif()
endfunction()

run_frame("${OUTPUT}" --size 8)
file(READ "${OUTPUT}" signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUTPUT} is not a PNG (starts ${signature})")
endif()

# A Size below 6 loads as 6; another Size draws another picture.
run_frame("${OUTPUT}.size3.png" --size 3)
run_frame("${OUTPUT}.size6.png" --size 6)
file(SHA256 "${OUTPUT}.size3.png" size3)
file(SHA256 "${OUTPUT}.size6.png" size6)
file(SHA256 "${OUTPUT}" size8)
if(NOT size3 STREQUAL size6)
  message(FATAL_ERROR "--size 3 and --size 6 drew different frames")
endif()
if(size8 STREQUAL size6)
  message(FATAL_ERROR "--size 8 drew the frame of --size 6: the setting was not applied")
endif()

execute_process(COMMAND "${PROGRAM}" --help RESULT_VARIABLE result OUTPUT_VARIABLE usage)
if(NOT result EQUAL 0 OR NOT usage MATCHES "^usage: corvaplexine-frame --width W --height H --output FILE")
  message(FATAL_ERROR "--help gave ${result}: ${usage}")
endif()
execute_process(COMMAND "${PROGRAM}" --version RESULT_VARIABLE result OUTPUT_VARIABLE version)
if(NOT result EQUAL 0 OR NOT version STREQUAL "corvaplexine-frame ${VERSION}\n")
  message(FATAL_ERROR "--version gave ${result}: ${version}")
endif()

execute_process(
  COMMAND "${PROGRAM}" --width 96 --height 64 --bogus 1 --output "${OUTPUT}.bad"
  RESULT_VARIABLE result ERROR_VARIABLE message)
if(NOT result EQUAL 2)
  message(FATAL_ERROR "a bad flag gave exit code ${result}, not 2")
endif()
if(EXISTS "${OUTPUT}.bad")
  message(FATAL_ERROR "a bad command line still wrote a file")
endif()

execute_process(
  COMMAND "${PROGRAM}" --width 8 --height 8 --output "${OUTPUT}.missing/dir/x.png"
  RESULT_VARIABLE result ERROR_VARIABLE message)
if(result EQUAL 0)
  message(FATAL_ERROR "writing into a missing directory claimed success")
endif()
