# What a Windows cross build takes from the Debian packages of the build
# machine, without letting any other Linux header into the build.

# CLI11 and nlohmann-json are headers only: their headers and their packages'
# own CMake files are copied into a folder of the build, and found there alone.
set(KINECALC_HEADER_ONLY_DIR "${CMAKE_BINARY_DIR}/header-only")
foreach(header_folder CLI nlohmann)
  file(COPY "/usr/include/${header_folder}" DESTINATION "${KINECALC_HEADER_ONLY_DIR}/include")
endforeach()
foreach(package CLI11 nlohmann_json)
  if(NOT EXISTS "/usr/share/cmake/${package}")
    message(FATAL_ERROR "/usr/share/cmake/${package} is missing: run scripts/install-deps")
  endif()
  # The packages' files name the headers relative to where they lie.
  file(COPY "/usr/share/cmake/${package}" DESTINATION "${KINECALC_HEADER_ONLY_DIR}/share/cmake")
  set(${package}_DIR "${KINECALC_HEADER_ONLY_DIR}/share/cmake/${package}" CACHE PATH "" FORCE)
endforeach()

# GoogleTest from its Debian source package, compiled for Windows here.
if(KINECALC_BUILD_TESTS)
  set(KINECALC_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources built for the target")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${KINECALC_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
