# Adds every direct subfolder of the current source folder that has a CMakeLists.txt,
# so subsystems and test folders can be added without editing their parent.
function(moxel_add_subfolders)
  file(GLOB entries RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${entry} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()

# moxel_engine_library(NAME SOURCES ... DEPS ...): one engine subsystem as a static library
# moxel::NAME, collected into the umbrella target moxel::engine.
function(moxel_engine_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(moxel_${name} STATIC ${ARG_SOURCES})
  add_library(moxel::${name} ALIAS moxel_${name})
  target_include_directories(moxel_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(moxel_${name} PUBLIC ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY MOXEL_ENGINE_LIBS moxel_${name})
endfunction()

# moxel_test(NAME [NATIVE_GL] SOURCES ... LIBS ...): a GoogleTest executable registered with CTest.
# NATIVE_GL marks tests that draw hundreds of display-sized frames through the GL backend: under
# the emulator the software rasteriser takes minutes for each, so a cross build lists them as
# disabled. The backend's own drawing tests still run there; these run natively.
function(moxel_test name)
  cmake_parse_arguments(ARG "NATIVE_GL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE MOXEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MOXEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # Long soaks (autopilots for minutes on many seeds) run natively in the plain build only: under
  # the sanitizers or the emulator they would take most of CI's time. Test with MOXEL_SOAK_TESTS.
  if(NOT MOXEL_SANITIZE AND NOT CMAKE_CROSSCOMPILING)
    target_compile_definitions(${name} PRIVATE MOXEL_SOAK_TESTS=1)
  else()
    target_compile_definitions(${name} PRIVATE MOXEL_SOAK_TESTS=0)
  endif()
  include(GoogleTest)
  set(disabled FALSE)
  if(ARG_NATIVE_GL AND CMAKE_CROSSCOMPILING)
    set(disabled TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy"
    DISABLED ${disabled})
endfunction()

# moxel_bench(NAME SOURCES ... LIBS ...): a Google Benchmark program (reported, never asserted).
function(moxel_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
