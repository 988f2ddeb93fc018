# Runs one fuzz target once over each stored input, given by glob patterns
# relative to the source folder (comma-separated), and fails when any input
# breaks a property. File arguments make libFuzzer run each input and stop,
# writing nothing into the corpus folders.
#   cmake -DFUZZER=BINARY -DSOURCE=DIR -DINPUTS=PATTERN,... -P replay.cmake
string(REPLACE "," ";" patterns "${INPUTS}")
set(files)
foreach(pattern IN LISTS patterns)
  file(GLOB matched LIST_DIRECTORIES false "${SOURCE}/${pattern}")
  list(APPEND files ${matched})
endforeach()
list(SORT files)
list(LENGTH files count)
if(count EQUAL 0)
  message(FATAL_ERROR "no stored inputs for ${FUZZER}")
endif()
# A chunk at a time keeps the command line short whatever the corpus holds.
set(chunk)
set(done 0)
foreach(file IN LISTS files)
  list(APPEND chunk "${file}")
  math(EXPR done "${done} + 1")
  list(LENGTH chunk size)
  if(size EQUAL 200 OR done EQUAL count)
    execute_process(COMMAND "${FUZZER}" -timeout=30 -rss_limit_mb=2048 ${chunk}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "${FUZZER} failed (${result}) on one of these inputs:\n${output}")
    endif()
    set(chunk)
  endif()
endforeach()
message(STATUS "${count} inputs replayed")
