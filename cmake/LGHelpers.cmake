# Build helpers shared by every folder.

set(LG_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

# Adds every child folder of `dir` that has a CMakeLists.txt.
#
# The core-only build (LG_CORE_ONLY, the sanitizer run) has only the engine-free libraries. It still
# reads every folder of tests, fuzz targets and benchmarks, and each test, fuzz target or benchmark
# whose project libraries (lg_*) all exist there joins it; the others are left out (listed by
# lg_report_core_build). Nothing is listed by hand: a target is core by what it links. The
# programs of apps/ stay out of that build.
function(lg_add_children dir)
  if(LG_CORE_ONLY AND dir STREQUAL "apps")
    return()
  endif()
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# Sets `out` to false in the core-only build when one of the project libraries among the
# remaining arguments is not built there, and records `name` as left out.
function(lg_core_has out name)
  set(${out} TRUE PARENT_SCOPE)
  if(NOT LG_CORE_ONLY)
    return()
  endif()
  foreach(dep ${ARGN})
    if(dep MATCHES "^lg_" AND NOT TARGET ${dep})
      set(${out} FALSE PARENT_SCOPE)
      set_property(GLOBAL APPEND PROPERTY LG_LEFT_OUT "${name}")
      return()
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY LG_CORE_TARGETS "${name}")
endfunction()

# Prints what the core-only build took and what it left out.
function(lg_report_core_build)
  if(LG_CORE_ONLY)
    get_property(core GLOBAL PROPERTY LG_CORE_TARGETS)
    get_property(left GLOBAL PROPERTY LG_LEFT_OUT)
    list(JOIN core " " core)
    list(JOIN left " " left)
    message(STATUS "Core-only build: ${core}")
    message(STATUS "Left out (they link libraries beyond the core): ${left}")
  endif()
endfunction()

# Warnings and sanitizers for one of our targets.
function(lg_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                         -Wno-missing-field-initializers)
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

if(LG_TSAN)
  if(LG_SANITIZE)
    message(FATAL_ERROR "LG_TSAN and LG_SANITIZE cannot be combined: ThreadSanitizer runs alone")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Include folders by layer. A library of a layer folder exports a view of the source tree that holds
# only its own layer and the ones below (symbolic links under the build folder), so an include that
# reaches up the layers does not compile; tools/check_layers.sh states the same order for every
# include line. Libraries elsewhere (apps/, tests/) and all programs see the whole tree.
get_filename_component(LG_SOURCE_ROOT ${LG_ROOT} REALPATH)
set(LG_LAYER_VIEWS ${CMAKE_BINARY_DIR}/layer-include)
set(LG_LAYERS puzzle persistence app services game)  # above platform/, bottom up

# The view of `layer` (platform-base, platform, backend or one of LG_LAYERS), made once per configure.
function(lg_layer_view out layer)
  set(view ${LG_LAYER_VIEWS}/${layer})
  set(${out} ${view} PARENT_SCOPE)
  get_property(made GLOBAL PROPERTY LG_VIEW_${layer})
  if(made)
    return()
  endif()
  set_property(GLOBAL PROPERTY LG_VIEW_${layer} TRUE)
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  set(src ${LG_SOURCE_ROOT})
  if(layer STREQUAL "backend")
    file(CREATE_LINK ${src}/platform ${view}/platform SYMBOLIC)
  elseif(layer STREQUAL "platform-base" OR layer STREQUAL "platform")
    # platform-base: the folder's own headers, base/ and diagnostics/; platform: all but the backends
    # and the runner over them.
    file(MAKE_DIRECTORY ${view}/platform)
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${src}/platform ${src}/platform/*)
    foreach(entry ${entries})
      if(IS_DIRECTORY ${src}/platform/${entry})
        if(entry STREQUAL "sdl" OR entry STREQUAL "headless" OR entry STREQUAL "runner")
          continue()
        endif()
        if(layer STREQUAL "platform-base" AND NOT entry STREQUAL "base" AND NOT entry STREQUAL "diagnostics")
          continue()
        endif()
      elseif(NOT entry MATCHES "\\.h$")
        continue()
      endif()
      file(CREATE_LINK ${src}/platform/${entry} ${view}/platform/${entry} SYMBOLIC)
    endforeach()
  elseif(layer STREQUAL "puzzle")
    # The standard library and itself only.
    file(CREATE_LINK ${src}/puzzle ${view}/puzzle SYMBOLIC)
  else()
    lg_layer_view(platform_view platform)
    file(CREATE_LINK ${platform_view}/platform ${view}/platform SYMBOLIC)
    list(FIND LG_LAYERS ${layer} top)
    foreach(i RANGE ${top})
      list(GET LG_LAYERS ${i} below)
      file(CREATE_LINK ${src}/${below} ${view}/${below} SYMBOLIC)
    endforeach()
  endif()
endfunction()

# The include folder a library defined in the current folder exports.
function(lg_library_includes out)
  get_filename_component(here ${CMAKE_CURRENT_SOURCE_DIR} REALPATH)
  file(RELATIVE_PATH rel ${LG_SOURCE_ROOT} ${here})
  set(layer "")
  if(rel MATCHES "^platform(/base|/diagnostics)?$")
    set(layer platform-base)
  elseif(rel MATCHES "^platform/(sdl|headless|runner)(/|$)")
    set(layer backend)
  elseif(rel MATCHES "^platform/")
    set(layer platform)
  else()
    foreach(candidate ${LG_LAYERS})
      if(rel MATCHES "^${candidate}(/|$)")
        set(layer ${candidate})
      endif()
    endforeach()
  endif()
  if(layer STREQUAL "")
    set(${out} ${LG_ROOT} PARENT_SCOPE)
  else()
    lg_layer_view(view ${layer})
    set(${out} ${view} PARENT_SCOPE)
  endif()
endfunction()

# lg_library(NAME SOURCES ... DEPS ...): a static library exporting the view of its layer.
function(lg_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  lg_library_includes(includes)
  target_include_directories(${name} PUBLIC ${includes})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  lg_target_defaults(${name})
endfunction()

# lg_executable(NAME SOURCES ... DEPS ... [DEFINITIONS ...])
function(lg_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;DEFINITIONS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${LG_ROOT})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  target_compile_definitions(${name} PRIVATE ${A_DEFINITIONS})
  lg_target_defaults(${name})
endfunction()

# lg_gtest(NAME SOURCES ... DEPS ... [DEFINITIONS ...]): a GoogleTest program registered with CTest.
function(lg_gtest name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS;DEFINITIONS" ${ARGN})
  lg_core_has(core ${name} ${A_DEPS})
  if(NOT core)
    return()
  endif()
  lg_executable(${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock
    DEFINITIONS LG_DATA_DIR="${LG_DATA_DIR}" LG_SOURCE_DIR="${LG_ROOT}" ${A_DEFINITIONS})
  # Every test checks the change marking: a change the marks missed aborts it.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${name}"
    ENVIRONMENT "LG_CHECK_CHANGE_MARKS=1")
endfunction()

# lg_benchmark(NAME SOURCES ... DEPS ...): a Google Benchmark program (not run by CTest).
function(lg_benchmark name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  lg_core_has(core ${name} ${A_DEPS})
  if(NOT core)
    return()
  endif()
  find_package(benchmark REQUIRED)
  lg_executable(${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS} benchmark::benchmark
    DEFINITIONS LG_DATA_DIR="${LG_DATA_DIR}")
endfunction()

# lg_fuzzer(NAME SOURCES ... DEPS ... CORPUS dir [DEFINITIONS ...]): with LG_FUZZ a libFuzzer
# binary; otherwise a replay program that CTest runs over the seed corpus.
function(lg_fuzzer name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;DEPS;DEFINITIONS" ${ARGN})
  lg_core_has(core ${name} ${A_DEPS})
  if(NOT core)
    return()
  endif()
  if(LG_FUZZ)
    lg_executable(${name} SOURCES ${A_SOURCES} DEPS ${A_DEPS} DEFINITIONS ${A_DEFINITIONS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    lg_executable(${name} SOURCES ${A_SOURCES} ${LG_ROOT}/fuzz/FuzzReplayMain.cpp DEPS ${A_DEPS}
      DEFINITIONS ${A_DEFINITIONS})
    add_test(NAME fuzz_replay.${name} COMMAND ${name} ${A_CORPUS})
    set_tests_properties(fuzz_replay.${name} PROPERTIES LABELS fuzz)
  endif()
endfunction()
