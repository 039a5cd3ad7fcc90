# mingw-w64-x86_64.cmake — CMake toolchain for cross-building 64-bit Windows programs with Debian's mingw-w64.
#
# The posix flavour of the compilers: the game's threads and futures need its std::thread.
# TILORA_WINDOWS_PREFIX (cache variable or environment) names the folder the cross-built libraries
# are installed in, searched beside the compilers' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

if(NOT TILORA_WINDOWS_PREFIX AND DEFINED ENV{TILORA_WINDOWS_PREFIX})
  set(TILORA_WINDOWS_PREFIX $ENV{TILORA_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple} ${TILORA_WINDOWS_PREFIX})
# Try-compiles see the same settings as the project.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TILORA_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
