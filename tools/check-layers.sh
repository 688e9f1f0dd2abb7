#!/usr/bin/env bash
# Checks that the source folders include one another only downwards:
#
#   engine     the audio engine and the parameter table: plain C++, nothing of the framework
#   registry   the process-wide list of instances                     (may use engine)
#   processor  the plug-in instance, its state and the format entries (may use engine, registry)
#   controls   the drawn controls, the pad among them                 (may use engine, registry)
#   editor     the window                                             (may use all of the above)
#
# Two includes go upwards on purpose: the processor makes its window (createEditor), and the
# CLAP entry tells its host the window's aspect ratio from the window's size alone.
# Prints every include that breaks a rule and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/../source"

declare -A allowed=(
    [engine]="engine"
    [registry]="engine registry"
    [processor]="engine registry processor"
    [controls]="engine registry controls"
    [editor]="engine registry processor controls editor"
)
exceptions=(
    "processor/MorventAudioProcessor.cpp:editor/MorventAudioProcessorEditor.h"
    "processor/clap/ClapEntry.cpp:editor/WindowSize.h"
)

status=0
for layer in "${!allowed[@]}"; do
    while IFS=: read -r file included; do
        target_layer="${included%%/*}"
        [[ " ${allowed[$layer]} " == *" $target_layer "* ]] && continue
        [[ " ${exceptions[*]} " == *" $file:$included "* ]] && continue
        echo "$file includes $included: $layer may include only ${allowed[$layer]}"
        status=1
    done < <(grep -rEo '^#include "[a-z]+/[A-Za-z0-9_/]+\.h"' "$layer" | sed -E 's/#include "(.*)"/\1/')
done

# The engine builds without the framework: no JUCE header anywhere in it.
if grep -rEn '#include <juce_' engine; then
    echo "the engine includes the framework"
    status=1
fi

[[ $status -eq 0 ]] && echo "every include goes downwards"
exit $status
