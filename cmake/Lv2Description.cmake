# Run after JUCE has written the LV2 bundle's description (cmake -DBUNDLE=<folder> -P this file).
# JUCE files every plug-in as a plain lv2:Plugin and writes an empty maintainer mail address;
# hosts sort plug-ins by class, so this one is declared a reverb, and the empty field goes.
foreach(name IN ITEMS manifest.ttl dsp.ttl)
    set(file "${BUNDLE}/${name}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "no ${file}: JUCE's LV2 description was not written")
    endif()

    file(READ "${file}" text)
    string(REPLACE "\ta lv2:Plugin ;" "\ta lv2:Plugin, lv2:ReverbPlugin ;" text "${text}")
    string(REPLACE "lv2:ReverbPlugin, lv2:ReverbPlugin" "lv2:ReverbPlugin" text "${text}")
    string(REGEX REPLACE "\n[\t ]*foaf:mbox <> ;" "" text "${text}")
    file(WRITE "${file}" "${text}")
endforeach()
