# The version header every part of the program reads its version from (target tandelo_version).
configure_file(${CMAKE_CURRENT_LIST_DIR}/tandelo_version.h.in
  ${PROJECT_BINARY_DIR}/generated/tandelo_version.h @ONLY)
add_library(tandelo_version INTERFACE)
target_include_directories(tandelo_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
