# Every program's --version prints "NAME VERSION", VERSION being the build's one version (the
# project version, possibly with the checkout's description after a '+').
# Arguments: -DPROGRAMS=path,path,... -DVERSION_FILE=... -DPROJECT_VERSION=x.y.z
file(STRINGS ${VERSION_FILE} version LIMIT_COUNT 1)
string(FIND "${version}" "${PROJECT_VERSION}" at)
if(NOT at EQUAL 0 OR NOT (version STREQUAL PROJECT_VERSION OR version MATCHES "^[0-9.]+\\+[0-9A-Za-z.]+$"))
  message(FATAL_ERROR "version '${version}' is not the project version ${PROJECT_VERSION}[+description]")
endif()
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
foreach(program ${PROGRAMS})
  get_filename_component(name ${program} NAME)
  execute_process(COMMAND ${program} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "${name} ${version}\n")
    message(FATAL_ERROR "${name} --version: status ${rc}, printed '${out}' (expected '${name} ${version}'); ${err}")
  endif()
endforeach()
