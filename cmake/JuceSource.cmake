# Where JUCE comes from: Debian's juce-modules-source by default, or an upstream
# checkout (Windows, macOS, or any newer JUCE) given as QUILLANE_JUCE_DIR.
set(QUILLANE_JUCE_DIR "" CACHE PATH "Path to an upstream JUCE checkout; empty uses the installed JUCE package")

if(QUILLANE_JUCE_DIR)
    add_subdirectory("${QUILLANE_JUCE_DIR}" "${CMAKE_BINARY_DIR}/JUCE" EXCLUDE_FROM_ALL)
elseif(CMAKE_CROSSCOMPILING)
    # The installed JUCE belongs to the machine that builds, not to the one built for: its
    # modules are sources, and its juceaide runs here.
    find_package(JUCE CONFIG REQUIRED NO_CMAKE_FIND_ROOT_PATH
                 PATHS "/usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake" /usr/lib/cmake /usr/share/cmake)
else()
    find_package(JUCE CONFIG REQUIRED)
endif()

include(JuceWrapperPatch)
