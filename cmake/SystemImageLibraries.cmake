# Debian's JUCE leaves out the copies of libpng and libjpeg that JUCE bundles, and its image
# formats use the system's instead. On Linux JUCE finds them itself; a Windows build with
# that JUCE links the static Windows builds that tools/build-windows.sh makes. An upstream
# JUCE (QUILLANE_JUCE_DIR) compiles its own copies and needs none of this. Every target that
# compiles JUCE's graphics module links quillane::image_libraries.
add_library(quillane_image_libraries INTERFACE)
add_library(quillane::image_libraries ALIAS quillane_image_libraries)

if(NOT WIN32 OR QUILLANE_JUCE_DIR)
    return()
endif()

find_path(QUILLANE_IMAGE_INCLUDE_DIR NAMES png.h jpegint.h REQUIRED)
find_library(QUILLANE_PNG_LIBRARY NAMES libpng16.a REQUIRED)
find_library(QUILLANE_JPEG_LIBRARY NAMES libjpeg.a REQUIRED)
find_library(QUILLANE_ZLIB_LIBRARY NAMES libz.a REQUIRED)

target_include_directories(quillane_image_libraries INTERFACE "${QUILLANE_IMAGE_INCLUDE_DIR}")
# zlib after libpng, which needs it: static libraries are searched in order.
target_link_libraries(quillane_image_libraries INTERFACE "${QUILLANE_PNG_LIBRARY}" "${QUILLANE_JPEG_LIBRARY}" "${QUILLANE_ZLIB_LIBRARY}")
