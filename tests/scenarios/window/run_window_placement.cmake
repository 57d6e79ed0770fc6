# Runs the game in a real window under a virtual X server with a window manager, several times
# on one data folder: the window's place, size and full screen carry from run to run, and a
# damaged placement file gives the default window.
set(data ${WORK_DIR}/data-window-placement)
file(REMOVE_RECURSE ${data})
set(ENV{ASAN_OPTIONS} "detect_leaks=0")

function(run_window script)
  execute_process(
    COMMAND xvfb-run -a -s "-screen 0 1024x768x24" ${CMAKE_CURRENT_LIST_DIR}/with_window_manager.sh
            ${PROGRAM} --data-dir ${data} --script ${CMAKE_CURRENT_LIST_DIR}/${script}
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  message("${script}:\n${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} failed with status ${status}")
  endif()
  set(run_output "${out}${err}" PARENT_SCOPE)
endfunction()

run_window(first_run.txt)
run_window(second_run.txt)
run_window(third_run.txt)
foreach(broken "quillmere-window 1\n10 20 0 480 0\n" "not a placement" "quillmere-window 1\n1 2 3\n")
  file(WRITE ${data}/window.txt "${broken}")
  run_window(broken_file_run.txt)
  if(NOT run_output MATCHES "ignoring the window placement")
    message(FATAL_ERROR "a damaged placement file was not reported")
  endif()
endforeach()
