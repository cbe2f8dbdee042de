# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads).
# Test programs run through wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# Libraries cross-built into the build tree (Brotli) are found by absolute path too.
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Fully static: even the posix-threads runtime (libwinpthread) is linked in,
# so the executables need no DLL beyond the system's.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# nlohmann-json is header-only: Debian's own config would put the whole of
# /usr/include on the cross compiler's path, so a small config stands in.
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/mingw-packages CACHE PATH "" FORCE)

find_program(NEROVA_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NEROVA_WINE})
