# Makes the Wine prefix the cross-built tests run in, once per build folder,
# and starts Wine's server and system services for the whole test run: a
# fresh server starts the services again, which takes seconds for each test.
#   cmake -DWINE=... -DWINESERVER=... -DPREFIX=<dir> -P wine_prefix.cmake
set(ENV{WINEPREFIX} "${PREFIX}")
set(ENV{WINEDEBUG} "-all")
# No offers to download .NET or a web engine into the prefix.
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=")
# The server and the services stay in the background, holding the standard
# streams they were started with: they get a file, never a pipe, or whoever
# reads the pipe (ctest, this script) would wait for them to end. The server
# lives until 60 seconds after the last program ended; the wine_server_stop
# cleanup ends it earlier.
set(streams INPUT_FILE /dev/null OUTPUT_FILE "${PREFIX}.log" ERROR_FILE "${PREFIX}.log")
if(NOT EXISTS "${PREFIX}/system.reg")
  execute_process(COMMAND "${WINE}" wineboot --init RESULT_VARIABLE result ${streams})
  # The server writes the new registry to disk when it ends: wait for that.
  execute_process(COMMAND "${WINESERVER}" --wait ${streams})
  if(NOT EXISTS "${PREFIX}/system.reg")
    file(READ "${PREFIX}.log" output)
    message(FATAL_ERROR "wineboot could not make ${PREFIX} (exit ${result}):\n${output}")
  endif()
endif()
execute_process(COMMAND "${WINESERVER}" --persistent=60 ${streams})
# Any program brings the services up. Wine fails about one start in 2,000
# before the program runs, so a failed start is tried again.
foreach(attempt RANGE 2)
  execute_process(COMMAND "${WINE}" cmd.exe /c exit RESULT_VARIABLE result ${streams})
  if(result EQUAL 0)
    break()
  endif()
endforeach()
if(NOT result EQUAL 0)
  file(READ "${PREFIX}.log" output)
  message(FATAL_ERROR "Wine cannot run a program in ${PREFIX} (exit ${result}):\n${output}")
endif()
