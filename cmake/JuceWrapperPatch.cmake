# JUCE 7.0.5's VST3 wrapper, mended on Linux where JUCE 8.0.2 mended it: a window that closes no
# longer stops the module's other windows and timers, and a run loop the host offers in its
# context is taken at initialize (see juce-7.0.5/vst3-host-run-loop.patch). The patch goes into a
# copy of the plug-in client module in the build tree; the installed JUCE is untouched. JUCE
# 8.0.2 and later are used as they are, as are other systems' builds (every change is Linux's);
# any other JUCE stops a Linux configuration, as its wrapper would quietly bring the faults back.

set(QUILLANE_JUCE_WRAPPER_PATCH "${CMAKE_CURRENT_LIST_DIR}/juce-7.0.5/vst3-host-run-loop.patch")
set(QUILLANE_JUCE_WRAPPER_SHA256 "394b2e7f715833b8400e08b500cc1ccaf41dc1e780ab72c00e100a2c18fb4fc9")

function(quillane_patch_juce_vst3_wrapper)
    if(NOT TARGET juce_audio_plugin_client_VST3 OR NOT CMAKE_SYSTEM_NAME MATCHES "Linux|BSD")
        return()
    endif()

    get_target_property(modules juce_audio_plugin_client INTERFACE_JUCE_MODULE_PATH)
    file(STRINGS "${modules}/juce_core/system/juce_StandardHeader.h" version_lines
         REGEX "#define JUCE_(MAJOR_VERSION|MINOR_VERSION|BUILDNUMBER) ")
    set(version_parts "")
    foreach(line IN LISTS version_lines)
        string(REGEX REPLACE ".* ([0-9]+)$" "\\1" number "${line}")
        list(APPEND version_parts "${number}")
    endforeach()
    list(JOIN version_parts "." juce_version)

    if(juce_version VERSION_GREATER_EQUAL 8.0.2)
        return()
    endif()

    set(client "${modules}/juce_audio_plugin_client")
    set(wrapper "${client}/VST3/juce_VST3_Wrapper.cpp")
    file(SHA256 "${wrapper}" found_sha256)
    if(NOT juce_version VERSION_EQUAL 7.0.5 OR NOT found_sha256 STREQUAL QUILLANE_JUCE_WRAPPER_SHA256)
        message(FATAL_ERROR
            "The VST3 wrapper of this JUCE (${juce_version}, ${wrapper}) is not JUCE 7.0.5's, which "
            "${QUILLANE_JUCE_WRAPPER_PATCH} mends. Use Debian's JUCE 7.0.5 or JUCE 8.0.2 or later.")
    endif()

    find_program(QUILLANE_PATCH_PROGRAM patch)
    if(NOT QUILLANE_PATCH_PROGRAM)
        message(FATAL_ERROR "The 'patch' program is needed to mend JUCE 7.0.5's VST3 wrapper.")
    endif()

    # The wrapper includes its neighbours in utility/ by relative paths. Each is reached through
    # a one-line header that includes the installed one, so that a header the module's own
    # headers include too stays one file (a copy would be a second definition to the compiler).
    set(copy "${CMAKE_BINARY_DIR}/juce-7.0.5-patched")
    file(MAKE_DIRECTORY "${copy}/juce_audio_plugin_client/VST3")
    file(GLOB neighbours RELATIVE "${client}/utility" "${client}/utility/*")
    foreach(neighbour IN LISTS neighbours)
        file(CONFIGURE OUTPUT "${copy}/juce_audio_plugin_client/utility/${neighbour}"
             CONTENT "#include \"${client}/utility/${neighbour}\"\n" @ONLY)
    endforeach()
    file(COPY_FILE "${client}/juce_audio_plugin_client_VST3.cpp" "${copy}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp"
         ONLY_IF_DIFFERENT)
    set(patched "${copy}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp")
    execute_process(
        COMMAND "${QUILLANE_PATCH_PROGRAM}" --batch --forward --fuzz=0 --quiet
                "--output=${patched}.new" "${wrapper}" "${QUILLANE_JUCE_WRAPPER_PATCH}"
        RESULT_VARIABLE failed
        OUTPUT_VARIABLE said
        ERROR_VARIABLE said)
    if(failed)
        message(FATAL_ERROR "${QUILLANE_JUCE_WRAPPER_PATCH} did not apply to ${wrapper}:\n${said}")
    endif()
    # Rewritten only when it changes, so that a new configuration rebuilds nothing. patch makes
    # its output readable by its owner alone.
    file(CHMOD "${patched}.new" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(COPY_FILE "${patched}.new" "${patched}" ONLY_IF_DIFFERENT)
    file(REMOVE "${patched}.new")
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${QUILLANE_JUCE_WRAPPER_PATCH}" "${wrapper}")

    get_target_property(sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
    set(original "${client}/juce_audio_plugin_client_VST3.cpp")
    list(FIND sources "${original}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "JUCE's VST3 client target does not compile ${original}: the patch cannot replace it.")
    endif()
    list(REMOVE_AT sources ${at})
    list(INSERT sources ${at} "${copy}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp")
    set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES "${sources}")
    message(STATUS "JUCE 7.0.5's VST3 wrapper is compiled from ${patched}")
endfunction()

quillane_patch_juce_vst3_wrapper()
