# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads, for std::thread).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake ...
# Programs only run here through wine, so tests run through it too.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(HUEGLASS_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HUEGLASS_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HUEGLASS_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${HUEGLASS_MINGW}-windres)
# HUEGLASS_WINDOWS_PREFIXES (environment, ";"-separated): libraries built for Windows
# elsewhere (Qt, libintl), searched like the mingw-w64 root.
set(CMAKE_FIND_ROOT_PATH /usr/${HUEGLASS_MINGW} $ENV{HUEGLASS_WINDOWS_PREFIXES})
# Host programs (moc, msgfmt) come from the build machine; libraries and headers never do.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
find_program(HUEGLASS_WINE NAMES wine wine64 PATHS /usr/bin /usr/lib/wine NO_DEFAULT_PATH)
if(HUEGLASS_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HUEGLASS_WINE})
endif()
