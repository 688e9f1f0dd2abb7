# Builds everything (JUCE, the plug-in, the tests) with sanitizers, for tools/sanitize.sh,
# tools/tsan.sh and tools/fuzz.sh. Any report ends the program with an error.
set(QUILLANE_SANITIZERS "" CACHE STRING "Sanitizers for the whole build: e.g. address;undefined, or thread")
option(QUILLANE_BUILD_FUZZERS "Build the libFuzzer targets (clang only)" OFF)

if(QUILLANE_SANITIZERS)
    list(JOIN QUILLANE_SANITIZERS "," quillane_sanitizer_list)
    add_compile_options(-fsanitize=${quillane_sanitizer_list} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${quillane_sanitizer_list})
endif()

if(QUILLANE_BUILD_FUZZERS)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "The fuzzers need clang (libFuzzer): configure with CC=clang-14 CXX=clang++-14")
    endif()
    # Coverage for libFuzzer in all the code it runs; only the fuzzer's own link brings libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
