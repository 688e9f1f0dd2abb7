# A path of this machine as a test binary built here sees it: the path itself, or, for a
# Windows build run under Wine, the same place on the drive Z:, Wine's view of the file
# system's root (Windows takes forward slashes as well).
function(quillane_test_path out path)
    if(WIN32 AND CMAKE_CROSSCOMPILING)
        set(path "Z:${path}")
    endif()
    set(${out} "${path}" PARENT_SCOPE)
endfunction()
