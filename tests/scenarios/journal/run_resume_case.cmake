# A battle killed with SIGKILL at random frames, relaunched and resumed, then continued without
# further input, must end in the same state as the same battle never interrupted, with the same
# save store (each diamond saved once). PREFIX is the script up to the battle's last input;
# KILL_FRAMES bounds how many frames after it the kill is asked for.
file(REMOVE_RECURSE ${WORK_DIR}/resume)
file(MAKE_DIRECTORY ${WORK_DIR}/resume)
set(dir ${WORK_DIR}/resume)
set(common --headless --assets ${ASSETS} --lang en --seed 1)
file(READ ${PREFIX} prefix)
set(finish "seconds 150\ndump state @STATE@\n")

# The battle never interrupted.
string(REPLACE "@STATE@" "${dir}/reference.json" tail "${finish}")
file(WRITE ${dir}/reference.txt "${prefix}\n${tail}")
execute_process(COMMAND ${PROGRAM} ${common} --data-dir ${dir}/data-reference --script ${dir}/reference.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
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
string(REGEX MATCHALL "\ntap " prefix_taps "\n${prefix}")
list(LENGTH prefix_taps expected_taps)
# Back closes the pause menu the battle comes back with; a battle that was killed in the middle
# of its end comes back over, and Back leaves its end panel alone.
string(CONCAT resume "frames 2\nframe resume_yes_en.png visible\npress resume_yes_en.png\nframes 2\n"
       "key back\nframes 1\n")
foreach(run RANGE 1 ${KILLS})
  # A random frame after the last input, in the first half of the battle; the program goes on
  # for a moment after it says so, so the kill lands a little later still.
  string(RANDOM LENGTH 4 ALPHABET 0123456789 draw)
  math(EXPR frames "(1${draw} - 10000) * ${KILL_FRAMES} / 10000 + 1")
  set(data ${dir}/data-${run})
  file(WRITE ${dir}/killed-${run}.txt "${prefix}\nframes ${frames}\necho kill-now\nseconds 100000\n")
  execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/kill_on_signal_line.sh ${PROGRAM} ${common} --data-dir ${data}
                          --script ${dir}/killed-${run}.txt
                  OUTPUT_VARIABLE killed TIMEOUT 120)
  if(NOT killed MATCHES "exit status 137")
    message(FATAL_ERROR "run ${run}: the battle was not killed (${killed})")
  endif()
  set(taps 0)
  if(EXISTS ${data}/battles/current.journal)
    file(STRINGS ${data}/battles/current.journal tap_lines REGEX " tap ")
    list(LENGTH tap_lines taps)
  endif()
  if(NOT taps EQUAL expected_taps)
    message(FATAL_ERROR "run ${run}: killed ${frames} frames after the inputs, the battle left no unfinished "
                        "journal with its ${expected_taps} taps")
  endif()
  file(STRINGS ${data}/battles/current.journal last_lines)
  list(GET last_lines -1 last_line)
  string(REPLACE "@STATE@" "${dir}/resumed-${run}.json" tail "${finish}")
  file(WRITE ${dir}/resume-${run}.txt "${resume}${tail}")
  execute_process(COMMAND ${PROGRAM} ${common} --data-dir ${data} --script ${dir}/resume-${run}.txt
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run}: resuming after a kill at \"${last_line}\" failed (${status}):\n${out}${err}")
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
  message("run ${run}: killed ${frames} frames after the inputs, at \"${last_line}\"; resumed to the same end")
endforeach()

# Discarding, in Chinese: the prompt goes, the journal is kept aside as abandoned, the main menu
# takes touches again.
set(data ${dir}/data-discard)
file(WRITE ${dir}/killed-discard.txt "${prefix}\nframes 600\necho kill-now\nseconds 100000\n")
execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/kill_on_signal_line.sh ${PROGRAM} ${common} --data-dir ${data}
                        --script ${dir}/killed-discard.txt
                OUTPUT_QUIET TIMEOUT 120)
file(WRITE ${dir}/discard.txt "frames 2\nframe resume_yes_zh.png visible\nscreenshot ${dir}/resume-prompt-zh.png\n"
                              "press resume_no_zh.png\nframes 2\nframe resume_no_zh.png absent\n"
                              "expect state /scene HelloWorld\n")
execute_process(COMMAND ${PROGRAM} --headless --assets ${ASSETS} --lang zh --data-dir ${data} --script ${dir}/discard.txt
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "discarding the unfinished battle failed (${status}):\n${out}${err}")
endif()
file(GLOB abandoned ${data}/battles/*-abandoned.journal)
if(NOT abandoned OR EXISTS ${data}/battles/current.journal)
  message(FATAL_ERROR "the discarded battle's journal was not kept as abandoned")
endif()
