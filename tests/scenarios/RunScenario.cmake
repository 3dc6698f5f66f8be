# Runs one scenario with a fresh data folder and checks the exit code.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${PROGRAM} --headless --scenario ${SCENARIO} --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL EXPECTED)
  message(FATAL_ERROR "exit code ${rc}, expected ${EXPECTED}\n${err}")
endif()
