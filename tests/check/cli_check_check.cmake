# Runs kinecalc-cli check through its outcomes: cmake -DCLI=... -DWORK=... -P this file
# (-DEMULATOR=wine|... for a cross-built one, its words joined by "|").
include("${CMAKE_CURRENT_LIST_DIR}/../run_program.cmake")
string(REPLACE "|" ";" emulator "${EMULATOR}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/clean.nc" "G90 G1 X0 A-10 C0\nX10\nA-12 C5\n")
# Row 4 (A -120..10): A above its travel on lines 2-3, then C turns 90 as the
# tool comes to the pole: the pole passage tells that turn, no jump.
file(WRITE "${WORK}/faults.nc" "G1 A0 C0\nA15\nA20\nA0 C90\n")
file(WRITE "${WORK}/tool.cls" "GOTO/1,2,3,0,0,1\nGOTO/1,2,3,0.5,0,0.8660254037844386\n")

# The reports in Russian unless a case says otherwise.
set(language ru)

function(run_case name expected_status)
  run_program(run "${emulator}" COMMAND ${emulator} "${CLI}" --language ${language} check ${ARGN} WORKING_DIRECTORY "${WORK}")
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

run_case("nothing found" 0 --machine 4 --nc clean.nc)
expect_equal("nothing found" "${out}" "Станок DMU-125PA, программа ЧПУ, 3 движения
  A: мин -12.00000°, макс -10.00000°, ход 2.00000°
  C: мин 0.00000°, макс 5.00000°, ход 5.00000°
Находки: 0 ошибок, 0 предупреждений, 0 заметок
")

run_case("findings" 3 --machine DMU-125PA --nc faults.nc)
expect_equal("findings" "${out}" "Станок DMU-125PA, программа ЧПУ, 4 движения
  A: мин 0.00000°, макс 20.00000°, ход 40.00000°
  C: мин 0.00000°, макс 90.00000°, ход 90.00000°
Находки: 1 ошибка, 2 предупреждения, 0 заметок
  строка 1: предупреждение: проход полюса: инструмент в пределах 1.00000° от полюса (0.00000, 0.00000, 1.00000), 1 движение; C поворачивается на +0.00000°
  строки 2–3: ошибка: за пределом хода: A выше предела 10.00000°, худшее значение 20.00000° (2 движения)
  строка 4: предупреждение: проход полюса: инструмент в пределах 1.00000° от полюса (0.00000, 0.00000, 1.00000), 1 движение; C поворачивается на +90.00000°
")

# The filter keeps what is at or above the severity; only errors and
# warnings that remain make the exit status 3.
run_case("errors only" 3 --machine DMU-125PA --nc faults.nc --min-severity error)
expect_equal("errors only" "${out}" "Станок DMU-125PA, программа ЧПУ, 4 движения
  A: мин 0.00000°, макс 20.00000°, ход 40.00000°
  C: мин 0.00000°, макс 90.00000°, ход 90.00000°
Находки: 1 ошибка, 0 предупреждений, 0 заметок
  строки 2–3: ошибка: за пределом хода: A выше предела 10.00000°, худшее значение 20.00000° (2 движения)
")
file(WRITE "${WORK}/rapid_jump.nc" "G0 A0 C0\nA-40\n")
run_case("warnings filtered away" 0 --machine 4 --nc rapid_jump.nc --min-severity error)
run_case("warnings kept" 3 --machine 4 --nc rapid_jump.nc)

run_case("json" 3 --machine 4 --nc faults.nc --json --jump 100 --pole 0.5)
string(JSON machine GET "${out}" machine)
string(JSON kind GET "${out}" kind)
string(JSON motions GET "${out}" motions)
string(JSON axis GET "${out}" axes 1 name)
string(JSON travel GET "${out}" axes 1 travel)
string(JSON count LENGTH "${out}" findings)
expect_equal("json machine" "${machine}" "DMU-125PA")
expect_equal("json kind" "${kind}" "nc")
expect_equal("json motions" "${motions}" "4")
expect_equal("json axis" "${axis}" "C")
expect_equal("json travel" "${travel}" "90.0")
expect_equal("json findings with --jump 100" "${count}" "3")
foreach(field kind severity motion line last_line axis value limit detail)
  string(JSON ${field} GET "${out}" findings 1 ${field})
endforeach()
expect_equal("json limit finding" "${kind} ${severity} ${motion} ${line} ${last_line} ${axis} ${value} ${limit}"
             "limit error feed 2 3 A 20.0 10.0")
expect_equal("json limit detail" "${detail}" "A выше предела 10.00000°, худшее значение 20.00000° (2 движения)")
string(JSON kind GET "${out}" findings 2 kind)
expect_equal("json pole has no class" "${kind}" "pole")
string(JSON class ERROR_VARIABLE missing GET "${out}" findings 2 class)
if(NOT missing)
  message(FATAL_ERROR "a pole finding carries a class")
endif()

run_case("clsf with a start pose and angles" 3 --machine 4 --clsf tool.cls --from -30,0,+90 --angles out.csv)
file(READ "${WORK}/out.csv" csv)
# The pole keeps C where the start pose had it; A cannot lean positive, so
# the second vector takes A -30 with C -90 (exact doubles, shortest texts).
# The doubles are the system math library's: Windows' cosine of an angle this
# near 90 degrees differs from Linux's in the last bits, so there j's last
# digits are left free.
if(emulator)
  set(j "5\\.35897934112[0-9]+e-08")
else()
  set(j "5\\.3589793411275566e-08")
endif()
string(REGEX MATCH "^line,A,C,i,j,k\n1,0,90,0,-0,1\n2,-30.00000051174484,-89.99999539429643,0.4999999999999971,${j},0.8660254037844386\n$" head "${csv}")
if(NOT head)
  message(FATAL_ERROR "angles CSV:\n${csv}")
endif()

run_case("unreadable file" 1 --machine 4 --nc missing.nc)
run_case("unknown machine" 2 --machine 99 --nc clean.nc)
run_case("machine without rotary axes" 2 --machine none --nc clean.nc)
if(NOT err MATCHES "has no rotary axes")
  message(FATAL_ERROR "machine without rotary axes: \"${err}\"")
endif()
# Without --nc or --clsf the file's content tells its kind.
run_case("kind from an NC file" 0 --machine 4 clean.nc)
if(NOT out MATCHES "^Станок DMU-125PA, программа ЧПУ, 3 движения\n")
  message(FATAL_ERROR "kind from an NC file: \"${out}\"")
endif()
run_case("kind from a CLSF file" 3 --machine 4 tool.cls)
if(NOT out MATCHES "^Станок DMU-125PA, файл CLSF, 2 движения\n")
  message(FATAL_ERROR "kind from a CLSF file: \"${out}\"")
endif()
run_case("unknown frame" 2 --machine 4 tool.cls --frame world)
run_case("both kinds" 2 --machine 4 --nc --clsf clean.nc)
run_case("bad start pose" 2 --machine 4 --nc clean.nc --from 1,2)
run_case("bad pole" 2 --machine 4 --nc clean.nc --pole -1)
# Not a number is no threshold, and a second sign is no number.
run_case("jump nan" 2 --machine 4 --nc clean.nc --jump nan)
run_case("pole nan" 2 --machine 4 --nc clean.nc --pole nan)
run_case("start pose with two signs" 2 --machine 4 --nc clean.nc --from +-1,0,0)
run_case("unknown severity" 2 --machine 4 --nc clean.nc --min-severity fatal)

# The angles file never replaces what the check reads, and is replaced only
# by a complete check: a failed one leaves the older file as it was.
file(READ "${WORK}/clean.nc" program_before)
run_case("angles naming the program" 2 --machine 4 --nc clean.nc --angles clean.nc)
file(READ "${WORK}/clean.nc" program_after)
expect_equal("program kept" "${program_after}" "${program_before}")
file(WRITE "${WORK}/older.csv" "older angles\n")
run_case("failed check keeps the older angles" 1 --machine 4 --nc missing.nc --angles older.csv)
file(READ "${WORK}/older.csv" older)
expect_equal("older angles kept" "${older}" "older angles\n")
file(GLOB leftovers "${WORK}/.kinecalc-*")
expect_equal("no temporary file left" "${leftovers}" "")

# A file that decodes no motion is no all-clear, and an axis that never moved
# has no smallest or largest angle.
file(WRITE "${WORK}/comments.nc" "(nothing moves here X10 A20)\n")
run_case("no motions json" 3 --machine 4 --nc comments.nc --json)
string(JSON kind GET "${out}" findings 0 kind)
string(JSON severity GET "${out}" findings 0 severity)
expect_equal("no motions finding" "${kind} ${severity}" "empty error")
string(JSON min_type TYPE "${out}" axes 0 min)
expect_equal("no min without motions" "${min_type}" "NULL")
run_case("no motions text" 3 --machine 4 --nc comments.nc)
if(NOT out MATCHES "\n  весь файл: ошибка: движения не распознаны")
  message(FATAL_ERROR "no motions text: \"${out}\"")
endif()

# A machine whose file gives its geometry: the part zero 180 mm below the
# spindle's gauge point, 60 mm below A's line. With TCP off Z reads -180 plus
# the Z word; with TCP on a tilt of 40 degrees shortens the 390 mm below A's
# line to 299 in Z.
file(WRITE "${WORK}/trunnion.json" [=[{ "name": "Trunnion A/C 650", "tool": [0, 0, 1], "spindle": [0, 0, 0], "origin": [0, 0, -180],
  "linear": [ { "axis": "X", "limits": [-325, 325], "max_speed": 30000 },
              { "axis": "Y", "limits": [-300, 300], "max_speed": 30000 },
              { "axis": "Z", "limits": [-500, 0], "max_speed": 20000 } ],
  "rotary": [
    { "axis": "A", "on": "table", "direction": [-1, 0, 0], "point": [0, 0, -120], "limits": [-120, 30], "max_speed": 5400 },
    { "axis": "C", "on": "table", "direction": [0, 0, -1], "point": [0, 0, 0], "limits": [-99999, 99999], "max_speed": 10800 } ] }
]=])
file(WRITE "${WORK}/tilt.nc" "G94 G1 F1000 X0 Y0 Z0 A0 C0\nA-40 Z-330\nZ-300\nA0\nZ-330\nA-40 Z-340\n")
# The tilts are no jumps here, and the pole passages (warnings) are filtered away.
set(trunnion --machine-file trunnion.json --machine "Trunnion A/C 650" --nc tilt.nc --jump 100 --min-severity error)
run_case("travel json" 3 ${trunnion} --json)
string(JSON count LENGTH "${out}" findings)
expect_equal("travel findings with TCP off" "${count}" "2")
foreach(field kind severity line last_line axis value limit)
  string(JSON ${field} GET "${out}" findings 1 ${field})
endforeach()
expect_equal("json travel finding" "${kind} ${severity} ${line} ${last_line} ${axis} ${value} ${limit}"
             "travel error 5 6 Z -520.0 -500.0")
run_case("travel with TCP on" 3 ${trunnion} --tcp on)
if(NOT out MATCHES "\nНаходки: 1 ошибка, 0 предупреждений, 0 заметок\n  строка 5: ошибка: за пределом хода линейной оси: Z ниже предела -500.00000 мм, худшее значение -510.00000 мм \\(1 движение\\)\n$")
  message(FATAL_ERROR "travel with TCP on: \"${out}\"")
endif()
# A 20 mm tool lifts Z by 20; a program zero 10 mm higher lifts it by 10.
run_case("tool length" 0 ${trunnion} --tcp on --tool-length 20)
run_case("origin" 3 ${trunnion} --origin 0,0,-170 --json)
string(JSON line GET "${out}" findings 0 line)
string(JSON count LENGTH "${out}" findings)
expect_equal("origin moves the travel finding" "${count} ${line}" "1 6")
# 1/300 minute for A's 30 degrees: 9000 degrees/min against 5400, and the
# 10 mm of the block at 3000 mm/min fall to 1800.
file(WRITE "${WORK}/fast.nc" "G1 X0 Y0 Z0 A0 C0 F1000\nG93 X10 A-30 F300\n")
run_case("speed json" 3 --machine-file trunnion.json --machine "Trunnion A/C 650" --nc fast.nc --jump 100 --min-severity warning --json)
foreach(field kind severity line axis value limit detail)
  string(JSON ${field} GET "${out}" findings 1 ${field})
endforeach()
expect_equal("json speed finding" "${kind} ${severity} ${line} ${axis} ${value} ${limit}"
             "speed warning 2 A 9000.0 5400.0")
expect_equal("speed detail" "${detail}" "A должна двигаться со скоростью до 9000.00000°/мин, предел 5400.00000°/мин (1 движение); достижимая подача 1800.00000 мм/мин вместо заданной 3000.00000 мм/мин")
run_case("positions in the angles" 3 ${trunnion} --angles xyz.csv)
file(READ "${WORK}/xyz.csv" csv)
if(NOT csv MATCHES "^line,A,C,X,Y,Z,i,j,k\n1,0,0,0,0,-180,[^\n]*\n2,-40,0,0,0,-510,")
  message(FATAL_ERROR "angles with positions:\n${csv}")
endif()
run_case("geometry options on a catalogue row" 2 --machine 4 --nc clean.nc --tcp on)
if(NOT err MATCHES "need a machine whose file gives its geometry")
  message(FATAL_ERROR "geometry options on a catalogue row: \"${err}\"")
endif()
run_case("bad origin" 2 ${trunnion} --origin 0,0)
run_case("bad tcp" 2 ${trunnion} --tcp maybe)

# --jobs: the same report on one thread and on three; 0 threads is a usage error.
run_case("one thread" 3 --machine 4 --clsf tool.cls --json --jobs 1)
set(one "${out}")
run_case("three threads" 3 --machine 4 --clsf tool.cls --json --jobs 3)
expect_equal("three threads" "${out}" "${one}")
run_case("no threads" 2 --machine 4 --nc clean.nc --jobs 0)

# The same reports in English: the words change, the numbers, names and
# codes stay; the JSON keeps its keys and codes and writes its detail in
# the language of the run.
set(language en)
run_case("findings in English" 3 --machine DMU-125PA --nc faults.nc)
expect_equal("findings in English" "${out}" "Machine DMU-125PA, NC program, 4 motions
  A: min 0.00000°, max 20.00000°, travel 40.00000°
  C: min 0.00000°, max 90.00000°, travel 90.00000°
Findings: 1 error, 2 warnings, 0 notes
  line 1: warning: pole passage: tool within 1.00000° of the pole (0.00000, 0.00000, 1.00000), 1 motion; C turns by +0.00000°
  lines 2–3: error: beyond travel limit: A above limit 10.00000°, worst value 20.00000° (2 motions)
  line 4: warning: pole passage: tool within 1.00000° of the pole (0.00000, 0.00000, 1.00000), 1 motion; C turns by +90.00000°
")
run_case("jump in English" 3 --machine 4 --clsf tool.cls --from -30,0,+90)
expect_equal("jump in English" "${out}" "Machine DMU-125PA, CLSF file, 2 motions
  A: min -30.00000°, max 0.00000°, travel 30.00000°
  C: min -90.00000°, max 90.00000°, travel 180.00000°
Findings: 1 error, 1 warning, 0 notes
  line 1: warning: pole passage: tool within 1.00000° of the pole (0.00000, 0.00000, 1.00000), 1 motion; C turns by -180.00000°
  line 2: error: jump: swing: A -30.00000°, C -180.00000°; tool turns by 30.00000°
")
run_case("no motions in English" 3 --machine 4 --nc comments.nc)
expect_equal("no motions in English" "${out}" "Machine DMU-125PA, NC program, 0 motions
  A: did not move
  C: did not move
Findings: 1 error, 0 warnings, 0 notes
  whole file: error: no motions recognised: no motion found in the file: the check confirms nothing
")
run_case("speed in English" 3 --machine-file trunnion.json --machine "Trunnion A/C 650" --nc fast.nc --jump 100 --min-severity warning)
expect_equal("speed in English" "${out}" "Machine Trunnion A/C 650, NC program, 2 motions
  A: min -30.00000°, max 0.00000°, travel 30.00000°
  C: min 0.00000°, max 0.00000°, travel 0.00000°
  X: min 0.00000 mm, max 10.00000 mm, travel 10.00000 mm
  Y: min 0.00000 mm, max 0.00000 mm, travel 0.00000 mm
  Z: min -180.00000 mm, max -180.00000 mm, travel 0.00000 mm
Findings: 0 errors, 2 warnings, 0 notes
  line 1: warning: pole passage: tool within 1.00000° of the pole (0.00000, 0.00000, 1.00000), 1 motion; C turns by +0.00000°
  line 2: warning: axis speed over its maximum: A must move at up to 9000.00000°/min, limit 5400.00000°/min (1 motion); reachable feed 1800.00000 mm/min instead of programmed 3000.00000 mm/min
")
run_case("json in English" 3 --machine 4 --nc faults.nc --json --jump 100 --pole 0.5)
foreach(field kind severity detail)
  string(JSON ${field} GET "${out}" findings 1 ${field})
endforeach()
expect_equal("json in English" "${kind} ${severity} ${detail}"
             "limit error A above limit 10.00000°, worst value 20.00000° (2 motions)")
set(language ru)
