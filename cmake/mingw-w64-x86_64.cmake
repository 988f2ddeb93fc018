# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix),
# tests run under Wine:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DKINECALC_BUILD_GUI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The posix thread model: std::thread, which the batch recoding runs on, is
# only there in this variant.
set(KINECALC_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KINECALC_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KINECALC_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KINECALC_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW-w64 tree only, never from the
# Linux system; the build's own tools still run from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KINECALC_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe that runs on a bare Windows: the C++ runtime, libgcc and the
# thread library linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests and test discovery run the programs under Wine, in a prefix of the
# build's own (made by the wine_prefix test fixture), quietly, with no
# download offers for .NET or a web engine.
find_program(KINECALC_WINE NAMES wine wine64)
set(KINECALC_WINEPREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH "The Wine prefix the tests run in")
if(KINECALC_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEPREFIX=${KINECALC_WINEPREFIX} WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml="
      ${KINECALC_WINE})
endif()
