# The frame tool's animation end to end: --animate writes an animated WebP
# that libwebp's webpmux reads back with the canvas, the frame count (the
# first paint and one per tick) and the frame duration asked for; a bad
# rate is turned away with exit code 2 and one line, and a file that cannot
# be written gives exit code 1 and leaves nothing behind.
# Run with -DPROGRAM=<corvaplexine-frame> -DWEBPMUX=<webpmux> -DOUTPUT=<folder for its files>.
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")

# webpmux -info: the canvas, the count, then one row per frame whose seventh
# column is its duration in milliseconds.
function(check_animation file width height frames duration)
  execute_process(COMMAND "${WEBPMUX}" -info "${file}" RESULT_VARIABLE result OUTPUT_VARIABLE info)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "webpmux cannot read ${file}: ${info}")
  endif()
  if(NOT info MATCHES "Canvas size: ${width} x ${height}\n")
    message(FATAL_ERROR "${file} is not ${width} x ${height}:\n${info}")
  endif()
  if(NOT info MATCHES "Number of frames: ${frames}\n")
    message(FATAL_ERROR "${file} does not hold ${frames} frames:\n${info}")
  endif()
  string(REGEX MATCHALL "\n *[0-9]+:[^\n]*" rows "${info}")
  list(LENGTH rows count)
  if(NOT count EQUAL frames)
    message(FATAL_ERROR "webpmux lists ${count} frames of ${file}, not ${frames}:\n${info}")
  endif()
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^[\n ]+" "" row "${row}")
    string(REGEX REPLACE " +" ";" columns "${row}")
    list(GET columns 6 shown)
    if(NOT shown EQUAL duration)
      message(FATAL_ERROR "a frame of ${file} lasts ${shown} ms, not ${duration}:\n${info}")
    endif()
  endforeach()
endfunction()

# The first paint and four ticks, at 25 frames a second: five frames of 40 ms.
set(animation "${OUTPUT}/cloth.webp")
execute_process(
  COMMAND "${PROGRAM}" --width 96 --height 64 --frames 4 --seed 7 --animate 25 --output "${animation}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the animation failed with ${result}")
endif()
check_animation("${animation}" 96 64 5 40)

# Bad rates: exit code 2, one line that names the option, no file.
foreach(rate 0 101 x)
  execute_process(
    COMMAND "${PROGRAM}" --width 96 --height 64 --animate ${rate} --output "${OUTPUT}/bad.webp"
    RESULT_VARIABLE result ERROR_VARIABLE message)
  if(NOT result EQUAL 2 OR NOT message MATCHES "^corvaplexine-frame: [^\n]*--animate[^\n]*\n$")
    message(FATAL_ERROR "--animate ${rate} gave exit code ${result} and: ${message}")
  endif()
  if(EXISTS "${OUTPUT}/bad.webp")
    message(FATAL_ERROR "--animate ${rate} still wrote a file")
  endif()
endforeach()

# Paths that cannot be written: in a missing folder, and over a folder, where
# the animation is encoded and written beside it before the rename fails.
file(MAKE_DIRECTORY "${OUTPUT}/folder")
foreach(path "${OUTPUT}/missing/cloth.webp" "${OUTPUT}/folder")
  execute_process(
    COMMAND "${PROGRAM}" --width 96 --height 64 --frames 2 --animate 30 --output "${path}"
    RESULT_VARIABLE result ERROR_VARIABLE message)
  if(NOT result EQUAL 1 OR NOT message MATCHES "^corvaplexine-frame: cannot write [^\n]*\n$")
    message(FATAL_ERROR "writing ${path} gave exit code ${result} and: ${message}")
  endif()
endforeach()
file(GLOB left "${OUTPUT}/*")
list(SORT left)
if(NOT left STREQUAL "${OUTPUT}/cloth.webp;${OUTPUT}/folder")
  message(FATAL_ERROR "files were left behind: ${left}")
endif()
