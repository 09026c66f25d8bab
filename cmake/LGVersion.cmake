# The version of the build, in one generated header (LgVersion.h) and in version.txt: the project
# version, with `git describe` when built from a checkout. lg_version regenerates both at every
# build (cmake/Version.cmake); only platform/base/ProgramInfo.cpp includes the header.
set(LG_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(LG_VERSION_FILE ${LG_GENERATED_DIR}/version.txt)
file(MAKE_DIRECTORY ${LG_GENERATED_DIR})
add_custom_target(lg_version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUT_DIR=${LG_GENERATED_DIR}
          -DPROJECT_VERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/Version.cmake
  BYPRODUCTS ${LG_GENERATED_DIR}/LgVersion.h ${LG_VERSION_FILE}
  COMMENT "Version of the build"
  VERBATIM)
# Known at configure time too, for what cannot wait for the build.
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUT_DIR=${LG_GENERATED_DIR}
                -DPROJECT_VERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/Version.cmake)
