# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads compilers,
# which C++20's threads and GoogleTest need) and runs what the build runs (test discovery,
# the demo images) and the tests under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Standalone programs: a dynamically linked one needs the compiler's DLLs beside it (and
# under wine ends with status 53 without them). Statically linked, each imports only
# KERNEL32 and msvcrt.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine keeps its Windows in a prefix, by default ~/.wine: the build keeps its own instead, in
# the build folder, for what the build runs and for ctest however it is started.
set(AGAT_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh --prefix ${AGAT_WINEPREFIX})
