# run_program(<prefix> <emulator list> COMMAND ... [execute_process options])
# Runs a program as execute_process does and sets <prefix>_status, <prefix>_out
# and <prefix>_err. Under an emulator (Wine) about one start in 2,000 fails
# before the program runs: exit status 1 with nothing on either stream, as
# even a static "hello" shows. Our programs print something on every
# failure, so such a start is made again, twice at most, and said so.
function(run_program prefix emulator)
  foreach(attempt RANGE 2)
    execute_process(${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT emulator OR NOT status EQUAL 1 OR NOT out STREQUAL "" OR NOT err STREQUAL "")
      break()
    endif()
    message(STATUS "The start under ${emulator} failed without output; starting again")
  endforeach()
  set(${prefix}_status "${status}" PARENT_SCOPE)
  set(${prefix}_out "${out}" PARENT_SCOPE)
  set(${prefix}_err "${err}" PARENT_SCOPE)
endfunction()
