# Runs kinecalc-cli recode through its outcomes: cmake -DCLI=... -DWORK=... -P this file
# (-DEMULATOR=wine|... for a cross-built one, its words joined by "|").
# Standard input is an empty file, so no run can wait for an answer.
include("${CMAKE_CURRENT_LIST_DIR}/../run_program.cmake")
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/no-answer.txt" "")
file(WRITE "${WORK}/part.up" "A10\nB20\n")

# The texts below are the Russian ones: every case runs under --language ru
# unless it names its own language first.
function(run_case name expected_status)
  set(language --language ru)
  if(ARGV2 STREQUAL "--language")
    set(language)
  endif()
  run_program(run "${emulator}" COMMAND ${emulator} "${CLI}" recode ${language} ${ARGN}
              WORKING_DIRECTORY "${WORK}"
              INPUT_FILE "${WORK}/no-answer.txt")
  if(NOT run_status EQUAL expected_status)
    message(FATAL_ERROR "${name}: exit status ${run_status}, expected ${expected_status}\n${run_out}\n${run_err}")
  endif()
  # The terminal's line ends are the system's: CR LF on Windows.
  string(REPLACE "\r\n" "\n" out "${run_out}")
  string(REPLACE "\r\n" "\n" err "${run_err}")
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_text name haystack needle)
  string(FIND "${haystack}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: \"${needle}\" not in:\n${haystack}")
  endif()
endfunction()

run_case("success" 0 --machine 5 --nc part.up)
expect_text("success" "${out}" "Файл  ->\n part.up.log \n создан ... \n Число просмотренных строк =2 \n")
file(READ "${WORK}/part.up.log" log)
expect_text("success log" "${log}" "A10                   $$  ")

file(WRITE "${WORK}/part.up.log" "older log")
run_case("refused overwrite" 1 --machine DMU-125PB --nc part.up)
expect_text("refused overwrite" "${err}" "Обработка алгоритма прервана.....")
file(READ "${WORK}/part.up.log" log)
if(NOT log STREQUAL "older log")
  message(FATAL_ERROR "refused overwrite: the older log was changed")
endif()

run_case("overwrite with --yes" 0 --machine none --nc part.up --yes)
file(READ "${WORK}/part.up.log" log)
expect_text("overwrite with --yes" "${log}" "B20                   $$  ")

# A name with Cyrillic letters and blanks reaches the file system whole.
file(WRITE "${WORK}/деталь 1 (копия).up" "A10\n")
run_case("name with Cyrillic letters and blanks" 0 --machine 5 --nc "деталь 1 (копия).up")
expect_text("name with Cyrillic letters and blanks" "${out}" "Файл  ->\n деталь 1 (копия).up.log \n создан ... \n")
file(READ "${WORK}/деталь 1 (копия).up.log" log)
expect_text("name with Cyrillic letters and blanks" "${log}" "A10                   $$  ")

file(WRITE "${WORK}/part.cls" "GOTO/1,2,3,0,0,1\n")
run_case("clsf by name" 0 --machine "Cферическиe" --clsf part.cls)
file(READ "${WORK}/part.cls.log" log)
expect_text("clsf by name" "${log}" "$$ Machine -1 / Methods 1 ")

# (a machine file whose name has Cyrillic letters and a blank)
file(WRITE "${WORK}/мой станок.json" "{ \"name\": \"Trunnion A/C\", \"rotary\": [
  { \"axis\": \"A\", \"on\": \"table\", \"direction\": [-1, 0, 0], \"limits\": [-120, 30] },
  { \"axis\": \"C\", \"on\": \"table\", \"direction\": [0, 0, -1], \"limits\": [-360, 360] } ] }")
file(WRITE "${WORK}/tilted.cls" "GOTO/1,2,3,0,0.5,0.86602540378443860\n")
run_case("own machine" 0 --machine-file "мой станок.json" --machine "Trunnion A/C" --clsf tilted.cls)
file(READ "${WORK}/tilted.cls.log" log)
expect_text("own machine header" "${log}" "$$ Machine 100 / Methods 1 ")
expect_text("own machine branches" "${log}" "0.86602540378443860  $$  -30.00000000  0.00000000  ")
expect_text("own machine second branch" "${log}" "  |  30.00000000  0.00000000  ")
run_case("broken machine file" 2 --machine-file part.up --machine "Trunnion A/C" --clsf tilted.cls)
expect_text("broken machine file" "${err}" "part.up:1:1: это не JSON")
run_case("broken machine file in English" 2 --language en --machine-file part.up --machine "Trunnion A/C" --clsf tilted.cls)
expect_text("broken machine file in English" "${err}" "part.up:1:1: not JSON: the text breaks here")

run_case("missing file" 1 --machine 5 --clsf absent.cls)
expect_text("missing file" "${err}" "Проверьте наличие Файла ->\n absent.cls \n Расчет прерван....")

# A folder under the log's name is asked about like a log; after a yes its
# rename fails, and the folder stays.
file(MAKE_DIRECTORY "${WORK}/blocked.up.log")
file(WRITE "${WORK}/blocked.up" "A1\n")
run_case("folder as log, no answer" 1 --machine 5 --nc blocked.up)
expect_text("folder as log, no answer" "${err}" "Обработка алгоритма прервана.....")
run_case("recoder error" 1 --machine 5 --nc blocked.up --yes)
expect_text("recoder error" "${err}" "Ошибка работы с файлом.\n Код ошибки=-2 \n Расчет прерван....")
if(NOT IS_DIRECTORY "${WORK}/blocked.up.log")
  message(FATAL_ERROR "recoder error: the folder under the log's name is gone")
endif()

# In English every text of the run is English; the log is the same file.
run_case("success in English" 0 --language en --machine 5 --nc part.up --yes)
expect_text("success in English" "${out}" "File ->\n part.up.log \n written.\n Lines read = 2\n")
run_case("refused overwrite in English" 1 --language en --machine 5 --nc part.up)
expect_text("refused overwrite in English" "${err}" "Recoding stopped.")
run_case("missing file in English" 1 --language en --machine 5 --clsf absent.cls)
expect_text("missing file in English" "${err}" "File not found ->\n absent.cls \n Recoding stopped.")
run_case("recoder error in English" 1 --language en --machine 5 --nc blocked.up --yes)
expect_text("recoder error in English" "${err}" "Cannot open the file:\n blocked.up.log \n for writing \n")
expect_text("recoder error in English" "${err}" "File error.\n Error code=-2 \n Recoding stopped.")

run_case("unknown machine" 2 --machine 18 --nc part.up)
run_case("unknown name" 2 --machine dmu-125pb --nc part.up)
run_case("no kind" 2 --machine 5 part.up)
run_case("both kinds" 2 --machine 5 --nc --clsf part.up)
run_case("no file" 2 --machine 5 --nc)

file(REMOVE_RECURSE "${WORK}")
