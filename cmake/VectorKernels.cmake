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

    # GCC on 64-bit Windows cannot align the stack beyond the 16 bytes the system keeps, yet
    # spills 32- and 64-byte vectors with aligned moves, which fault on a slot that is not
    # aligned (GCC bug 54412). The assembler writes every such move as an unaligned one,
    # which costs nothing on aligned data.
    if(MINGW)
        list(APPEND avx2_flags "-Wa,-muse-unaligned-vector-move")
        list(APPEND avx512_flags "-Wa,-muse-unaligned-vector-move")
    endif()

    set_source_files_properties("${engine_dir}/Avx2Kernel.cpp" PROPERTIES COMPILE_OPTIONS "${avx2_flags}")
    set_source_files_properties("${engine_dir}/Avx512Kernel.cpp" PROPERTIES COMPILE_OPTIONS "${avx512_flags}")
endfunction()
