# Runs the game headless in English on SCRIPT with the asset path ASSETS and a fresh DATA_DIR, in
# WORK_DIR (where the script writes its dumps and screenshots); fails when the run fails.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${PROGRAM} --headless --data-dir ${DATA_DIR} --assets ${ASSETS} --lang en --seed 1
                        --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the run failed with status ${status}")
endif()
