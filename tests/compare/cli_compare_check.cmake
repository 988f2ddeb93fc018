# Runs kinecalc-cli compare through its outcomes: cmake -DCLI=... -DWORK=... -P this file
# (-DEMULATOR=wine|... for a cross-built one, its words joined by "|").
include("${CMAKE_CURRENT_LIST_DIR}/../run_program.cmake")
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# Five CL points 0.5 mm apart, the tool upright; the clean post switches TCP
# on, the faulty one tilts A on one block, drops the point at X1 and adds a
# retract before the last block comes back down.
file(WRITE "${WORK}/pass.cls" "MULTAX\nGOTO/0,0,0,0,0,1\nGOTO/0.5,0,0,0,0,1\nGOTO/1,0,0,0,0,1\nGOTO/1.5,0,0,0,0,1\nGOTO/2,0,0,0,0,1\n")
file(WRITE "${WORK}/clean.nc" "G43.4 H1\nG1 X0 Y0 Z0 A0 C0\nX0.5\nX1\nX1.5\nX2\nM30\n")
file(WRITE "${WORK}/faults.nc" "G43.4 H1\nG1 X0 Y0 Z0 A0 C0\nX0.5 A0.5\nX1.5 A0\nG0 Z50\nG1 Z0 X2\nM30\n")

# The reports in Russian unless a case says otherwise.
set(language ru)

function(run_case name expected_status)
  run_program(run "${emulator}" COMMAND ${emulator} "${CLI}" --language ${language} compare ${ARGN} WORKING_DIRECTORY "${WORK}")
  if(NOT run_status EQUAL expected_status)
    message(FATAL_ERROR "${name}: exit status ${run_status}, expected ${expected_status}\n${run_out}\n${run_err}")
  endif()
  string(REPLACE "\r\n" "\n" out "${run_out}")
  set(out "${out}" PARENT_SCOPE)
  set(err "${run_err}" PARENT_SCOPE)
endfunction()

function(expect_equal name actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${name}: \"${actual}\", expected \"${expected}\"")
  endif()
endfunction()

run_case("clean" 0 --machine 2 clean.nc pass.cls)
expect_equal("clean" "${out}" "Станок Variaxis-630, программа ЧПУ: 5 движений, файл CLSF: 5 движений
Сопоставлено: 5 пар
  ось инструмента: наибольшее отклонение 0.00000°, среднее 0.00000°
  вершина: наибольшее расстояние 0.00000 мм, среднее 0.00000 мм
Находки: 0 ошибок, 0 предупреждений, 0 заметок
")

run_case("faults" 3 --machine Variaxis-630 faults.nc pass.cls --pairs pairs.csv)
expect_equal("faults" "${out}" "Станок Variaxis-630, программа ЧПУ: 5 движений, файл CLSF: 5 движений
Сопоставлено: 4 пары
  ось инструмента: наибольшее отклонение 0.50000°, среднее 0.12500°
  вершина: наибольшее расстояние 0.00000 мм, среднее 0.00000 мм
Находки: 2 ошибки, 0 предупреждений, 1 заметка
  строка 3: ошибка: отклонение: ось инструмента отклонена до 0.50000°, вершина — до 0.00000 мм; CLSF: строка 3
  CLSF строка 4: ошибка: нет кадра: нет кадров для движений CLSF (1 движение)
  строка 5: заметка: лишний кадр: кадры без движения CLSF (1 движение, ускоренные)
")
file(READ "${WORK}/pairs.csv" pairs)
expect_equal("pairs" "${pairs}" "nc_line,clsf_line,angle,distance
2,2,0,0
3,3,0.4999999975737198,0
4,5,0,0
6,6,0,0
")

# A missing motion has CL lines and no NC ones, an extra one the other way.
run_case("json" 3 --machine 2 faults.nc pass.cls --json --angle-tolerance 1)
string(JSON count LENGTH "${out}" findings)
expect_equal("json findings" "${count}" "2")
string(JSON kind GET "${out}" findings 0 kind)
string(JSON line TYPE "${out}" findings 0 line)
string(JSON clsf GET "${out}" findings 0 clsf_line)
expect_equal("json missing" "${kind} ${line} ${clsf}" "missing NULL 4")
string(JSON kind GET "${out}" findings 1 kind)
string(JSON severity GET "${out}" findings 1 severity)
string(JSON clsf TYPE "${out}" findings 1 clsf_line)
expect_equal("json extra" "${kind} ${severity} ${clsf}" "extra note NULL")
string(JSON matched GET "${out}" matched)
string(JSON motions GET "${out}" clsf motions)
expect_equal("json summary" "${matched} ${motions}" "4 5")

# TCP off on a machine with geometry: X, Y, Z are readings, the tip follows
# from the angles and the tool length (C 90 turns the table's (1, 2) to (2, -1)).
file(WRITE "${WORK}/trunnion.json" [=[
{ "name": "Trunnion A/C 650", "tool": [0, 0, 1], "spindle": [0, 0, 0], "origin": [0, 0, -180],
  "rotary": [
    { "axis": "A", "on": "table", "direction": [-1, 0, 0], "point": [0, 0, -120], "limits": [-120, 30] },
    { "axis": "C", "on": "table", "direction": [0, 0, -1], "point": [0, 0, 0], "limits": [-99999, 99999] } ] }
]=])
file(WRITE "${WORK}/point.cls" "GOTO/1,2,3,0,0,1\nGOTO/1,2,3\n")
file(WRITE "${WORK}/readings.nc" "G1 X1 Y2 Z103 A0 C0\nX2 Y-1 C90\n")
run_case("readings" 0 --machine "Trunnion A/C 650" --machine-file trunnion.json readings.nc point.cls --tool-length 100)
run_case("readings, no tool" 3 --machine "Trunnion A/C 650" --machine-file trunnion.json readings.nc point.cls)
# The same words as tips: TCP on from the start.
run_case("readings as tips" 3 --machine "Trunnion A/C 650" --machine-file trunnion.json readings.nc point.cls --tool-length 100 --tcp on)

run_case("unreadable" 1 --machine 2 absent.nc pass.cls)
expect_equal("unreadable" "${err}" "kinecalc-cli compare: не удаётся прочитать absent.nc\n")
run_case("bad tcp" 2 --machine 2 clean.nc pass.cls --tcp maybe)
run_case("pairs over an input" 2 --machine 2 clean.nc pass.cls --pairs pass.cls)

# What a reader could not follow is a finding of its own, led by its file:
# the clean pair is no longer clean with a subprogram call in the program
# and an MSYS that turns the CLSF file's frame.
file(WRITE "${WORK}/called.nc" "G43.4 H1\nG1 X0 Y0 Z0 A0 C0\nX0.5\nM98 P100\nX1\nX1.5\nX2\nM30\n")
file(WRITE "${WORK}/turned.cls" "MULTAX\nGOTO/0,0,0,0,0,1\nGOTO/0.5,0,0,0,0,1\nMSYS/0,0,0,0,1,0,-1,0,0\nGOTO/1,0,0,0,0,1\nGOTO/1.5,0,0,0,0,1\nGOTO/2,0,0,0,0,1\n")
run_case("reading" 3 --machine 2 called.nc turned.cls)
expect_equal("reading" "${out}" "Станок Variaxis-630, программа ЧПУ: 5 движений, файл CLSF: 5 движений
Сопоставлено: 5 пар
  ось инструмента: наибольшее отклонение 0.00000°, среднее 0.00000°
  вершина: наибольшее расстояние 0.00000 мм, среднее 0.00000 мм
Находки: 0 ошибок, 0 предупреждений, 2 заметки
  строка 4: заметка: не понято: УП: не распознано (подпрограмма, цикл или переход): «M98», всего: 1 строка
  CLSF строка 4: заметка: система координат (MSYS): CLSF: MSYS поворачивает систему координат файла: движения прочитаны как записаны
")
run_case("reading json" 3 --machine 2 called.nc turned.cls --json)
string(JSON kind GET "${out}" findings 1 kind)
string(JSON line TYPE "${out}" findings 1 line)
string(JSON clsf GET "${out}" findings 1 clsf_line)
expect_equal("json reading" "${kind} ${line} ${clsf}" "frame NULL 4")

# The same reports in English: the words change, the numbers and codes stay.
set(language en)
run_case("faults in English" 3 --machine Variaxis-630 faults.nc pass.cls)
expect_equal("faults in English" "${out}" "Machine Variaxis-630, NC program: 5 motions, CLSF file: 5 motions
Matched: 4 pairs
  tool axis: largest deviation 0.50000°, mean 0.12500°
  tool tip: largest distance 0.00000 mm, mean 0.00000 mm
Findings: 2 errors, 0 warnings, 1 note
  line 3: error: deviation: tool axis off by up to 0.50000°, tool tip by up to 0.00000 mm; CLSF: line 3
  CLSF line 4: error: missing block: no blocks for CL motions (1 motion)
  line 5: note: extra block: blocks with no CL motion (1 motion, rapid)
")
run_case("reading in English" 3 --machine 2 called.nc turned.cls)
expect_equal("reading in English" "${out}" "Machine Variaxis-630, NC program: 5 motions, CLSF file: 5 motions
Matched: 5 pairs
  tool axis: largest deviation 0.00000°, mean 0.00000°
  tool tip: largest distance 0.00000 mm, mean 0.00000 mm
Findings: 0 errors, 0 warnings, 2 notes
  line 4: note: not understood: NC: not recognised (subprogram, cycle or jump): “M98”, 1 line in all
  CLSF line 4: note: coordinate system (MSYS): CLSF: MSYS rotates the file's coordinate system: motions read as written
")
run_case("unreadable in English" 1 --machine 2 absent.nc pass.cls)
expect_equal("unreadable in English" "${err}" "kinecalc-cli compare: cannot read absent.nc\n")
run_case("json in English" 3 --machine 2 faults.nc pass.cls --json)
string(JSON kind GET "${out}" findings 0 kind)
string(JSON detail GET "${out}" findings 0 detail)
expect_equal("json in English" "${kind} ${detail}"
             "deviation tool axis off by up to 0.50000°, tool tip by up to 0.00000 mm; CLSF: line 3")
set(language ru)
