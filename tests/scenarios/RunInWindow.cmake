# Runs a scenario in a window (offscreen) and checks that it passed and saved a real picture.
file(REMOVE_RECURSE ${DATA})
file(REMOVE ${PICTURE})
execute_process(COMMAND ${PROGRAM} --scenario ${SCENARIO} --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${err}")
endif()
if(NOT EXISTS ${PICTURE})
  message(FATAL_ERROR "no picture was saved at ${PICTURE}\n${err}")
endif()
file(SIZE ${PICTURE} bytes)
# A blank or one-colour frame compresses to almost nothing; a drawn scene does not.
if(bytes LESS 30000)
  message(FATAL_ERROR "the picture is ${bytes} bytes: nothing much was drawn")
endif()
