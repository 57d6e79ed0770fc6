# A battle killed with SIGKILL at random moments, relaunched and resumed, then continued without
# further input, must end in the same state as the same battle never interrupted, with the same
# save store (each diamond saved once). PREFIX is the script up to the battle's last input.
file(REMOVE_RECURSE ${WORK_DIR}/resume)
file(MAKE_DIRECTORY ${WORK_DIR}/resume)
set(dir ${WORK_DIR}/resume)
set(common --headless --assets ${ASSETS} --lang en --seed 1)
file(READ ${PREFIX} prefix)
set(finish "seconds 150\ndump state @STATE@\n")

function(now_ms out)
  execute_process(COMMAND date +%s%3N OUTPUT_VARIABLE ms OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} ${ms} PARENT_SCOPE)
endfunction()

# How long the inputs take, and the whole battle, so the kills land inside the battle.
file(WRITE ${dir}/inputs.txt "${prefix}\n")
now_ms(t0)
execute_process(COMMAND ${PROGRAM} ${common} --data-dir ${dir}/data-inputs --script ${dir}/inputs.txt
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET TIMEOUT 120)
now_ms(t1)
string(REPLACE "@STATE@" "${dir}/reference.json" tail "${finish}")
file(WRITE ${dir}/reference.txt "${prefix}\n${tail}")
execute_process(COMMAND ${PROGRAM} ${common} --data-dir ${dir}/data-reference --script ${dir}/reference.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
now_ms(t2)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the uninterrupted battle failed (${status}):\n${out}${err}")
endif()
file(READ ${dir}/reference.json reference)
string(JSON reference_battle GET "${reference}" battle)
string(JSON reference_save GET "${reference}" save)
string(JSON over GET "${reference}" battle levelOver)
if(NOT over STREQUAL "ON" AND NOT over STREQUAL "true")
  message(FATAL_ERROR "the uninterrupted battle did not end: ${reference_battle}")
endif()
math(EXPR inputs_ms "${t1} - ${t0}")
math(EXPR battle_ms "${t2} - ${t1} - ${inputs_ms}")
message("the inputs take ${inputs_ms} ms, the battle after them ${battle_ms} ms")
if(battle_ms LESS 50)
  set(battle_ms 50)
endif()

string(REGEX MATCHALL "\ntap " prefix_taps "\n${prefix}")
list(LENGTH prefix_taps expected_taps)
file(WRITE ${dir}/killed.txt "${prefix}\nseconds 100000\n")
# Back closes the pause menu the battle comes back with; a battle that was killed in the middle
# of its end comes back over, and Back leaves its end panel alone.
string(CONCAT resume "frames 2\nframe resume_yes_en.png visible\npress resume_yes_en.png\nframes 2\n"
       "key back\nframes 1\n")
foreach(run RANGE 1 ${KILLS})
  # A random moment between the last input and half of the battle; a kill that came after the
  # battle's end (a slow machine) is tried again sooner.
  string(RANDOM LENGTH 4 ALPHABET 0123456789 draw)
  math(EXPR delay_ms "${inputs_ms} + 10 + (1${draw} - 10000) * ${battle_ms} / 20000")
  set(data ${dir}/data-${run})
  set(low 0)
  math(EXPR high "${inputs_ms} + ${battle_ms}")
  foreach(attempt RANGE 1 12)
    file(REMOVE_RECURSE ${data})
    math(EXPR whole "${delay_ms} / 1000")
    math(EXPR part "${delay_ms} % 1000")
    string(LENGTH "${part}" digits)
    math(EXPR pad "3 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    execute_process(COMMAND timeout -s KILL ${whole}.${zeros}${part} ${PROGRAM} ${common} --data-dir ${data}
                            --script ${dir}/killed.txt
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    set(taps 0)
    if(EXISTS ${data}/battles/current.journal)
      file(STRINGS ${data}/battles/current.journal tap_lines REGEX " tap ")
      list(LENGTH tap_lines taps)
      if(taps EQUAL expected_taps)
        break()
      endif()
      # Too early: the battle had not had all its inputs.
      set(low ${delay_ms})
    else()
      # Too late: the battle had ended.
      set(high ${delay_ms})
    endif()
    math(EXPR delay_ms "(${low} + ${high}) / 2")
  endforeach()
  if(NOT EXISTS ${data}/battles/current.journal OR NOT taps EQUAL expected_taps)
    message(FATAL_ERROR "run ${run}: no kill landed between the battle's last input and its end")
  endif()
  file(STRINGS ${data}/battles/current.journal last_lines)
  list(GET last_lines -1 last_line)
  string(REPLACE "@STATE@" "${dir}/resumed-${run}.json" tail "${finish}")
  file(WRITE ${dir}/resume-${run}.txt "${resume}${tail}")
  execute_process(COMMAND ${PROGRAM} ${common} --data-dir ${data} --script ${dir}/resume-${run}.txt
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run}: resuming after a kill at ${delay_ms} ms failed (${status}):\n${out}${err}")
  endif()
  file(READ ${dir}/resumed-${run}.json resumed)
  string(JSON resumed_battle GET "${resumed}" battle)
  string(JSON resumed_save GET "${resumed}" save)
  if(NOT resumed_battle STREQUAL reference_battle)
    message(FATAL_ERROR "run ${run}: killed at \"${last_line}\" and resumed, the battle ended otherwise:\n"
                        "uninterrupted: ${reference_battle}\nresumed: ${resumed_battle}")
  endif()
  if(NOT resumed_save STREQUAL reference_save)
    message(FATAL_ERROR "run ${run}: killed at \"${last_line}\" and resumed, the store differs:\n"
                        "uninterrupted: ${reference_save}\nresumed: ${resumed_save}")
  endif()
  message("run ${run}: killed after ${delay_ms} ms at \"${last_line}\", resumed to the same end")
endforeach()
