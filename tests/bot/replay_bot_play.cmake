# Writes the bot's script of one play (BOT script SPEC PROFILE SEED) and plays it with the real
# binary on a fresh data folder; the script's own last lines check the outcome and the lives.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${BOT} script ${SPEC} ${PROFILE} ${SEED} --collections ${COLLECTIONS} --assets ${ASSETS}
                OUTPUT_FILE ${WORK_DIR}/play.txt RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 300)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the bot could not play ${SPEC} ${PROFILE} ${SEED}: ${err}")
endif()
execute_process(COMMAND ${PROGRAM} --headless --seed ${SEED} --data-dir ${WORK_DIR}/data --assets ${ASSETS}
                        --script ${WORK_DIR}/play.txt
                WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 300)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the binary did not end the play as the bot did (status ${status}):\n${err}")
endif()
