# Runs one scenario twice, each time with a fresh data folder, and compares what it printed.
foreach(run 1 2)
  file(REMOVE_RECURSE ${DATA}-${run})
  execute_process(COMMAND ${PROGRAM} --headless --scenario ${SCENARIO} --data-dir ${DATA}-${run}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out${run} ERROR_QUIET)
endforeach()
if(NOT out1 STREQUAL out2)
  message(FATAL_ERROR "the two runs differ:\n--- first\n${out1}\n--- second\n${out2}")
endif()
message("${out1}")
