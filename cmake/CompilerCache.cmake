# Rebuilds of JUCE's modules are near-instant through ccache; JUCE embeds
# __DATE__/__TIME__, so ccache must ignore time macros to get hits. Paths inside the checkout
# are hashed relative to it, so a fresh clone elsewhere (as continuous integration makes) still
# finds what an earlier build compiled; and the build folder is left out of the hash of objects
# with debug information (the sanitizer trees), which would otherwise miss in every new clone.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime;CCACHE_BASEDIR=${CMAKE_SOURCE_DIR};CCACHE_NOHASHDIR=1;${CCACHE_PROGRAM}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_C_COMPILER_LAUNCHER}")
endif()
