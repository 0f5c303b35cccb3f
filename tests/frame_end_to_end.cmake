# Run with -DPROGRAM=<corvaplexine-frame> -DOUTPUT=<png path>.
file(REMOVE "${OUTPUT}")
execute_process(
  COMMAND "${PROGRAM}" --width 96 --height 64 --frames 3 --seed 7 --size 8 --output "${OUTPUT}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "renderer failed with ${result}")
endif()
file(READ "${OUTPUT}" signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${OUTPUT} is not a PNG (starts ${signature})")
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
