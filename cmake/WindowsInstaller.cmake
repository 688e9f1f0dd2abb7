# The Windows installer (tools/windows/installer.nsi), built with NSIS from this build's VST3,
# CLAP and Standalone when makensis is there.
if(NOT WIN32)
    return()
endif()

find_program(QUILLANE_MAKENSIS makensis)
if(NOT QUILLANE_MAKENSIS)
    message(STATUS "makensis not found: no installer")
    return()
endif()

string(TOLOWER "${QUILLANE_PRODUCT_NAME}" quillane_installer_name)
string(REPLACE " " "-" quillane_installer_name "${quillane_installer_name}")
set(QUILLANE_INSTALLER "${CMAKE_BINARY_DIR}/${quillane_installer_name}-${PROJECT_VERSION}-setup.exe")

get_target_property(quillane_vst3_bundle Quillane_VST3 JUCE_PLUGIN_ARTEFACT_FILE)
set(quillane_installer_script "${PROJECT_SOURCE_DIR}/tools/windows/installer.nsi")

add_custom_command(OUTPUT "${QUILLANE_INSTALLER}"
    COMMAND "${QUILLANE_MAKENSIS}" -V2 -WX
            "-DVERSION=${PROJECT_VERSION}"
            "-DCOMPANY=${QUILLANE_COMPANY_NAME}"
            "-DPRODUCT=${QUILLANE_PRODUCT_NAME}"
            "-DVST3_BUNDLE=${quillane_vst3_bundle}"
            "-DCLAP=$<TARGET_FILE:Quillane_CLAP>"
            "-DSTANDALONE=$<TARGET_FILE:Quillane_Standalone>"
            "-DOUTFILE=${QUILLANE_INSTALLER}"
            "${quillane_installer_script}"
    DEPENDS Quillane_VST3 Quillane_CLAP Quillane_Standalone "${quillane_installer_script}"
    COMMENT "Building the installer ${QUILLANE_INSTALLER}"
    VERBATIM)
add_custom_target(QuillaneInstaller ALL DEPENDS "${QUILLANE_INSTALLER}")
