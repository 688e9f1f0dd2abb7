# Tests, benchmarks and tools link the plug-in's shared code, which already holds the compiled
# JUCE modules; they only need the modules' headers and settings, not another copy of JUCE.
#
#   quillane_use_shared_code(target [PUBLIC] [MODULES module...])
#
# PUBLIC: for a library whose users see JUCE too. MODULES: the modules whose headers the target
# includes (all by default); the others' folders stay off its include path, which keeps the
# copies of the VST3 and LV2 SDKs that JUCE's hosting carries away from a host of the tests' own.
set(QUILLANE_SHARED_CODE_MODULES juce_core juce_events juce_data_structures juce_graphics juce_gui_basics
    juce_gui_extra juce_audio_basics juce_audio_devices juce_audio_formats juce_audio_processors juce_audio_utils)

function(quillane_use_shared_code target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "PUBLIC" "" "MODULES")
    set(scope PRIVATE)
    if(arg_PUBLIC)
        set(scope PUBLIC)
    endif()
    set(included ${QUILLANE_SHARED_CODE_MODULES})
    if(arg_MODULES)
        set(included ${arg_MODULES})
    endif()

    target_link_libraries(${target} ${scope} Quillane)
    foreach(module IN LISTS included)
        target_include_directories(${target} ${scope} $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    foreach(module IN LISTS QUILLANE_SHARED_CODE_MODULES)
        target_compile_definitions(${target} ${scope} $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
    endforeach()
endfunction()
