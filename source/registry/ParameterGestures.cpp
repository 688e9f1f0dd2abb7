/*
 * Brackets parameter changes with the begin and end calls a host expects, for a single edit or for
 * a drag across several instances. DragGestures remembers the ids whose gestures are open, so a
 * repeated begin or end does nothing.
 */
#include "registry/ParameterGestures.h"
#include "registry/InstanceRegistry.h"

#include <algorithm>
#include <utility>

void setInOneGesture (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}

//==============================================================================
namespace
{
    void endGesturesOf (InstanceRecord& record)
    {
        record.angleParam->endChangeGesture();
        record.depthParam->endChangeGesture();
    }
}

bool DragGestures::isOpen (const juce::Uuid& id) const
{
    return std::find (open.begin(), open.end(), id) != open.end();
}

void DragGestures::begin (InstanceRecord& record)
{
    if (isOpen (record.id))
        return;

    open.push_back (record.id);
    record.angleParam->beginChangeGesture();
    record.depthParam->beginChangeGesture();
}

void DragGestures::end (InstanceRecord& record)
{
    const auto found = std::find (open.begin(), open.end(), record.id);
    if (found == open.end())
        return;

    open.erase (found);
    endGesturesOf (record);
}

void DragGestures::endAll()
{
    if (open.empty())
        return;

    // The list is emptied before the host is called, so a nested call finds nothing left to end.
    // The snapshot below keeps the records found in it alive against other threads until the loop
    // is done.
    const auto ending = std::exchange (open, {});
    const auto records = InstanceRegistry::getInstance().snapshot();
    for (const auto& id : ending)
        if (auto* record = records.find (id))
            endGesturesOf (*record);
}
