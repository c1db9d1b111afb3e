# cmake -DROOT=<source folder> [-DSTAMP=<file>] -P CheckInternalIncludes.cmake
#
# A library's folder named internal/ is its own: its headers are included
# only from the folder that holds internal/ (and what lies below it), and
# from the library's own test area and benchmarks (tests/<library>...,
# bench/<library>...), which test its steps one by one. Any other include of
# such a header fails, naming the file and the line; a clean tree touches
# STAMP.
if(NOT ROOT)
  message(FATAL_ERROR "CheckInternalIncludes: ROOT is not set")
endif()
file(GLOB_RECURSE files ${ROOT}/lib/*.h ${ROOT}/lib/*.cpp ${ROOT}/apps/*.h ${ROOT}/apps/*.cpp ${ROOT}/tools/*.h
     ${ROOT}/tools/*.cpp ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp)
set(offences "")
foreach(file IN LISTS files)
  # Quoted or in angle brackets: either finds the header through the
  # library's include folder.
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+/internal/")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[\"<]([^\">]+)/internal/" found "${line}")
    set(owner ${CMAKE_MATCH_1})
    string(REGEX MATCH "^[^/]+" library "${owner}")
    file(RELATIVE_PATH path ${ROOT} ${file})
    if(NOT path MATCHES "^lib/${owner}/" AND NOT path MATCHES "^(tests|bench)/${library}[^/]*/")
      string(STRIP "${line}" line)
      string(APPEND offences "\n  ${path}: ${line}")
    endif()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "Headers of a library's internal/ folder are that library's own: reach its services instead "
                      "(CONTRIBUTING.md, \"Layers\"). Included from outside:${offences}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
