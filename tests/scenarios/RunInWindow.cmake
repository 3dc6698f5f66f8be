# Runs a scenario in a window (offscreen), or the program with ARGS (a list) in place of the
# scenario, and checks that it passed and saved a real picture; MATCH, when given, must be in
# what it printed.
file(REMOVE_RECURSE ${DATA})
file(REMOVE ${PICTURE})
if(DEFINED ARGS)
  string(REPLACE "," ";" args "${ARGS}")
else()
  set(args --scenario ${SCENARIO})
endif()
execute_process(COMMAND ${PROGRAM} ${args} --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${err}")
endif()
if(DEFINED MATCH AND NOT out MATCHES "${MATCH}")
  message(FATAL_ERROR "the output does not hold ${MATCH}\n${err}")
endif()
if(NOT EXISTS ${PICTURE})
  message(FATAL_ERROR "no picture was saved at ${PICTURE}\n${err}")
endif()
file(SIZE ${PICTURE} bytes)
# A blank or one-colour frame compresses to almost nothing; a drawn scene does not.
if(bytes LESS 30000)
  message(FATAL_ERROR "the picture is ${bytes} bytes: nothing much was drawn")
endif()
