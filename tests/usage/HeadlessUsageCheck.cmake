# Two headless runs of the game on a fresh data folder, with "tsl_appgdata" read back through
# stwdump after each: the first leaves launch count 1, a first-launch date and the version name;
# the second makes the count 2 and keeps the date.
# Arguments: -DGAME=... -DSTWDUMP=... -DDATA_DIR=... -DVERSION_NAME=...
file(REMOVE_RECURSE ${DATA_DIR})

function(run_game)
  execute_process(COMMAND ${GAME} --headless --frames 10 --data-dir ${DATA_DIR}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game exited with ${rc}:\n${err}")
  endif()
endfunction()

# Sets `count`, `date` and `version` in the caller from the stored record.
function(read_record)
  execute_process(COMMAND ${STWDUMP} ${DATA_DIR}/tsl_appgdata
                  RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "stwdump failed (${rc}):\n${err}")
  endif()
  string(JSON count_type GET "${json}" entries launch_count type)
  string(JSON date_type GET "${json}" entries first_launch_date type)
  string(JSON version_type GET "${json}" entries last_version_name type)
  if(NOT count_type STREQUAL "Int" OR NOT date_type STREQUAL "Long" OR NOT version_type STREQUAL "String")
    message(FATAL_ERROR "unexpected value types in the record:\n${json}")
  endif()
  string(JSON c GET "${json}" entries launch_count value)
  string(JSON d GET "${json}" entries first_launch_date value)
  string(JSON v GET "${json}" entries last_version_name value)
  set(count ${c} PARENT_SCOPE)
  set(date ${d} PARENT_SCOPE)
  set(version ${v} PARENT_SCOPE)
endfunction()

string(TIMESTAMP before "%s" UTC)
run_game()
string(TIMESTAMP after "%s" UTC)
read_record()
if(NOT count EQUAL 1)
  message(FATAL_ERROR "first run: launch count ${count}, expected 1")
endif()
if(date LESS before OR date GREATER after)
  message(FATAL_ERROR "first run: first-launch date ${date} outside [${before}, ${after}]")
endif()
if(NOT version STREQUAL VERSION_NAME)
  message(FATAL_ERROR "first run: version name '${version}', expected '${VERSION_NAME}'")
endif()
set(first_date ${date})

run_game()
read_record()
if(NOT count EQUAL 2)
  message(FATAL_ERROR "second run: launch count ${count}, expected 2")
endif()
if(NOT date EQUAL first_date)
  message(FATAL_ERROR "second run: first-launch date changed from ${first_date} to ${date}")
endif()
message(STATUS "launch count 2, first-launch date ${first_date}, version ${version}")
