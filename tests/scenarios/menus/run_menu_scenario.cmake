# Runs the game headless on SCRIPT with the generated ASSETS, a fresh DATA_DIR and the language
# LANG, in WORK_DIR (where the script may write dumps and screenshots); fails when the run fails.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${PROGRAM} --headless --data-dir ${DATA_DIR} --assets ${ASSETS} --lang ${LANG}
                        --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the run failed with status ${status}")
endif()
