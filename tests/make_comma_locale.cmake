# Compiles a locale with a decimal comma into the build tree, so that tests can
# run as a user with such a locale would, without touching the system's ones.
#   cmake -DLOCALEDEF=... -DOUTPUT=<dir> -P make_comma_locale.cmake
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND "${LOCALEDEF}" -i ru_RU -f UTF-8 "${OUTPUT}/ru_RU.UTF-8" RESULT_VARIABLE result)
# localedef also answers 1 for mere warnings; what counts is the compiled data.
if(NOT EXISTS "${OUTPUT}/ru_RU.UTF-8/LC_NUMERIC")
  message(FATAL_ERROR "localedef could not compile ru_RU.UTF-8 (exit ${result})")
endif()
