#pragma once

#include "registry/InstanceRecord.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <vector>

/** Sets a parameter inside one gesture of its own (begin, the value, end), for an edit that is
    over as soon as it is made: a click, a typed value, a step of the wheel. Hosts write touch
    and latch automation, and make undo steps, only from inside a gesture. */
void setInOneGesture (juce::RangedAudioParameter& parameter, float normalisedValue);

/** The gestures a drag on the pad holds open: the angle and the depth of each instance the drag
    moves, begun when it first moves the instance and ended when the drag ends, however it ends.

    Instances are known by id and looked up in the registry whenever a gesture ends, so an
    instance destroyed during the drag is never touched again (its host has let it go with its
    gestures). Message thread only, like the pad. */
class DragGestures
{
public:
    DragGestures() = default;
    ~DragGestures() { endAll(); }

    /** Begins the instance's gestures, unless this drag already has. */
    void begin (InstanceRecord& record);

    /** Ends the instance's gestures if they are open, as when it is locked during the drag. */
    void end (InstanceRecord& record);

    /** Ends the gestures of every instance the drag moved that still exists. */
    void endAll();

    bool isOpen (const juce::Uuid& id) const;

private:
    std::vector<juce::Uuid> open;   // in the order the drag first moved them

    JUCE_DECLARE_NON_COPYABLE (DragGestures)
};
