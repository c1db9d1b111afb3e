# cmake -DSCRIPT=<CheckInternalIncludes.cmake> -DWORK=<empty folder> -P checkinternalincludes_test.cmake
# The build's check of internal headers on a small tree: the library's own
# folder, test area and benchmarks may include its internal/ headers, a
# program or another library may not, quoted or in angle brackets, and the
# check names the file and its line.

# One file a case: "<path>|<its include line>".
set(allowed
    "lib/kit/face.cpp|#include \"kit/internal/step.h\""
    "lib/kit/internal/other.cpp|#include <kit/internal/step.h>"
    "tests/kit/step_test.cpp|#include \"kit/internal/step.h\""
    "tests/kit/angle_test.cpp|#include <kit/internal/step.h>"
    "bench/kit-eval/main.cpp|  #  include \"kit/internal/step.h\"")
set(refused
    "apps/program/window.cpp|#include \"kit/internal/step.h\""
    "apps/program/panel.cpp|#include <kit/internal/step.h>"
    "lib/other/use.cpp|# include <kit/internal/step.h>"
    "tests/other/use_test.cpp|#include\t<kit/internal/step.h>")

# A fresh tree of the library with the allowed files and `extra` (a case or nothing).
function(write_tree extra)
  file(REMOVE_RECURSE ${WORK})
  file(WRITE ${WORK}/lib/kit/internal/step.h "#pragma once\n")
  foreach(case IN LISTS allowed extra)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 path)
    list(GET parts 1 line)
    file(WRITE ${WORK}/${path} "#include \"kit/face.h\"\n${line}\n")
  endforeach()
endfunction()

write_tree("")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${SCRIPT} RESULT_VARIABLE clean ERROR_VARIABLE said)
if(NOT clean EQUAL 0)
  message(FATAL_ERROR "the library's own includes were refused:\n${said}")
endif()

foreach(case IN LISTS refused)
  write_tree("${case}")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 path)
  list(GET parts 1 line)
  string(STRIP "${line}" line)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${SCRIPT} RESULT_VARIABLE offended ERROR_VARIABLE said)
  string(FIND "${said}" "${path}: ${line}" named)
  if(offended EQUAL 0 OR named EQUAL -1)
    message(FATAL_ERROR "${path} (${line}) passed the check:\n${said}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
