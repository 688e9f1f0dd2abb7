// Renders the window at its smallest, default and largest sizes with one, three and eight
// instances in the process (grouped, stemmed, locked, selected, renamed), as PNG files in the
// folder given on the command line.

#include "editor/MorventAudioProcessorEditor.h"
#include "support/PlainParameters.h"
#include "support/SyntheticMouse.h"

namespace
{
    // One instance's settings. The angle is in degrees, and depth is used below as a fraction of
    // the pad's radius. A group or stem of 0 means that the setter is not called.
    struct Placement
    {
        const char* name;
        float angle, depth, width;
        int group, stem;
        bool locked;
    };

    // Rows are used in order: a count of 3 takes the first three. Row 0 is the instance whose
    // editor is drawn, and rows 2 and 4 are the ones clicked. The table must have at least as many
    // rows as the largest count in main, since the index is not checked.
    const Placement placements[] = {
        { "Lead Vocal", 0.0f, 0.15f, 0.6f, 0, 0, false },
        { "Drums", -35.0f, 0.55f, 1.4f, 1, 0, false },
        { "Strings", 40.0f, 0.7f, 2.0f, 3, 2, false },
        { "Bass", -5.0f, 0.35f, 0.3f, 0, 4, true },
        { "Pad", 70.0f, 0.9f, 1.8f, 5, 0, false },
        { "Guitar L", -70.0f, 0.5f, 1.0f, 6, 0, true },
        { "Backing Vocals Wide", 20.0f, 0.45f, 1.2f, 0, 0, false },
        { "Room", -88.0f, 1.0f, 2.0f, 8, 8, false },
    };

    // Sets only the three parameters a drag can disturb, so it can be called again after the
    // clicks; name, group, stem and lock are set once in main.
    void place (MorventAudioProcessor& p, const Placement& place)
    {
        setPlain (p, "angle", place.angle);
        setPlain (p, "depth", place.depth);
        setPlain (p, "width", place.width);
    }

    // Runs the message loop for the given time, so that pending timers and async updates reach the
    // editor before the next step.
    void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    // A relative argument is resolved against the working directory; an absolute one is taken as
    // it is.
    const juce::File folder (argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                      : juce::File::getCurrentWorkingDirectory());
    folder.createDirectory();

    for (const int count : { 1, 3, 8 })
    {
        // Declared inside the loop, so one count's instances are destroyed before the next count's
        // are made.
        std::vector<std::unique_ptr<MorventAudioProcessor>> instances;
        for (int i = 0; i < count; ++i)
        {
            auto p = std::make_unique<MorventAudioProcessor>();
            const auto& place = placements[i];
            p->instanceRecord.rename (place.name);
            ::place (*p, place);
            if (place.group > 0) p->instanceRecord.setGroup (place.group);
            if (place.stem > 0) p->instanceRecord.setStem (place.stem);
            p->instanceRecord.setLocked (place.locked);
            instances.push_back (std::move (p));
        }

        auto& own = *instances.front();
        setPlain (own, "reverbOn", 1.0f);
        // No audio is processed here, so the peaks are stored by hand.
        own.inputPeakLeft = 0.7f;
        own.inputPeakRight = 0.45f;
        own.outputPeakLeft = 1.2f;
        own.outputPeakRight = 0.3f;

        for (const int width : { 600, 800, 2400 })
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (own.createEditorIfNeeded());
            // Keeps the 800 by 360 proportion in whole numbers: 600 gives 270, 2400 gives 1080.
            editor->setSize (width, width * 360 / 800);
            pump (60);

            // select two others with Ctrl, as a user would, when there are others
            if (count >= 3)
                if (auto* pad = dynamic_cast<AnglePad*> (editor->findChildWithID ("anglePad")))
                    for (int i : { 2, 4 })
                        if (i < count)
                        {
                            const auto theta = juce::degreesToRadians (instances[(size_t) i]->parameters.getRawParameterValue ("angle")->load());
                            const auto depth = instances[(size_t) i]->parameters.getRawParameterValue ("depth")->load();
                            // Angle 0 points straight up, and y grows downwards, hence the minus.
                            // Strings, at 40 degrees and depth 0.7, lies about 0.45 radii right of
                            // the centre and 0.54 above it.
                            const auto at = pad->getCentre() + juce::Point<float> (std::sin (theta), -std::cos (theta)) * depth * pad->getRadius();
                            pad->mouseDown (SyntheticMouse::event (*pad, at, SyntheticMouse::leftCtrl()));
                            pad->mouseUp (SyntheticMouse::event (*pad, at));
                        }

            // a press also drags the edited instance: put everyone back where they belong
            for (int i = 0; i < count; ++i)
                ::place (*instances[(size_t) i], placements[i]);
            pump (60);

            const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
            const auto file = folder.getChildFile ("window-" + juce::String (width) + "-" + juce::String (count) + ".png");
            // FileOutputStream appends to an existing file, so an old image has to go first.
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (image, out);
            std::printf ("%s\n", file.getFullPathName().toRawUTF8());
            // The editor must be gone before the next width, because createEditorIfNeeded returns
            // the one still open.
            editor.reset();
        }
    }
    return 0;
}
