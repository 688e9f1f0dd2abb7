# pugixml reads saved states: a small, widely fuzzed parser, where JUCE's own XML reader is not
# safe on damaged input. Debian's libpugixml-dev, vcpkg and Homebrew all install its CMake package.
find_package(pugixml CONFIG REQUIRED)

add_library(quillane_xml_parser INTERFACE)
add_library(quillane::xml_parser ALIAS quillane_xml_parser)

# Linked statically where the package offers that, so the plug-in bundles depend on no extra
# shared library.
if(TARGET pugixml::static)
    target_link_libraries(quillane_xml_parser INTERFACE pugixml::static)
else()
    target_link_libraries(quillane_xml_parser INTERFACE pugixml::pugixml)
endif()
