# Windows shows a file's company, product and version from its version resource. JUCE 7.0
# writes one (resources.rc, from the plug-in's details) but gives it to the Standalone only:
# the VST3 module gets the same, unless the JUCE in use has given it one already.
function(quillane_add_version_resource shared_code_target target)
    if(NOT WIN32 OR NOT TARGET ${target})
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.rc$")
    if(sources)
        return()
    endif()
    get_target_property(generated ${shared_code_target} JUCE_GENERATED_SOURCES_DIRECTORY)
    target_sources(${target} PRIVATE "${generated}/resources.rc")
endfunction()
