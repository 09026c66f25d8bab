# Build helpers shared by every folder.

set(LG_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
set(LG_CORE_FOLDERS puzzle persistence diagnostics prefs lexdata)

function(lg_add_if_exists dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# Adds every child folder of `dir` that has a CMakeLists.txt; with LG_CORE_ONLY only the core ones.
function(lg_add_children dir)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      if(LG_CORE_ONLY AND NOT child IN_LIST LG_CORE_FOLDERS AND NOT dir STREQUAL "fuzz")
        continue()
      endif()
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# Warnings and sanitizers for one of our targets.
function(lg_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(LG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# Coverage feedback from every library, not only from the fuzz targets' own files.
if(LG_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(LG_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# lg_library(NAME SOURCES ... DEPS ...): a static library with the project root on its include path.
function(lg_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${LG_ROOT})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  lg_target_defaults(${name})
endfunction()

# lg_executable(NAME SOURCES ... DEPS ...)
function(lg_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${LG_ROOT})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  lg_target_defaults(${name})
endfunction()

# lg_gtest(NAME SOURCES ... DEPS ...): a GoogleTest program registered with CTest.
function(lg_gtest name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  lg_executable(${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE LG_DATA_DIR="${LG_DATA_DIR}" LG_SOURCE_DIR="${LG_ROOT}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${name}")
endfunction()

# lg_benchmark(NAME SOURCES ... DEPS ...): a Google Benchmark program (not run by CTest).
function(lg_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  lg_executable(${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE LG_DATA_DIR="${LG_DATA_DIR}")
endfunction()

# lg_fuzzer(NAME SOURCES ... DEPS ... CORPUS dir): with LG_FUZZ a libFuzzer binary; otherwise a
# replay program that CTest runs over the seed corpus.
function(lg_fuzzer name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;DEPS" ${ARGN})
  if(LG_FUZZ)
    lg_executable(${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    lg_executable(${name} SOURCES ${A_SOURCES} ${LG_ROOT}/fuzz/FuzzReplayMain.cpp DEPS ${A_DEPS})
    add_test(NAME fuzz_replay.${name} COMMAND ${name} ${A_CORPUS})
    set_tests_properties(fuzz_replay.${name} PROPERTIES LABELS fuzz)
  endif()
endfunction()
