# Fails when a source file includes a header of a layer above its own.
#   cmake -DROOT=<source folder> -P check_layers.cmake
#
# A file's layer is its folder; an include's layer is the first folder of its
# quoted path ("engine/machine.h" -> engine). Includes without a known folder
# (the standard library, Qt, generated headers, a header beside the file) are
# not looked at. tests/, bench/, fuzz/ and the program entry may use anything.
cmake_minimum_required(VERSION 3.22)

# Each layer and the layers it may use besides itself: dependencies point
# down only, engine and number texts at the bottom, windows and cli on top.
set(layers engine number_text machines program calculator batch check compare messages cli windows)
set(uses_engine "")
set(uses_number_text "")
set(uses_machines engine)
set(uses_calculator engine number_text machines)
set(uses_program engine number_text)
set(uses_batch engine number_text machines program)
set(uses_check engine number_text machines program)
set(uses_compare engine number_text machines program check)
set(uses_messages engine number_text machines program calculator batch check compare)
set(uses_cli engine number_text machines program calculator batch check compare messages)
set(uses_windows engine number_text machines program calculator batch check compare messages resources)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

# The layer of an include path or of a file's path below ROOT; empty when it
# belongs to none.
function(layer_of path result)
  set(layer "")
  if(path MATCHES "^calculator/windows/")
    set(layer windows)
  elseif(path MATCHES "^([a-z_]+)/")
    set(folder "${CMAKE_MATCH_1}")
    if(folder IN_LIST layers OR folder STREQUAL "resources")
      set(layer "${folder}")
    endif()
  endif()
  set(${result} "${layer}" PARENT_SCOPE)
endfunction()

set(violations 0)
set(checked 0)
foreach(layer IN LISTS layers)
  if(layer STREQUAL "windows")
    set(folder calculator/windows)
  else()
    set(folder ${layer})
  endif()
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    layer_of("${source}" own)
    if(NOT own STREQUAL layer)
      continue()  # calculator/windows files seen from calculator/
    endif()
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
      layer_of("${included}" target)
      if(target STREQUAL "" OR target STREQUAL own OR target IN_LIST uses_${own})
        continue()
      endif()
      string(REPLACE ";" ", " allowed "${uses_${own}}")
      if(allowed STREQUAL "")
        set(allowed "no other layer")
      endif()
      message("${source}: includes \"${included}\", but ${own} may use ${allowed}")
      math(EXPR violations "${violations} + 1")
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no source file found below ${ROOT}")
endif()
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) point up a layer")
endif()
message(STATUS "${checked} files: every include points down")
