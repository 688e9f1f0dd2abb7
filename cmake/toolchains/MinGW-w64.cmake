# 64-bit Windows from Linux with Debian's MinGW-w64. The POSIX thread model, because the
# default win32 one has no std::thread or std::mutex. Libraries built for Windows by
# tools/build-windows.sh are found in QUILLANE_WINDOWS_PREFIX beside the toolchain's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

set(QUILLANE_WINDOWS_PREFIX "" CACHE PATH "Where the Windows builds of the libraries the plug-in needs are installed")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLANE_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${QUILLANE_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Binaries that carry their C and C++ runtimes: nothing to ship beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
