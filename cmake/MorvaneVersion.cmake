# The version the programs print: the project version, and the git revision of the
# source tree when it is a git checkout. The revision is read at every build (not
# only at configure time), and the generated header is rewritten only when the text
# changes, so an unchanged revision rebuilds nothing.
#
#   morvane_version: an interface target; linking it gives "MorvaneVersion.h".
set(MORVANE_VERSION_DIR ${PROJECT_BINARY_DIR}/generated/version)
set(MORVANE_VERSION_HEADER ${MORVANE_VERSION_DIR}/MorvaneVersion.h)
find_package(Git QUIET)
add_custom_target(morvane_revision ALL
  COMMAND ${CMAKE_COMMAND}
    -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DGIT=${GIT_EXECUTABLE}
    -DVERSION=${PROJECT_VERSION}
    -DOUTPUT=${MORVANE_VERSION_HEADER}
    -P ${PROJECT_SOURCE_DIR}/cmake/WriteVersion.cmake
  BYPRODUCTS ${MORVANE_VERSION_HEADER}
  COMMENT "Reading the git revision"
  VERBATIM)
add_library(morvane_version INTERFACE)
target_include_directories(morvane_version INTERFACE ${MORVANE_VERSION_DIR})
add_dependencies(morvane_version morvane_revision)
