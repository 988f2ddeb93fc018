# Recodes every golden source with kinecalc-cli under --language ru and
# --language en: the two logs must be the same bytes, and the golden log's,
# the CLSF date line aside. Logs never follow the language.
# cmake -DCLI=... -DGOLDEN=... -DWORK=... [-DEMULATOR=...] -P this file
include("${CMAKE_CURRENT_LIST_DIR}/../run_program.cmake")
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/no-answer.txt" "")

# The log without its first line where that line is the CLSF date.
function(log_body path kind out)
  file(READ "${path}" text HEX)
  if(kind STREQUAL "clsf")
    string(FIND "${text}" "0a" end)  # hex pairs: the first line end
    math(EXPR start "${end} + 2")
    string(SUBSTRING "${text}" ${start} -1 text)
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

foreach(kind nc clsf)
  set(option --${kind})
  if(kind STREQUAL "nc")
    set(extension up)
  else()
    set(extension cls)
  endif()
  file(GLOB cases LIST_DIRECTORIES true "${GOLDEN}/${kind}/*")
  foreach(case_dir IN LISTS cases)
    if(NOT IS_DIRECTORY "${case_dir}")
      continue()
    endif()
    get_filename_component(name "${case_dir}" NAME)
    log_body("${case_dir}/expected.log" ${kind} expected)
    foreach(language ru en)
      # The name is given relative to the working folder: a cross-built
      # program under Wine reads a Linux absolute path as one on its own drive.
      set(source_name "${kind}-${name}-${language}.${extension}")
      set(source "${WORK}/${source_name}")
      file(COPY_FILE "${case_dir}/source.${extension}" "${source}")
      run_program(run "${emulator}" COMMAND ${emulator} "${CLI}" recode --language ${language} --machine 0 ${option}
                  "${source_name}" --yes WORKING_DIRECTORY "${WORK}" INPUT_FILE "${WORK}/no-answer.txt")
      if(NOT EXISTS "${source}.log")
        message(FATAL_ERROR "${kind}/${name} under --language ${language}: no log\n${run_out}\n${run_err}")
      endif()
      log_body("${source}.log" ${kind} actual)
      if(NOT actual STREQUAL expected)
        message(FATAL_ERROR "${kind}/${name} under --language ${language}: the log differs from the golden log\n"
                            "${run_out}\n${run_err}")
      endif()
    endforeach()
  endforeach()
endforeach()
