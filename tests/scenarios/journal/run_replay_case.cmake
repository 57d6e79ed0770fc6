# Plays SCRIPT headless (fixture ASSETS, fresh DATA_DIR, in WORK_DIR), then replays every battle
# journal it left: each must replay headless with exit status 0, and replaying the last one in a
# script must give the same battle state and statistics as the script's own end.
file(REMOVE_RECURSE ${DATA_DIR} ${DATA_DIR}-replay)
file(MAKE_DIRECTORY ${WORK_DIR})
get_filename_component(case ${SCRIPT} NAME_WE)
set(played_state ${WORK_DIR}/${case}-played.json)
set(played_stats ${WORK_DIR}/${case}-played-stats.json)
file(READ ${SCRIPT} script_text)
file(WRITE ${WORK_DIR}/${case}-play.txt
     "${script_text}\ndump state ${played_state}\ndump stats ${played_stats}\n")
set(common --headless --assets ${ASSETS} --lang en --seed 1)
execute_process(COMMAND ${PROGRAM} ${common} --data-dir ${DATA_DIR} --script ${WORK_DIR}/${case}-play.txt
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "playing ${case} failed (${status}):\n${out}${err}")
endif()

# Finished journals sort by name; battles of the same second carry -2, -3 ... at the end.
file(GLOB journals ${DATA_DIR}/battles/*.journal)
if(NOT journals)
  message(FATAL_ERROR "${case} left no battle journal")
endif()
set(keyed)
foreach(journal ${journals})
  get_filename_component(name ${journal} NAME_WE)
  set(number 1)
  if(name MATCHES "^(.*-(easy|normal|hard))-([0-9]+)$")
    set(name ${CMAKE_MATCH_1})
    set(number ${CMAKE_MATCH_3})
  endif()
  string(LENGTH "${number}" digits)
  math(EXPR pad "6 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  list(APPEND keyed "${name}|${zeros}${number}|${journal}")
endforeach()
list(SORT keyed)

foreach(entry ${keyed})
  string(REGEX REPLACE "^[^|]*\\|[^|]*\\|" "" journal "${entry}")
  execute_process(COMMAND ${PROGRAM} --headless --assets ${ASSETS} --data-dir ${DATA_DIR}-replay --replay ${journal}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${case}: replaying ${journal} gave ${status}:\n${out}${err}")
  endif()
  message("${case}: ${out}")
endforeach()
if(EXISTS ${DATA_DIR}-replay/store.txt)
  message(FATAL_ERROR "${case}: a headless replay wrote the save store")
endif()

list(GET keyed -1 last)
string(REGEX REPLACE "^[^|]*\\|[^|]*\\|" "" last "${last}")
set(replayed_state ${WORK_DIR}/${case}-replayed.json)
set(replayed_stats ${WORK_DIR}/${case}-replayed-stats.json)
file(WRITE ${WORK_DIR}/${case}-replay.txt
     "replay ${last}\ndump state ${replayed_state}\ndump stats ${replayed_stats}\n")
execute_process(COMMAND ${PROGRAM} ${common} --data-dir ${DATA_DIR}-replay --script ${WORK_DIR}/${case}-replay.txt
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${case}: the scripted replay failed (${status}):\n${out}${err}")
endif()

file(READ ${played_state} played)
file(READ ${replayed_state} replayed)
string(JSON played_battle GET "${played}" battle)
string(JSON replayed_battle GET "${replayed}" battle)
# A script that left its last battle after it ended has no battle to compare: the journal ends
# with the battle's end, so the replay stops there.
if(played_battle STREQUAL "" OR played_battle STREQUAL "null")
  return()
endif()
if(NOT played_battle STREQUAL replayed_battle)
  message(FATAL_ERROR "${case}: the replayed battle differs from the played one:\n"
                      "played:   ${played_battle}\nreplayed: ${replayed_battle}")
endif()
file(READ ${played_stats} played)
file(READ ${replayed_stats} replayed)
if(NOT played STREQUAL replayed)
  message(FATAL_ERROR "${case}: the replayed statistics differ:\nplayed:   ${played}\nreplayed: ${replayed}")
endif()
