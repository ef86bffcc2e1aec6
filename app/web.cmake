# The browser's two programs, linked from the same objects: the page (moxel_page: page/index.html
# with its .js, .wasm and the preloaded .data) and the node program for the scenario tests
# (moxel: moxel.js on node's own file system, so the scenario scripts run it like the native
# executable).
set(web ${PROJECT_SOURCE_DIR}/tools/web)
set(common_link -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)

add_executable(moxel main.cpp)
target_link_libraries(moxel PRIVATE moxel_app moxel::game)
moxel_node_program(moxel)

add_executable(moxel_page main.cpp)
target_link_libraries(moxel_page PRIVATE moxel_app moxel::game)
set(page_dir ${CMAKE_BINARY_DIR}/page)
target_link_options(moxel_page PRIVATE ${common_link} -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1 -lidbfs.js
  # The shell page stays as written (Debian's emscripten fails to call its HTML minifier).
  -sMINIFY_HTML=0
  # SDL2 built from source calls emscripten's JavaScript helpers that only its port would list.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json"
  "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/page_pre.js"
  "SHELL:--preload-file ${MOXEL_DATA_DIR}@/data")
set_target_properties(moxel_page PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page_dir} OUTPUT_NAME index SUFFIX .html
  LINK_DEPENDS "${web}/shell.html;${web}/page_pre.js;${web}/library_funcs.json")
