# Tests, benchmarks and tools link the plug-in's shared code, which already holds the compiled
# JUCE modules; they only need the modules' headers and settings, not another copy of JUCE.
function(quillane_use_shared_code target)
    target_link_libraries(${target} PRIVATE Quillane)
    foreach(module IN ITEMS juce_core juce_events juce_data_structures juce_graphics juce_gui_basics
                            juce_gui_extra juce_audio_basics juce_audio_devices juce_audio_formats
                            juce_audio_processors juce_audio_utils)
        target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:juce::${module},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:juce::${module},INTERFACE_COMPILE_DEFINITIONS>)
    endforeach()
endfunction()
