# 32-bit ARM cross build on Debian: dpkg --add-architecture armhf, the :armhf -dev packages
# and g++-arm-linux-gnueabihf (`./dev test-armhf` installs them). Tests run under qemu-arm.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
# Every part is built by this one compiler, so GCC's notes on an old ABI change are only noise.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
set(CMAKE_FIND_ROOT_PATH /usr/lib/arm-linux-gnueabihf)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
# -L / takes the loader and the C library from the multiarch tree, as the :armhf packages were
# built against them: the cross package's own loader mixed with the multiarch C library crashes
# in pthread_create. Mesa's llvmpipe generates ARM code at run time, which the emulator runs
# slowly and in places wrongly (blank frames); softpipe interprets the shaders and draws right.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L / -E GALLIUM_DRIVER=softpipe)
