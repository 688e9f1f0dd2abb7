# Builds everything (JUCE, the plug-in, the tests) with sanitizers, for tools/sanitize.sh,
# tools/tsan.sh and tools/fuzz.sh. Any report ends the program with an error.
set(QUILLANE_SANITIZERS "" CACHE STRING "Sanitizers for the whole build: e.g. address;undefined, or thread")
option(QUILLANE_BUILD_FUZZERS "Build the libFuzzer targets (clang only)" OFF)

if(QUILLANE_SANITIZERS)
    list(JOIN QUILLANE_SANITIZERS "," quillane_sanitizer_list)
    add_compile_options(-fsanitize=${quillane_sanitizer_list} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${quillane_sanitizer_list})
    # Line tables are all a report needs to name functions, files and lines; full debug
    # information made the instrumented builds a third slower to compile and link.
    add_compile_options(-g1)
endif()

# JUCE's modules are most of an instrumented build's time (its largest module takes five
# minutes): they are compiled at -O1, which halves that and still instruments every access,
# while the plug-in's own code stays at the build's optimisation so the tests run at speed.
function(quillane_sanitize_juce_lightly)
    if(NOT QUILLANE_SANITIZERS)
        return()
    endif()
    get_target_property(modules_dir juce::juce_core INTERFACE_JUCE_MODULE_PATH)
    file(GLOB module_sources "${modules_dir}/*/*.cpp")
    set(targets "")
    foreach(target IN LISTS ARGN)
        if(TARGET ${target})
            list(APPEND targets ${target})
        endif()
    endforeach()
    set_source_files_properties(${module_sources} TARGET_DIRECTORY ${targets} PROPERTIES COMPILE_OPTIONS -O1)
endfunction()

if(QUILLANE_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "The fuzzers need clang (libFuzzer): configure with CC=clang-14 CXX=clang++-14")
    endif()
    # Coverage for libFuzzer in all the code it runs; only the fuzzer's own link brings libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# clang links its sanitizer runtime statically into each program and exports it from there; a
# plug-in module built with the sanitizers takes the runtime from the program that loads it (every
# host of the tests is built with them too). JUCE links modules with --no-undefined, which would
# refuse those symbols at the module's link.
function(quillane_take_sanitizer_runtime_from_the_host)
    if(NOT QUILLANE_SANITIZERS OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        return()
    endif()
    foreach(target IN LISTS ARGN)
        if(TARGET ${target})
            target_link_options(${target} PRIVATE "LINKER:-z,undefs")
        endif()
    endforeach()
endfunction()
