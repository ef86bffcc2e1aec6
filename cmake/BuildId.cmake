# cmake -DSRC=... -DOUT=... -DVERSION=... -P BuildId.cmake: writes OUT, a source file with the
# build identifier (the version and the git revision of SRC), only when it changed. Recordings
# carry it, so a replay never runs on other sources than the ones that made it.
execute_process(COMMAND git -C "${SRC}" describe --always --dirty --abbrev=12
  OUTPUT_VARIABLE rev OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR rev STREQUAL "")
  set(rev "unknown")
endif()
set(content "// Made by cmake/BuildId.cmake.\n#include \"app/build_id.h\"\n\nconst char* moxel::app::BuildId() { return \"moxel-${VERSION}-${rev}\"; }\n")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
