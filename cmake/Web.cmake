# The browser build (emscripten): the libraries come from the prefix that
# tools/web/build_deps.sh fills (SDL2, Box2D, Bullet, SQLite built from Debian's sources);
# header-only libraries are reached through a folder of their own folders, so the host's
# /usr/include (glibc's headers) never joins the include path.
set(MOXEL_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps/prefix CACHE PATH "Libraries built for the browser")
if(NOT EXISTS ${MOXEL_WEB_DEPS}/stamps/sqlite3)
  message(FATAL_ERROR "No browser libraries in ${MOXEL_WEB_DEPS}: run ./dev build-web")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${MOXEL_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${MOXEL_WEB_DEPS})
set(ENV{PKG_CONFIG_LIBDIR} ${MOXEL_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

set(MOXEL_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${MOXEL_WEB_INCLUDE})
foreach(dir glm nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the host header packages (./dev build-web)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${MOXEL_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()
foreach(lib glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${lib} INTERFACE IMPORTED)
  set_target_properties(${lib} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${MOXEL_WEB_INCLUDE})
endforeach()
set(STB_INCLUDE_DIR /usr/include/stb)
# WebGL is OpenGL ES 2.0; emscripten links it by itself.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)

find_package(PkgConfig REQUIRED)
# Emscripten's sysroot has an SDL2 configuration and headers of its own, for its port: ours win.
find_package(SDL2 CONFIG REQUIRED PATHS ${MOXEL_WEB_DEPS}/lib/cmake/SDL2 NO_DEFAULT_PATH)
include_directories(BEFORE ${MOXEL_WEB_DEPS}/include/SDL2)
find_package(box2d CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# C++ exceptions are caught (CLI11 and the JSON reader report through them); every object of
# the page and of the node build is compiled once with these.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# moxel_node_program(TARGET): a program for node on the machine's own file system (the scenario
# tests start it through node with native paths); its exit status is the program's.
function(moxel_node_program target)
  target_link_options(${target} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    # Node has fetch, which this emscripten would take to the .wasm file path: load it plainly.
    -sWASM_ASYNC_COMPILATION=0)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DFILE=$<TARGET_FILE:${target}> -P ${PROJECT_SOURCE_DIR}/cmake/NodeShebang.cmake)
endfunction()
