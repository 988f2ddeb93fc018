# Recodes every sample file for every machine with the Linux kinecalc-cli and
# with the Windows one, and compares the logs byte for byte but for the date
# line of a CLSF log, which holds the time of the run.
#   cmake -DNATIVE_CLI=... -DCLI=... -DEMULATOR=wine|... -DCORPUS=<dir> -DWORK=<dir> -P this file
# (the emulator's words joined by "|").
include("${CMAKE_CURRENT_LIST_DIR}/../run_program.cmake")
string(REPLACE "|" ";" emulator "${EMULATOR}")
if(NOT IS_DIRECTORY "${CORPUS}")
  message("SKIPPED: the sample corpus is absent: ${CORPUS}")
  return()
endif()

set(machine_count 18)
file(REMOVE_RECURSE "${WORK}")
file(GLOB nc_files LIST_DIRECTORIES false "${CORPUS}/nc/*")
file(GLOB clsf_files LIST_DIRECTORIES false "${CORPUS}/clsf/*")

# Recodes source (a path relative to WORK/<system>) with one kinecalc-cli and
# leaves the log in the same folder.
function(recode system kind source machine)
  if(system STREQUAL "linux")
    set(command "${NATIVE_CLI}")
    set(runner "")
  else()
    set(command ${emulator} "${CLI}")
    set(runner "${emulator}")
  endif()
  run_program(run "${runner}" COMMAND ${command} recode --machine ${machine} --${kind} --yes "${source}"
              WORKING_DIRECTORY "${WORK}/${system}")
  if(NOT run_status EQUAL 0)
    message(FATAL_ERROR "${system} recoding of ${source} for machine ${machine}: exit status ${run_status}\n"
                        "standard output:\n${run_out}\nstandard error:\n${run_err}")
  endif()
endfunction()

# The log with the date line of a CLSF log taken out.
function(read_log path kind result)
  file(READ "${path}" bytes HEX)
  if(kind STREQUAL "clsf")
    string(FIND "${bytes}" "0d0a" end)  # the first line ends with CR LF
    math(EXPR end "${end} + 4")
    string(SUBSTRING "${bytes}" ${end} -1 bytes)
  endif()
  set(${result} "${bytes}" PARENT_SCOPE)
endfunction()

set(compared 0)
foreach(kind nc clsf)
  foreach(path IN LISTS ${kind}_files)
    get_filename_component(name "${path}" NAME)
    foreach(system linux windows)
      file(COPY "${path}" DESTINATION "${WORK}/${system}/${kind}")
    endforeach()
    math(EXPR last_machine "${machine_count} - 1")
    foreach(machine RANGE ${last_machine})
      foreach(system linux windows)
        recode(${system} ${kind} "${kind}/${name}" ${machine})
        read_log("${WORK}/${system}/${kind}/${name}.log" ${kind} ${system}_log)
      endforeach()
      if(NOT linux_log STREQUAL windows_log)
        file(COPY "${WORK}/linux/${kind}/${name}.log" DESTINATION "${WORK}/differs/linux")
        file(COPY "${WORK}/windows/${kind}/${name}.log" DESTINATION "${WORK}/differs/windows")
        message(FATAL_ERROR "${kind}/${name}, machine ${machine}: the Windows log differs from the Linux one; "
                            "both are kept in ${WORK}/differs")
      endif()
      math(EXPR compared "${compared} + 1")
    endforeach()
  endforeach()
endforeach()
message("${compared} logs of ${CORPUS} are the same on Linux and Windows")
file(REMOVE_RECURSE "${WORK}")
