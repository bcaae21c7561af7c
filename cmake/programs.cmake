# The programs of the suite, in the order they are listed everywhere. Each has its folder
# (<name>/, with a target <name>), its manual page man/<name>.1 and its golden cases
# tests/golden/<name>/. The build includes this file; scripts read the list with
#
#     cmake -P cmake/programs.cmake        (one name a line on standard output)
set(SIXBYTE_PROGRAMS zerofind areacalc linpair curveplot)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  list(JOIN SIXBYTE_PROGRAMS "\n" lines)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${lines}")
endif()
