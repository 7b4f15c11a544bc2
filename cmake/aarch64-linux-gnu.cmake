# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 multiarch libraries
# (/usr/lib/aarch64-linux-gnu); the test programs run under qemu-user, without binfmt registration.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ZENTARO_TARGET_TRIPLE aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${ZENTARO_TARGET_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ZENTARO_TARGET_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${ZENTARO_TARGET_TRIPLE})

# pkg-config of the target: its search path holds the arm64 .pc files only.
set(PKG_CONFIG_EXECUTABLE /usr/bin/${ZENTARO_TARGET_TRIPLE}-pkg-config CACHE FILEPATH "pkg-config of the target")

# Programs (python, javac) come from the build machine; libraries, headers and CMake packages from the
# multiarch folders of the one root, which the compiler's library architecture selects.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# ctest, gtest_discover_tests and add_test(COMMAND <target>) run the target's programs through this;
# -L / makes the emulator load the arm64 dynamic loader and libraries from the multiarch root.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64;-L;/ CACHE STRING "Runs a target program on the build machine")
