# Records the built-in player's run of LEVEL with SEED as a replay, plays the replay back and
# requires the very same result line (outcome, time, kills, head shots, health, reward); then
# requires that a copy naming another build, and copies cut short, are refused with exit code 2
# and one line naming the file.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
set(tape ${DATA}/run.replay)
execute_process(COMMAND ${PROGRAM} --headless --autoplay --level ${LEVEL} --seed ${SEED} --data-dir ${DATA}/record
                        --record ${tape}
                RESULT_VARIABLE rc OUTPUT_VARIABLE recorded ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${tape})
  message(FATAL_ERROR "recording failed (exit code ${rc})\n${err}")
endif()
execute_process(COMMAND ${PROGRAM} --headless --replay ${tape} --data-dir ${DATA}/play
                RESULT_VARIABLE rc OUTPUT_VARIABLE played ERROR_VARIABLE err)
message("recorded: ${recorded}played:   ${played}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${rc}\n${err}")
endif()
string(REGEX REPLACE ",\"replayFrames\":[0-9]+" "" played_result "${played}")
if(NOT played_result STREQUAL recorded)
  message(FATAL_ERROR "the replay did not reproduce the recorded run")
endif()

file(READ ${tape} text)
function(expect_refused name content pattern)
  set(file ${DATA}/${name}.replay)
  file(WRITE ${file} "${content}")
  execute_process(COMMAND ${PROGRAM} --headless --replay ${file} --data-dir ${DATA}/${name}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "${name}: exit code ${rc}, not 2\n${out}${err}")
  endif()
  if(NOT err MATCHES "fieldfire: [^\n]*${name}\\.replay[^\n]*${pattern}")
    message(FATAL_ERROR "${name}: no line naming the file and saying \"${pattern}\":\n${err}")
  endif()
  if(out MATCHES "outcome")
    message(FATAL_ERROR "${name}: a refused replay was played:\n${out}")
  endif()
endfunction()

string(REGEX REPLACE "\"build\":\"[^\"]*\"" "\"build\":\"fieldfire-0000older000\"" other "${text}")
expect_refused(other-build "${other}" "recorded by build fieldfire-0000older000")
string(LENGTH "${text}" length)
math(EXPR half "${length} / 2")
string(SUBSTRING "${text}" 0 ${half} cut)
expect_refused(cut-in-half "${cut}" "cut short")
string(SUBSTRING "${text}" 0 40 head)
expect_refused(cut-in-description "${head}" "cut short")
string(REGEX REPLACE "end [0-9]+\n$" "" no_end "${text}")
expect_refused(no-end-line "${no_end}" "cut short")
expect_refused(empty "" "not a Fieldfire replay")
