# Runs a cross-built test program under its emulator, starting it again when
# the emulator fails to start it (see run_program.cmake), and shows its output.
#   cmake "-DEMULATOR=wine|..." -DPROGRAM=<file> -P run_emulated.cmake
include("${CMAKE_CURRENT_LIST_DIR}/run_program.cmake")
string(REPLACE "|" ";" emulator "${EMULATOR}")
run_program(run "${emulator}" COMMAND ${emulator} "${PROGRAM}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${run_out}")
if(NOT run_err STREQUAL "")
  message("${run_err}")
endif()
if(NOT run_status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM}: exit status ${run_status}")
endif()
