# cmake -DSCRIPT=<CheckInternalIncludes.cmake> -DWORK=<empty folder> -P checkinternalincludes_test.cmake
# The build's check of internal headers on a small tree: the library's own
# folder, test area and benchmarks may include its internal/ headers, a
# program may not, and the check names the program's file.
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/lib/kit/internal/step.h "#pragma once\n")
file(WRITE ${WORK}/lib/kit/face.cpp "#include \"kit/internal/step.h\"\n")
file(WRITE ${WORK}/tests/kit/step_test.cpp "#include \"kit/internal/step.h\"\n")
file(WRITE ${WORK}/bench/kit-eval/main.cpp "  #  include \"kit/internal/step.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${SCRIPT} RESULT_VARIABLE clean ERROR_VARIABLE said)
if(NOT clean EQUAL 0)
  message(FATAL_ERROR "the library's own includes were refused:\n${said}")
endif()
file(WRITE ${WORK}/apps/program/window.cpp "#include \"kit/face.h\"\n#include \"kit/internal/step.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${SCRIPT} RESULT_VARIABLE offended ERROR_VARIABLE said)
if(offended EQUAL 0 OR NOT said MATCHES "apps/program/window.cpp: #include \"kit/internal/step.h\"")
  message(FATAL_ERROR "a program's include of an internal header passed the check:\n${said}")
endif()
file(REMOVE_RECURSE ${WORK})
