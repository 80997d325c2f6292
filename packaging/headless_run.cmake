# Runs the program headless in a fresh data folder and keeps its chatter out of the build log unless it
# fails. -DPROGRAM= -DDATA= -DSCRIPT= -DSHOTS=
file(REMOVE_RECURSE ${DATA})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
          ${PROGRAM} --headless --date 2026-04-30 --data-dir ${DATA} --script ${SCRIPT} --shots ${SHOTS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(REMOVE_RECURSE ${DATA})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed (${rc}):\n${out}")
endif()
