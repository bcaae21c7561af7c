# For a cross build (the Windows and WASI tests): the golden runner and the fault helpers,
# built for this machine as a project of their own with the machine's compiler. Sets
# host_tools to the folder that holds them.
include(ExternalProject)
set(host_tools ${CMAKE_BINARY_DIR}/host_tools)
ExternalProject_Add(host_tools
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
  BINARY_DIR ${host_tools}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${host_tools}/golden_runner ${host_tools}/closed_pipe ${host_tools}/console_harness
)
