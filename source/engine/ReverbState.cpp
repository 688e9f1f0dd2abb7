#include "engine/ReverbState.h"

void ReverbState::prepare (double newSampleRate)
{
    prepared = false;
    sampleRate = newSampleRate;

    if (delayLines.getNumChannels() != numLines || delayLines.getNumSamples() != lineLength)
    {
        try
        {
            delayLines.setSize (numLines, lineLength, false, true, true);
        }
        catch (...)
        {
            // A failed setSize leaves the buffer believing it owns the memory it could not get;
            // start from an empty buffer so that the next preparation allocates afresh.
            delayLines = {};
            throw;
        }
    }

    delayLines.clear();
    writePosition = 0;

    dampingFilters.setCoefficients (makeLowPassBelowNyquist (sampleRate, dampingCutoffHz));
    dampingFilters.reset();

    prepared = true;
}
