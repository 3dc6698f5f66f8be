# Runs one benchmark of a bench program, briefly: its times are not looked at, only whether it
# measured the world it was meant to build. PASS 1 wants exit code 0, PASS 0 a failed program;
# either way the output must match EXPECT.
execute_process(COMMAND ${PROGRAM} --benchmark_filter=${FILTER} --benchmark_min_time=0.01
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(PASS AND NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}, wanted 0")
endif()
if(NOT PASS AND rc EQUAL 0)
  message(FATAL_ERROR "exit code 0: a benchmark of an empty world passed")
endif()
if(NOT "${out}${err}" MATCHES "${EXPECT}")
  message(FATAL_ERROR "the output does not show \"${EXPECT}\"")
endif()
