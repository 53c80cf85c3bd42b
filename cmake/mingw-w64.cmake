# Cross-building for 64-bit Windows on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix: the posix thread
# model, which std::thread and Qt's own threads need).
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DTESSARO_WIN_DEPS=/opt/tessaro-win-deps ...
#
# TESSARO_WIN_DEPS is the prefix holding Qt, KArchive and QtKeychain built for Windows (scripts/windows/build.sh
# passes it); Debian's MinGW packages (zlib, libgcrypt) are found in the compiler's own sysroot.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TESSARO_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TESSARO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSARO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSARO_MINGW_TRIPLET}-windres)

if(NOT TESSARO_WIN_DEPS)
    set(TESSARO_WIN_DEPS $ENV{TESSARO_WIN_DEPS})
endif()
if(NOT TESSARO_WIN_DEPS)
    set(TESSARO_WIN_DEPS /opt/tessaro-win-deps)
endif()
# try_compile projects see only what is listed here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TESSARO_WIN_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${TESSARO_MINGW_TRIPLET} ${TESSARO_WIN_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs and the tests run under Wine when CTest or a build step starts them.
find_program(TESSARO_WINE NAMES wine wine64)
if(TESSARO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TESSARO_WINE})
endif()
