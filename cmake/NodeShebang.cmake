# cmake -DFILE=program.js -P NodeShebang.cmake: makes a node program executable on its own, so
# scripts start it as they start a native program.
file(READ ${FILE} body)
string(FIND "${body}" "#!" at)
if(NOT at EQUAL 0)
  file(WRITE ${FILE} "#!/usr/bin/env node\n${body}")
endif()
file(CHMOD ${FILE} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
