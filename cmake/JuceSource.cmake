# Where JUCE comes from: Debian's juce-modules-source by default, or an upstream
# checkout (Windows, macOS, or any newer JUCE) given as QUILLANE_JUCE_DIR.
set(QUILLANE_JUCE_DIR "" CACHE PATH "Path to an upstream JUCE checkout; empty uses the installed JUCE package")

if(QUILLANE_JUCE_DIR)
    add_subdirectory("${QUILLANE_JUCE_DIR}" "${CMAKE_BINARY_DIR}/JUCE" EXCLUDE_FROM_ALL)
else()
    find_package(JUCE CONFIG REQUIRED)
endif()
