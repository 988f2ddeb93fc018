# Ends the Wine server of the test run and waits for it to be gone.
#   cmake -DWINESERVER=... -DPREFIX=<dir> -P wine_server_stop.cmake
set(ENV{WINEPREFIX} "${PREFIX}")
execute_process(COMMAND "${WINESERVER}" --kill OUTPUT_QUIET ERROR_QUIET)
execute_process(COMMAND "${WINESERVER}" --wait OUTPUT_QUIET ERROR_QUIET)
