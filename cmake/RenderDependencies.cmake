# What quillane-render and its tests need besides the plug-in's code: CLI11 for the command line
# and libsndfile for audio files. libsndfile through its CMake package where there is one
# (vcpkg, Homebrew), else pkg-config (Debian). Found here, at the top, so that every folder sees them.
find_package(CLI11 CONFIG REQUIRED)

add_library(quillane_sndfile INTERFACE)
add_library(quillane::sndfile ALIAS quillane_sndfile)

find_package(SndFile CONFIG QUIET)
if(TARGET SndFile::sndfile)
    target_link_libraries(quillane_sndfile INTERFACE SndFile::sndfile)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
    target_link_libraries(quillane_sndfile INTERFACE PkgConfig::SNDFILE)
endif()
