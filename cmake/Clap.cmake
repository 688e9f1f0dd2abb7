# The CLAP plug-in, made from the same processor by clap-juce-extensions (libs/, pinned and
# unchanged). Its entry is compiled under another name and not exported; the plug-in's own
# entry (source/processor/clap/ClapEntry.cpp) hands the host what it gives, with what the
# extension has no option for: the bypass flag, the platform's own window API, resize hints.
add_subdirectory("${PROJECT_SOURCE_DIR}/libs/clap-juce-extensions" clap-juce-extensions EXCLUDE_FROM_ALL)

clap_juce_extensions_plugin(TARGET Quillane
    CLAP_ID "audio.tallowmere.quillane"
    CLAP_FEATURES audio-effect reverb stereo
    CLAP_USE_JUCE_PARAMETER_RANGES ALL)

target_sources(Quillane_CLAP PRIVATE "${PROJECT_SOURCE_DIR}/source/processor/clap/ClapEntry.cpp")

get_target_property(quillane_clap_juce_dir clap_juce_sources CLAP_JUCE_SOURCE_DIR)
set_source_files_properties("${quillane_clap_juce_dir}/src/wrapper/clap-juce-wrapper.cpp"
    TARGET_DIRECTORY Quillane_CLAP
    PROPERTIES COMPILE_DEFINITIONS "clap_entry=quillaneWrappedClapEntry;CLAP_EXPORT=")

# Windows shows the module's company, product and version as it does the other formats'.
quillane_add_version_resource(Quillane Quillane_CLAP)
