# Binary packages of the installed tree: `cpack -G DEB` in the build folder
# writes kinecalc_VERSION_ARCH.deb. The package's library dependencies are
# read from the programs themselves (dpkg-shlibdeps), so it needs nothing
# used only for building.
set(CPACK_PACKAGE_NAME "kinecalc")
set(CPACK_PACKAGE_VENDOR "The kinecalc developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "kinematics calculator for five-axis machine tools")
set(CPACK_PACKAGE_DESCRIPTION
    "For a catalogue of eighteen five-axis machines it turns rotary-axis
angles into the tool vector, and a tool vector back into every set of
angles that reaches it, with a report of corrected input, alternative
solutions and exceeded axis limits. Whole NC programs and CLSF
cutter-location files are recoded into annotated logs. The package holds
the desktop calculator kinecalc and the command line kinecalc-cli.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The kinecalc developers <kinecalc@example.org>" CACHE STRING
    "Maintainer named in the binary packages")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# `kinecalc-cli recode --open` hands the log to xdg-open. (Qt's X11 and
# offscreen platform plugins come with its GUI library, found by shlibdeps.)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")

include(CPack)
