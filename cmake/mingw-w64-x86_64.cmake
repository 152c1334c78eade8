# Cross-building Pitmaze for 64-bit Windows with Debian's MinGW-w64
# compilers (POSIX threads), used by scripts/package-windows.sh:
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DWX_CONFIG=<toolkit prefix>/bin/wx-config
# The programs are linked statically, the C and C++ run-time libraries
# included, so that they need only the libraries every Windows has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PITMAZE_MINGW_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PITMAZE_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PITMAZE_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${PITMAZE_MINGW_HOST}-windres)

# Libraries and headers come from the MinGW tree only (and from the
# toolkit's prefix, added by cmake/wx.cmake); programs that run during the
# build (wx-config, the host's tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${PITMAZE_MINGW_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The static zlib (libz.a), not its import library.
set(ZLIB_USE_STATIC_LIBS ON)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test programs run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
