# Lets the built-in player play one campaign level (LEVEL) or one survival wave (SURVIVAL chapter,
# WAVE) headless and requires a win.
file(REMOVE_RECURSE ${DATA})
if(DEFINED SURVIVAL)
  set(play --survival ${SURVIVAL} --wave ${WAVE})
  set(what "survival chapter ${SURVIVAL} wave ${WAVE}")
else()
  set(play --level ${LEVEL})
  set(what "level ${LEVEL}")
endif()
execute_process(COMMAND ${PROGRAM} --headless --autoplay ${play} --seed ${SEED} --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${err}")
endif()
if(NOT out MATCHES "\"outcome\":\"won\"")
  message(FATAL_ERROR "${what} with seed ${SEED} was not won\n${err}")
endif()
