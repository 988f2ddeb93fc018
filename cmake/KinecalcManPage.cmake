# kinecalc_install_man_page(PAGE): installs the troff page PAGE (a path
# relative to the calling folder, named NAME.SECTION) into the manual's
# section folder, compressed as distributions ship manual pages.
find_program(KINECALC_GZIP gzip)

function(kinecalc_install_man_page page)
  get_filename_component(name "${page}" NAME)
  string(REGEX MATCH "[1-9]$" section "${name}")
  if(NOT section)
    message(FATAL_ERROR "manual page ${page}: the name must end in its section number")
  endif()
  set(source "${CMAKE_CURRENT_SOURCE_DIR}/${page}")
  set(destination "${CMAKE_INSTALL_MANDIR}/man${section}")
  if(KINECALC_GZIP)
    # -n leaves the name and time out of the archive, so the package is reproducible.
    set(compressed "${CMAKE_CURRENT_BINARY_DIR}/${name}.gz")
    add_custom_command(
      OUTPUT "${compressed}"
      COMMAND "${KINECALC_GZIP}" -9 -n -c "${source}" > "${compressed}"
      DEPENDS "${source}"
      VERBATIM)
    add_custom_target("man_${name}" ALL DEPENDS "${compressed}")
    install(FILES "${compressed}" DESTINATION "${destination}")
  else()
    install(FILES "${source}" DESTINATION "${destination}")
  endif()
endfunction()
