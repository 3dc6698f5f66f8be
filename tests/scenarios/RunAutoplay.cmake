# Lets the built-in player play one campaign level headless and requires a win.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${PROGRAM} --headless --autoplay --level ${LEVEL} --seed ${SEED} --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${err}")
endif()
if(NOT out MATCHES "\"outcome\":\"won\"")
  message(FATAL_ERROR "level ${LEVEL} with seed ${SEED} was not won\n${err}")
endif()
