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

function(run_case name expected_status)
  run_program(run "${emulator}" COMMAND ${emulator} "${CLI}" check ${ARGN} WORKING_DIRECTORY "${WORK}")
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
expect_equal("nothing found" "${out}" "Machine DMU-125PA, NC program, 3 motions
  A: min -12.00000, max -10.00000, travel 2.00000
  C: min 0.00000, max 5.00000, travel 5.00000
Findings: 0 limit, 0 jump, 0 pole, 0 unreachable
")

run_case("findings" 3 --machine DMU-125PA --nc faults.nc)
expect_equal("findings" "${out}" "Machine DMU-125PA, NC program, 4 motions
  A: min 0.00000, max 20.00000, travel 40.00000
  C: min 0.00000, max 90.00000, travel 90.00000
Findings: 1 limit, 0 jump, 2 pole, 0 unreachable
  line 1: pole: инструмент в пределах 1.00000° от полюса (0.00000, 0.00000, 1.00000), 1 движение; C поворачивается на +0.00000°
  lines 2-3: limit: A выше предела 10.00000°, худшее значение 20.00000° (2 движения)
  line 4: pole: инструмент в пределах 1.00000° от полюса (0.00000, 0.00000, 1.00000), 1 движение; C поворачивается на +90.00000°
")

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
foreach(field kind line last_line axis value limit detail)
  string(JSON ${field} GET "${out}" findings 1 ${field})
endforeach()
expect_equal("json limit finding" "${kind} ${line} ${last_line} ${axis} ${value} ${limit}" "limit 2 3 A 20.0 10.0")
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
run_case("no kind" 2 --machine 4 clean.nc)
run_case("both kinds" 2 --machine 4 --nc --clsf clean.nc)
run_case("bad start pose" 2 --machine 4 --nc clean.nc --from 1,2)
run_case("bad pole" 2 --machine 4 --nc clean.nc --pole -1)
