# Instruction-set flags for the engine's vector kernels, one file per instruction set. Other
# processor families (and builds for several architectures at once) build the files without
# them: the kernels then compile to nothing and the engine runs its generic kernel.
function(quillane_add_vector_kernel_flags engine_dir)
    list(LENGTH CMAKE_OSX_ARCHITECTURES architecture_count)
    if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" OR architecture_count GREATER 1)
        return()
    endif()

    if(MSVC)
        set(avx2_flags "/arch:AVX2")
        set(avx512_flags "/arch:AVX512")
    else()
        set(avx2_flags "-march=x86-64-v3")
        set(avx512_flags "-march=x86-64-v4")
    endif()

    set_source_files_properties("${engine_dir}/Avx2Kernel.cpp" PROPERTIES COMPILE_OPTIONS "${avx2_flags}")
    set_source_files_properties("${engine_dir}/Avx512Kernel.cpp" PROPERTIES COMPILE_OPTIONS "${avx512_flags}")
endfunction()
