# The programs of the suite, in the order they are listed everywhere. Each has its folder
# <name>/ (with a CMakeLists.txt that calls sixbyte_program, and <name>.h, which declares the
# program's description `program` in namespace sixbyte::<name>), its manual page man/<name>.1
# and its golden cases tests/golden/<name>/. Adding a program is its folder, its page and its
# name here. The build includes this file; scripts read the list with
#
#     cmake -P cmake/programs.cmake        (one name a line on standard output)
set(SIXBYTE_PROGRAMS zerofind areacalc linpair curveplot)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  list(JOIN SIXBYTE_PROGRAMS "\n" lines)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${lines}")
  return()
endif()

set(SIXBYTE_PROGRAM_MAIN ${CMAKE_CURRENT_LIST_DIR}/program_main.cpp.in)

# sixbyte_program(NAME SOURCE...): the program's library sixbyte_NAME of its sources (the tests
# and fuzz targets link it) and the program NAME, whose main the frame runs it from.
function(sixbyte_program name)
  add_library(sixbyte_${name} STATIC ${ARGN})
  target_include_directories(sixbyte_${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(sixbyte_${name} PUBLIC sixbyte_frame)
  set(program ${name})
  configure_file(${SIXBYTE_PROGRAM_MAIN} ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp @ONLY)
  add_executable(${name} ${CMAKE_CURRENT_BINARY_DIR}/${name}_main.cpp)
  target_link_libraries(${name} PRIVATE sixbyte_${name})
endfunction()
