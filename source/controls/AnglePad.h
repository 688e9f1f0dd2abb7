#pragma once

#include "registry/ParameterGestures.h"
#include "registry/InstanceRegistry.h"
#include "registry/SessionSharing.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <map>
#include <optional>

/** The half-disc on which every instance of the session is a marker: its direction from the
    centre is the instance's angle, its distance the instance's depth. The session's instances
    are this module's (the registry's) and, while sharing is on, those of other modules and
    processes of the same host session (SessionSharing), which the pad edits by posting to
    their owners.

    The user drags instances (alone or as a selection), changes the edited instance's width
    with the wheel, renames instances in place, locks them, and assigns groups and stems.
    Every change goes through the other instance's own parameters or record, so its host
    records it: a drag holds a gesture open on each moved instance's angle and depth from its
    start to its end, a wheel step is a gesture of its own. Instances are known only by id; a
    record pointer never outlives one handler.
*/
class AnglePad : public juce::Component,
                 public juce::AudioProcessorValueTreeState::Listener,
                 public juce::Timer
{
public:
    explicit AnglePad (juce::AudioProcessorValueTreeState& parameters);
    ~AnglePad() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void timerCallback() override;

    /** Where the own instance's marker sits, from its angle and depth. */
    juce::Point<float> getMarkerPosition() const;

    /** Moves the editing instance to the point, and the other selected instances with it. */
    void applyDrag (juce::Point<float> p);

    bool isEditingOwnInstance() const { return editingInstanceId == ownInstanceId; }
    juce::String getEditingInstanceName() const;
    float getEditingAngle() const;
    float getEditingWidth() const;
    float getEditingDepth() const;
    void setEditingAngle (float normalised);
    void setEditingWidth (float normalised);
    void setEditingDepth (float normalised);

    /** The groups 1 to 8 and stems A to H that a right-click in empty space offers. */
    static juce::PopupMenu createGroupAndStemMenu();

    /** The whole menu of a right-click in empty space: the groups and stems, then the switch
        that shares the pad with the session's other plug-in formats and processes. */
    juce::PopupMenu createMenu() const;

    /** The result of an item of the group and stem menu, as it arrives when the menu closes. */
    void applyMenuResult (int result);

    static juce::Colour getGroupColour (int n);
    static juce::String getStemLetter (int n);

    static constexpr int firstStemMenuResult = 101;
    static constexpr int sharingMenuResult = 201;

    /** How many instances the pad shows: this module's and, while sharing, the others. */
    int countInstances() const;

    const std::vector<juce::Uuid>& getSelection() const noexcept { return selection; }
    juce::Point<float> getCentre() const noexcept { return centre; }
    float getRadius() const noexcept { return radius; }
    bool isDragging() const noexcept { return dragging; }
    juce::Label& getNameEditor() noexcept { return nameEditor; }

    /** The id of the processor this pad belongs to; the editor sets it right after construction. */
    juce::Uuid ownInstanceId;
    /** The instance that the pad and the editor currently edit. */
    juce::Uuid editingInstanceId;

private:
    /** One marker: an instance of this module (record) or of elsewhere in the session (remote),
        valid within the handler that made it. */
    struct Entry
    {
        juce::Uuid id;
        float angle;     // degrees
        float depth;     // normalised
        float width;     // normalised
        bool locked;
        int groupId, stemId;
        juce::String name;
        InstanceRecord* record;
        const UntrustedSlot::RemoteInstance* remote;
    };

    /** A drag of an instance elsewhere: posted to its owner, and drawn here where it was sent
        until the owner's own values have had time to come back. */
    struct RemoteDrag
    {
        UntrustedSlot::RemoteInstance target;
        float angle, depth;
        std::uint64_t shownUntilMs;
        bool open;
    };

    std::vector<Entry> entriesOf (const InstanceRegistry::Snapshot&) const;
    static const Entry* find (const std::vector<Entry>&, const juce::Uuid&);
    void moveRemote (const UntrustedSlot::RemoteInstance&, float angle, float depth);
    void endRemoteDrag (const juce::Uuid&);
    void endRemoteDrags();
    void setLocked (const Entry&, bool);

    juce::AudioProcessorValueTreeState& parameters;
    juce::SharedResourcePointer<SessionSharing> sharing;
    std::map<juce::Uuid, RemoteDrag> remoteDrags;
    juce::Point<float> centre;
    float radius = 1.0f;
    juce::Path padShape;            // the outline of the last paint, used for hit testing
    juce::Label nameEditor;
    juce::Uuid renameTargetId;
    int lastSeenChangeCount = 0;
    bool dragging = false;
    DragGestures dragGestures;
    std::vector<juce::Uuid> selection;   // in the order of selecting

    struct AngleAndDepth
    {
        float angle;   // degrees
        float depth;   // 0 to 1
    };

    AngleAndDepth pointToAngleAndDepth (juce::Point<float> p) const;
    juce::Point<float> positionFor (float angleDegrees, float depth) const;
    void updateGeometry();
    void rename();
    void showGroupAndStemMenu (juce::Point<float> position);
    void endDrag();
    bool isSelected (const juce::Uuid& id) const;
    float editingValue (juce::RangedAudioParameter* InstanceRecord::* handle, const char* ownParameterID) const;
    void setEditingValue (juce::RangedAudioParameter* InstanceRecord::* handle, const char* ownParameterID, float normalised);

    void paintDisc (juce::Graphics&) const;
    void paintGrid (juce::Graphics&) const;
    void paintOwnMarker (juce::Graphics&, const InstanceRecord* ownRecord) const;
    void paintOtherMarker (juce::Graphics&, const Entry&) const;

    /** Where the pointer was, as angle and depth, at the previous event of the current drag.
        While the editing instance is locked, the others follow the pointer's own movement. */
    std::optional<AngleAndDepth> previousDragTarget;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnglePad)
};
