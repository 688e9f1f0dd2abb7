/*
 * Draws a half-disc on which each plug-in instance is a marker, its direction being the angle and
 * its distance from the centre the depth, and turns mouse input into edits of those instances.
 * Instances of this module come from the registry's snapshot and those elsewhere from the sharing
 * object; entriesOf merges both into one list, which painting, hit testing and editing go through.
 * An edit of a local instance sets its parameters or record directly, while one of a remote
 * instance is posted through the edit sender and comes back later. Edits raise the registry's
 * change counter, and the timer repaints when it has moved. Entries refer to the snapshot's
 * records, so each method keeps its snapshot alive while it uses them.
 */
#include "controls/AnglePad.h"
#include "controls/JuceCompat.h"
#include "engine/ParameterTable.h"

namespace
{
    constexpr float degreesToRadians = juce::MathConstants<float>::pi / 180.0f;
    constexpr float radiansToDegrees = 180.0f / juce::MathConstants<float>::pi;
    constexpr int refreshIntervalMs = 33;

    // Hit areas around a marker at (x, y): left and top edges inside, right and bottom outside.
    juce::Rectangle<float> lockBox (juce::Point<float> p)   { return { p.x + 8.0f, p.y - 5.0f, 10.0f, 10.0f }; }
    // The padlock's box overlaps this one by two pixels (x + 8 to x + 10), which is why mouseDown
    // tests the padlocks first.
    juce::Rectangle<float> markerBox (juce::Point<float> p) { return { p.x - 10.0f, p.y - 10.0f, 20.0f, 20.0f }; }
    juce::Rectangle<float> nameBox (juce::Point<float> p)   { return { p.x - 40.0f, p.y + 8.0f, 80.0f, 16.0f }; }

    bool halfOpenContains (juce::Rectangle<float> area, juce::Point<float> p)
    {
        return p.x >= area.getX() && p.x < area.getRight() && p.y >= area.getY() && p.y < area.getBottom();
    }

    // Eases a value from 0 to 1 with flat ends: 0, 0.5 and 1 stay as they are, while 0.25 becomes
    // about 0.16. The input must already lie in 0 to 1.
    float smoothstep (float v) { return v * v * (3.0f - 2.0f * v); }

    float plainAngle (const juce::RangedAudioParameter& angle)
    {
        return angle.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, angle.getValue()));
    }

    // entriesOf drops records that fail this test, so code that got a record through an entry uses
    // the three handles without checking them again.
    bool isOnThePad (const InstanceRecord& r) { return r.angleParam != nullptr && r.depthParam != nullptr && r.widthParam != nullptr; }

    // How long a drag of an instance elsewhere is drawn where it was sent: the owner applies it
    // at its next tick and this module reads it back at its own, 33 ms each.
    constexpr std::uint64_t remoteEchoMs = 250;

    const juce::Colour depthDotNear { 0xffff8c28 }, depthDotFar { 0xff4b0082 };
    const juce::Colour discBase { 0xff2c2c31 };
}

AnglePad::AnglePad (juce::AudioProcessorValueTreeState& state)
    : parameters (state)
{
    addAndMakeVisible (nameEditor);
    nameEditor.setVisible (false);
    // The last argument false means that losing the focus keeps the typed text instead of
    // discarding it.
    nameEditor.setEditable (true, true, false);
    nameEditor.setColour (juce::Label::backgroundColourId, juce::Colour (0xd9000000));
    nameEditor.setColour (juce::Label::textColourId, juce::Colours::white);
    nameEditor.setColour (juce::Label::outlineColourId, juce::Colour (0xccffa500));
    nameEditor.setInterceptsMouseClicks (true, true);
    nameEditor.onTextChange = [this] { rename(); };

    // The destructor removes the same three listeners. A parameter added to one list must be added
    // to the other, or the state would go on calling a deleted pad.
    for (auto* id : { ParamIDs::width, ParamIDs::angle, ParamIDs::depth })
        parameters.addParameterListener (id, this);

    startTimer (refreshIntervalMs);
    sharing->padOpened();

    // The editor sets ownInstanceId right after constructing the pad; by the time the
    // message loop runs, it is there to become the editing instance.
    juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<AnglePad> (this)]
    {
        // The callback runs later on the message loop, and the pad may have been deleted by then;
        // the safe pointer is null in that case.
        if (safe != nullptr)
        {
            safe->editingInstanceId = safe->ownInstanceId;
            safe->repaint();
        }
    });
}

AnglePad::~AnglePad()
{
    // Open remote drags are ended first, because that goes through the sharing object's edit
    // sender, which is asked for while this pad still counts as open.
    endRemoteDrags();
    sharing->padClosed();
    for (auto* id : { ParamIDs::width, ParamIDs::angle, ParamIDs::depth })
        parameters.removeParameterListener (id, this);
}

//==============================================================================
void AnglePad::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    centre = { w * 0.5f, h * 0.5f };
    // The half-disc is twice as wide as it is high, hence the comparison of the width with twice
    // the height. At 400 by 400 pixels the radius is 192, which leaves 8 pixels on either side of
    // the centre at 200.
    radius = 0.48f * juce::jmin (w, 2.0f * h);
}

void AnglePad::updateGeometry()
{
    // The geometry is worked out again with every paint. The mouse handlers test against padShape
    // as the last paint left it, so before the first paint it contains nothing.
    resized();
    padShape.clear();
    padShape.addCentredArc (centre.x, centre.y, radius, radius, 0.0f,
                            juce::MathConstants<float>::halfPi, 3.0f * juce::MathConstants<float>::halfPi, true);
    // JUCE measures arc angles clockwise from the top, so the arc above runs from the right
    // through the bottom to the left. Half a turn makes it run from the left over the top to the
    // right, and the lines to the centre close it.
    padShape.applyTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::pi, centre.x, centre.y));
    padShape.lineTo (centre);
    padShape.closeSubPath();
}

juce::Point<float> AnglePad::positionFor (float angleDegrees, float depth) const
{
    // Angle 0 points up, -90 left and 90 right; the cosine is subtracted because y grows
    // downwards. With the centre at (200, 200) and radius 192, angle 90 at depth 0.5 lands on
    // (296, 200).
    const auto theta = angleDegrees * degreesToRadians;
    return { centre.x + std::sin (theta) * depth * radius,
             centre.y - std::cos (theta) * depth * radius };
}

juce::Point<float> AnglePad::getMarkerPosition() const
{
    // Reads the parameters and not the registry, so the own marker has a position even when no
    // record is found for it.
    const auto* angle = parameters.getParameter (ParamIDs::angle);
    const auto* depth = parameters.getParameter (ParamIDs::depth);
    return positionFor (angle->convertFrom0to1 (angle->getValue()), depth->getValue());
}

AnglePad::AngleAndDepth AnglePad::pointToAngleAndDepth (juce::Point<float> p) const
{
    const auto d = p - centre;
    // The inverse of positionFor. atan2 counts from the right-hand side, so 90 degrees are added
    // to make up the zero: straight up is -90 + 90 = 0, and straight left is 180 + 90 = 270, which
    // the next line brings to -90.
    auto theta = std::atan2 (d.y, d.x) * radiansToDegrees + 90.0f;
    if (theta > 180.0f) theta -= 360.0f;
    if (theta < -180.0f) theta += 360.0f;

    const auto distance = juce::jmin (radius, std::hypot (d.x, d.y));
    // Points below the centre would give angles beyond a quarter turn and are held at the nearer
    // end: 135 becomes 90 and -135 becomes -90. The distance was capped at the radius, so depth
    // never exceeds 1.
    return { juce::jlimit (-90.0f, 90.0f, theta), distance / radius };
}

//==============================================================================
std::vector<AnglePad::Entry> AnglePad::entriesOf (const InstanceRegistry::Snapshot& records) const
{
    std::vector<Entry> entries;
    for (auto* r : records)
        if (isOnThePad (*r))
            entries.push_back ({ r->id, plainAngle (*r->angleParam), r->depthParam->getValue(), r->widthParam->getValue(),
                                 r->locked, r->groupId, r->stemId, r->instanceName.get(), r, nullptr });

    const auto now = SharedInstanceTable::nowMs();
    for (const auto& remote : sharing->getRemoteInstances())
    {
        const juce::Uuid id (remote.id.data());
        Entry e { id, remote.angleDegrees, remote.depth, remote.width, remote.locked, remote.groupId, remote.stemId,
                  juce::String::fromUTF8 (remote.name.data()), nullptr, &remote };
        // While a drag is open or its echo is still awaited, the position last sent replaces the
        // one read from the table. applyDrag needs this as much as painting does: it adds its
        // offsets to these values, and with stale ones the same movement would be added again at
        // the next event.
        if (const auto drag = remoteDrags.find (id); drag != remoteDrags.end() && (drag->second.open || now < drag->second.shownUntilMs))
        {
            e.angle = drag->second.angle;
            e.depth = drag->second.depth;
        }
        entries.push_back (e);
    }
    return entries;
}

const AnglePad::Entry* AnglePad::find (const std::vector<Entry>& entries, const juce::Uuid& id)
{
    for (const auto& e : entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

int AnglePad::countInstances() const
{
    // Counts every record of the registry, including those that entriesOf leaves out because they
    // lack a parameter handle.
    return (int) InstanceRegistry::getInstance().snapshot().size() + (int) sharing->getRemoteInstances().size();
}

void AnglePad::moveRemote (const UntrustedSlot::RemoteInstance& remote, float angle, float depth)
{
    auto* sender = sharing->getEditSender();
    // Without a sender nothing is posted and no drag is noted, so the marker stays at the values
    // the table gives.
    if (sender == nullptr)
        return;

    const auto now = SharedInstanceTable::nowMs();
    auto& drag = remoteDrags[juce::Uuid (remote.id.data())];
    bool posted;
    if (! drag.open)
    {
        // The target is copied because the list of remote instances may change during the drag;
        // later moves and the end then still address the instance the drag began on. If the start
        // cannot be posted, open stays false and the next movement tries to start again.
        drag.target = remote;
        posted = drag.open = sender->startDrag (remote, angle, depth, now);
    }
    else
    {
        posted = sender->moveDrag (drag.target, angle, depth, now);
    }

    // Drawn where it was sent only when its owner has it to apply.
    if (posted)
    {
        drag.angle = angle;
        drag.depth = depth;
        // Each posted movement pushes the limit forward: one sent at 1000 ms is drawn where it was
        // sent until 1250 ms, even if the drag ends in between.
        drag.shownUntilMs = now + remoteEchoMs;
    }
}

void AnglePad::endRemoteDrag (const juce::Uuid& id)
{
    const auto drag = remoteDrags.find (id);
    if (drag == remoteDrags.end() || ! drag->second.open)
        return;

    // The entry is only closed, not erased, since its position must be shown until the owner's
    // values are back; timerCallback removes it later. This also lets endRemoteDrags call here
    // while it iterates over the map.
    drag->second.open = false;
    if (auto* sender = sharing->getEditSender())
        sender->endDrag (drag->second.target, SharedInstanceTable::nowMs());
}

void AnglePad::endRemoteDrags()
{
    for (auto& [id, drag] : remoteDrags)
        endRemoteDrag (id);
}

void AnglePad::setLocked (const Entry& e, bool locked)
{
    // An entry has either a record or a remote instance. Without a record the lock is posted to
    // the owner, and the padlock changes only when the owner's new state has been read back.
    if (e.record != nullptr)
        e.record->setLocked (locked);
    else if (auto* sender = sharing->getEditSender())
        sender->setLocked (*e.remote, locked, SharedInstanceTable::nowMs());
}

//==============================================================================
void AnglePad::applyDrag (juce::Point<float> p)
{
    const auto target = pointToAngleAndDepth (p);
    const auto records = InstanceRegistry::getInstance().snapshot();
    const auto entries = entriesOf (records);
    const auto* editing = find (entries, editingInstanceId);

    // The editing instance is the reference for all offsets. If it is no longer on the pad,
    // nothing moves.
    if (editing == nullptr)
        return;

    // With the editing instance free, it lands on the pointer and the others keep their offsets.
    // Locked, it stays put; the others then follow the pointer's own movement since the last
    // event, so they keep their offsets instead of running off by the distance every event.
    float deltaAngle, deltaDepth;
    if (! editing->locked)
    {
        // With the editing instance at 10 degrees and the pointer at 30, the difference is 20, so
        // another selected instance at -40 goes to -20.
        deltaAngle = target.angle - editing->angle;
        deltaDepth = target.depth - editing->depth;
    }
    else
    {
        // The first event of a drag has no previous target and falls back to the present one,
        // which gives a difference of zero.
        const auto previous = previousDragTarget.value_or (target);
        deltaAngle = target.angle - previous.angle;
        deltaDepth = target.depth - previous.depth;
    }
    // Noted in the free case too, so that if the editing instance is locked in the middle of a
    // drag, the others continue from the latest pointer position.
    previousDragTarget = target;

    for (const auto& e : entries)
    {
        // Without a selection only the editing instance moves; with one, exactly the selected
        // instances do, whether or not the editing one is among them.
        const bool isTarget = selection.empty() ? e.id == editing->id : isSelected (e.id);
        if (! isTarget || e.locked)
        {
            // locked since the drag moved it
            if (e.record != nullptr)
                dragGestures.end (*e.record);
            else
                endRemoteDrag (e.id);
            continue;
        }

        // Each instance is clamped on its own, so one that reaches the limit loses part of its
        // offset: at 80 degrees a movement of 20 stops at 90, and moving back by 20 leaves it at
        // 70.
        const auto newAngle = juce::jlimit (-90.0f, 90.0f, e.angle + deltaAngle);
        const auto newDepth = juce::jlimit (0.0f, 1.0f, e.depth + deltaDepth);
        if (e.record == nullptr)
        {
            moveRemote (*e.remote, newAngle, newDepth);
            continue;
        }

        auto* r = e.record;
        // The host must hear of the gesture before the values change, so that it records them as
        // one movement. The gesture stays open across events until the mouse is released, the
        // instance is locked or a new press clears it.
        dragGestures.begin (*r);
        r->angleParam->setValueNotifyingHost (r->angleParam->convertTo0to1 (newAngle));
        r->depthParam->setValueNotifyingHost (r->depthParam->convertTo0to1 (newDepth));
    }

    InstanceRegistry::getInstance().markChanged();
    repaint();
}

bool AnglePad::isSelected (const juce::Uuid& id) const
{
    return std::find (selection.begin(), selection.end(), id) != selection.end();
}

//==============================================================================
juce::String AnglePad::getEditingInstanceName() const
{
    const auto records = InstanceRegistry::getInstance().snapshot();
    const auto entries = entriesOf (records);
    if (const auto* e = find (entries, editingInstanceId))
        return e->name;
    return InstanceRecord::defaultName;
}

// Returns the normalised value of one parameter of the editing instance, the member pointer
// choosing which. If that instance is not on the pad, the answer is the pad's own parameter.
float AnglePad::editingValue (juce::RangedAudioParameter* InstanceRecord::* handle, const char* ownParameterID) const
{
    auto* own = parameters.getParameter (ownParameterID);
    const auto records = InstanceRegistry::getInstance().snapshot();
    const auto entries = entriesOf (records);
    if (const auto* e = find (entries, editingInstanceId))
    {
        if (e->record != nullptr)
            return (e->record->*handle)->getValue();

        // Another module's instance has the same ranges as this one's.
        if (handle == &InstanceRecord::angleParam)
            return own->convertTo0to1 (e->angle);
        // The width of a remote instance is already held normalised and is returned as it is;
        // angle and depth are converted through the own parameter's range.
        return handle == &InstanceRecord::widthParam ? e->width : own->convertTo0to1 (e->depth);
    }
    return own->getValue();
}

float AnglePad::getEditingAngle() const { return editingValue (&InstanceRecord::angleParam, ParamIDs::angle); }
float AnglePad::getEditingWidth() const { return editingValue (&InstanceRecord::widthParam, ParamIDs::width); }
float AnglePad::getEditingDepth() const { return editingValue (&InstanceRecord::depthParam, ParamIDs::depth); }

// The counterpart of editingValue, taking a normalised value. It has no fallback: if the editing
// instance is not on the pad, no parameter is changed, so the own instance is not altered by
// mistake.
void AnglePad::setEditingValue (juce::RangedAudioParameter* InstanceRecord::* handle, const char* ownParameterID, float normalised)
{
    {
        const auto records = InstanceRegistry::getInstance().snapshot();
        const auto entries = entriesOf (records);
        const auto* e = find (entries, editingInstanceId);
        if (e != nullptr && e->record != nullptr)
        {
            if (auto* param = e->record->*handle)
                setInOneGesture (*param, normalised);
        }
        else if (e != nullptr)
        {
            if (auto* sender = sharing->getEditSender())
            {
                // Angle and depth travel to the owner as plain values, but width travels
                // normalised, matching how entries hold them. Mixing up the two would send a wrong
                // value without any error.
                const auto plain = parameters.getParameter (ownParameterID)->convertFrom0to1 (normalised);
                const auto now = SharedInstanceTable::nowMs();
                if (handle == &InstanceRecord::angleParam)
                    sender->setAngle (*e->remote, plain, now);
                else if (handle == &InstanceRecord::widthParam)
                    sender->setWidth (*e->remote, normalised, now);
                else
                    sender->setDepth (*e->remote, plain, now);
            }
        }
    }
    InstanceRegistry::getInstance().markChanged();
}

void AnglePad::setEditingAngle (float v) { setEditingValue (&InstanceRecord::angleParam, ParamIDs::angle, v); }
void AnglePad::setEditingWidth (float v) { setEditingValue (&InstanceRecord::widthParam, ParamIDs::width, v); }
void AnglePad::setEditingDepth (float v) { setEditingValue (&InstanceRecord::depthParam, ParamIDs::depth, v); }

//==============================================================================
void AnglePad::mouseDown (const juce::MouseEvent& e)
{
    // A press is tried in a fixed order: padlocks, then markers and names, then the empty pad, and
    // last the menu. The first match ends the search, so the menu appears only for a popup click
    // that hit no instance.
    const bool menuClick = e.mods.isPopupMenu();
    if (menuClick)
        dragging = false;

    nameEditor.setVisible (false);
    // With no target set, rename returns at once, so a text change that arrives from the dismissed
    // editor has no effect.
    renameTargetId = juce::Uuid::null();
    previousDragTarget.reset();
    dragGestures.endAll();   // of a drag whose mouse-up never reached the pad
    endRemoteDrags();

    auto& registry = InstanceRegistry::getInstance();

    // Padlocks: the clicked instance's lock decides, the selection (if any) follows it.
    {
        const auto records = registry.snapshot();
        const auto entries = entriesOf (records);
        for (const auto& hit : entries)
        {
            if (! halfOpenContains (lockBox (positionFor (hit.angle, hit.depth)), e.position))
                continue;

            // All targets get the same state instead of each being toggled. With A locked and B
            // free, both selected, a click on A's padlock unlocks A and leaves B free.
            const bool newLock = ! hit.locked;
            for (const auto& other : entries)
                if (selection.empty() ? other.id == hit.id : isSelected (other.id))
                    setLocked (other, newLock);

            registry.markChanged();
            repaint();
            return;
        }
    }

    // Markers and names.
    {
        const auto records = registry.snapshot();
        const auto entries = entriesOf (records);
        for (const auto& entry : entries)
        {
            const auto* hit = &entry;
            const auto p = positionFor (hit->angle, hit->depth);
            if (! halfOpenContains (markerBox (p), e.position) && ! halfOpenContains (nameBox (p), e.position))
                continue;

            if (e.getNumberOfClicks() == 2)
            {
                renameTargetId = hit->id;
                // The editor covers the same 80 by 16 pixels as the name's hit box and the drawn
                // name; the three must be changed together.
                nameEditor.setBounds (juce::roundToInt (p.x - 40.0f), juce::roundToInt (p.y + 8.0f), 80, 16);
                nameEditor.setText (hit->name, juce::dontSendNotification);
                nameEditor.setVisible (true);
                nameEditor.showEditor();
                return;
            }

            const bool command = e.mods.isCommandDown();
            // A plain click makes the hit instance the whole selection; a command click adds it or
            // takes it out. With A and B selected, a command click on A leaves B, which then
            // becomes the editing instance.
            if (! command)
                selection.clear();

            const auto existing = std::find (selection.begin(), selection.end(), hit->id);
            if (existing == selection.end())
                selection.push_back (hit->id);
            else if (command)
                selection.erase (existing);

            // If a command click has emptied the selection, the editing instance stays what it
            // was, so that there is still one to show and to edit.
            if (! selection.empty())
                editingInstanceId = selection.front();

            dragging = true;
            // The press itself already counts as a movement: an unlocked editing instance jumps to
            // the pointer before the mouse moves.
            applyDrag (e.position);
            repaint();
            return;
        }
    }

    if (! menuClick)
    {
        if (padShape.contains (e.position, 1.0f))
        {
            // A press on empty pad keeps an existing selection and moves it; only when there is
            // none does the own instance become selected and edited.
            if (selection.empty())
            {
                selection.push_back (ownInstanceId);
                editingInstanceId = ownInstanceId;
            }
            dragging = true;
            applyDrag (e.position);
        }
        return;
    }

    showGroupAndStemMenu (e.position);
}

void AnglePad::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    if (padShape.contains (e.position, 1.0f))
    {
        applyDrag (e.position);
        return;
    }

    // Outside the half-disc the pointer is projected onto the circle.
    const auto v = e.position - centre;
    // The vector from the centre is scaled to the radius: with radius 192, a pointer 384 pixels to
    // the right lands at 192, which is angle 90 and depth 1. At the centre itself there is no
    // direction, and the check avoids a division by zero.
    const auto length = v.getDistanceFromOrigin();
    if (length > 0.0f)
        applyDrag (centre + v * (radius / length));
}

void AnglePad::mouseUp (const juce::MouseEvent&)
{
    endDrag();
}

void AnglePad::endDrag()
{
    // Closes local gestures and remote drags together, so that no host or owner is left with one
    // open. The selection and the editing instance survive for the next edit.
    dragging = false;
    previousDragTarget.reset();
    dragGestures.endAll();
    endRemoteDrags();
}

void AnglePad::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    {
        const auto records = InstanceRegistry::getInstance().snapshot();
        const auto entries = entriesOf (records);
        if (const auto* e = find (entries, editingInstanceId))
        {
            // Works on the normalised width: a wheel step of 0.5 adds 0.05, and the ends hold at 0
            // and 1. Unlike a drag, each step is a complete edit of its own.
            const auto width = juce::jlimit (0.0f, 1.0f, e->width + wheel.deltaY * 0.1f);
            if (e->record != nullptr)
                setInOneGesture (e->id == ownInstanceId ? *parameters.getParameter (ParamIDs::width) : *e->record->widthParam, width);
            else if (auto* sender = sharing->getEditSender())
                sender->setWidth (*e->remote, width, SharedInstanceTable::nowMs());
        }
    }

    InstanceRegistry::getInstance().markChanged();
}

//==============================================================================
juce::PopupMenu AnglePad::createGroupAndStemMenu()
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("Assign Group");
    // The result is the group number itself, while stems count up from firstStemMenuResult. JUCE
    // reports 0 for a dismissed menu, so no item may use it, and the two ranges must not overlap.
    for (int n = 1; n <= InstanceRecord::maxGroupOrStem; ++n)
        menu.addItem (n, "Group " + juce::String (n));
    menu.addSeparator();
    menu.addSectionHeader ("Assign Stem");
    for (int n = 1; n <= InstanceRecord::maxGroupOrStem; ++n)
        menu.addItem (firstStemMenuResult + n - 1, "Stem " + getStemLetter (n));
    return menu;
}

juce::PopupMenu AnglePad::createMenu() const
{
    auto menu = createGroupAndStemMenu();
    menu.addSeparator();
    menu.addSectionHeader ("Session");
    // The item can be chosen only when there is a table to share through, and its tick shows
    // whether sharing is on.
    menu.addItem (sharingMenuResult, "Show Other Formats and Processes", sharing->hasTable(), sharing->isSharing());
    return menu;
}

void AnglePad::showGroupAndStemMenu (juce::Point<float> position)
{
    auto menu = createMenu();
    const auto screenPoint = localPointToGlobal (position.toInt());
    // The menu is answered after this method has returned, possibly when the editor is already
    // closed, hence the safe pointer.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ screenPoint.x, screenPoint.y, 1, 1 }),
                        [safe = juce::Component::SafePointer<AnglePad> (this)] (int result)
                        {
                            if (safe != nullptr)
                                safe->applyMenuResult (result);
                        });
}

void AnglePad::applyMenuResult (int result)
{
    if (result == 0)
        return;

    if (result == sharingMenuResult)
    {
        // Drags are ended before sharing is switched, while the sender that opened them can still
        // be asked to tell their owners.
        endRemoteDrags();
        sharing->setSharing (! sharing->isSharing());
        InstanceRegistry::getInstance().markChanged();
        repaint();
        return;
    }

    const auto lastStem = firstStemMenuResult + InstanceRecord::maxGroupOrStem - 1;
    const auto records = InstanceRegistry::getInstance().snapshot();
    const auto now = SharedInstanceTable::nowMs();
    for (const auto& e : entriesOf (records))
    {
        if (! isSelected (e.id))
            continue;

        // Undoes the numbering of the menu: a result of firstStemMenuResult + 2 is stem 3. A
        // number outside both ranges changes no instance.
        const bool group = result >= 1 && result <= InstanceRecord::maxGroupOrStem;
        const bool stem = result >= firstStemMenuResult && result <= lastStem;
        auto* sender = sharing->getEditSender();
        if (group && e.record != nullptr)
            e.record->setGroup (result);
        else if (stem && e.record != nullptr)
            e.record->setStem (result - firstStemMenuResult + 1);
        else if (group && sender != nullptr)
            sender->setGroup (*e.remote, result, now);
        else if (stem && sender != nullptr)
            sender->setStem (*e.remote, result - firstStemMenuResult + 1, now);
    }

    InstanceRegistry::getInstance().markChanged();
    repaint();
}

void AnglePad::rename()
{
    if (renameTargetId.isNull())
        return;

    {
        const auto records = InstanceRegistry::getInstance().snapshot();
        const auto entries = entriesOf (records);
        // The target is looked up again by its identity, since it may have gone while the name was
        // typed; then nothing is renamed. The text passed as UTF-8 belongs to a temporary string
        // that lives until the call returns.
        if (const auto* e = find (entries, renameTargetId); e != nullptr && e->record != nullptr)
            e->record->rename (nameEditor.getText());
        else if (e != nullptr && sharing->getEditSender() != nullptr)
            sharing->getEditSender()->rename (*e->remote, nameEditor.getText().toRawUTF8(), SharedInstanceTable::nowMs());
    }

    InstanceRegistry::getInstance().markChanged();
}

//==============================================================================
void AnglePad::parameterChanged (const juce::String&, float)
{
    // This may run on the host's audio thread during automation, so it must neither allocate
    // nor wait: posting a message would do both (JUCE's message queue locks and grows). Raising
    // the change counter is lock-free, and this pad's own timer repaints when it sees it move.
    InstanceRegistry::getInstance().markChanged();
}

void AnglePad::timerCallback()
{
    // The counter is read once and remembered before repainting, so a change that comes in
    // afterwards differs from it and is seen at the next tick. Any number of changes between two
    // ticks costs one repaint.
    const auto count = InstanceRegistry::getInstance().getChangeCount();
    if (count != lastSeenChangeCount)
    {
        lastSeenChangeCount = count;
        repaint();
    }

    // A drag of an instance elsewhere that has ended and whose owner's values are back is drawn
    // from those from now on.
    const auto now = SharedInstanceTable::nowMs();
    // erase returns the next entry, so the iterator is advanced by hand only when an entry is
    // kept.
    for (auto drag = remoteDrags.begin(); drag != remoteDrags.end();)
    {
        if (drag->second.open || now < drag->second.shownUntilMs)
        {
            ++drag;
            continue;
        }
        drag = remoteDrags.erase (drag);
        repaint();
    }
}

//==============================================================================
juce::Colour AnglePad::getGroupColour (int n)
{
    static const juce::Colour colours[] = { juce::Colour (0xffff0000), juce::Colour (0xffffa500), juce::Colour (0xffd4b000),
                                            juce::Colour (0xff00a86b), juce::Colour (0xff5dade2), juce::Colour (0xff1e3a8a),
                                            juce::Colour (0xff800080), juce::Colour (0xff4b0082) };
    // Groups and stems count from 1 while the table counts from 0; numbers outside 1 to 8 give
    // white instead of reading past the table.
    return n >= 1 && n <= 8 ? colours[n - 1] : juce::Colours::white;
}

juce::String AnglePad::getStemLetter (int n)
{
    return n >= 1 && n <= 8 ? juce::String::charToString ((juce::juce_wchar) ('A' + n - 1)) : juce::String();
}

void AnglePad::paint (juce::Graphics& g)
{
    // Must come first, as everything painted below uses the centre, the radius and the shape set
    // here.
    updateGeometry();
    const auto records = InstanceRegistry::getInstance().snapshot();
    const auto* own = records.find (ownInstanceId);

    paintDisc (g);
    paintGrid (g);

    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.strokePath (padShape, juce::PathStrokeType (2.0f));

    // The own marker is drawn before the others, so they lie on top of it where they overlap. The
    // loop then leaves it out, or it would be painted twice.
    paintOwnMarker (g, own);
    for (const auto& e : entriesOf (records))
        if (e.id != ownInstanceId)
            paintOtherMarker (g, e);
}

void AnglePad::paintDisc (juce::Graphics& g) const
{
    // Four bands, darkest at the rim, cut to the upper half-disc.
    const juce::Colour bands[] = { discBase.brighter (0.06f), discBase.brighter (0.11f), discBase.brighter (0.16f), discBase.brighter (0.22f) };
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (padShape);
    // The largest circle comes first and each smaller one covers its middle; in the opposite order
    // the last would hide all the others.
    for (int n = 4; n >= 1; --n)
    {
        const auto r = (float) n * radius * 0.25f;
        g.setColour (bands[4 - n]);
        g.fillEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r);
    }
}

void AnglePad::paintGrid (juce::Graphics& g) const
{
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (padShape.getBounds().toNearestInt());

    g.setColour (juce::Colours::white.withAlpha (0.1f));
    for (int i = 1; i <= 4; ++i)
    {
        const auto r = (float) i * radius * 0.25f;
        g.drawEllipse (centre.x - r, centre.y - r, 2.0f * r, 2.0f * r, 1.0f);
    }

    // Gives 13 spokes, of which those at -90, -45, 0, 45 and 90 degrees are drawn stronger.
    for (int a = -90; a <= 90; a += 15)
    {
        const bool major = a % 45 == 0;
        const auto end = positionFor ((float) a, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (major ? 0.16f : 0.07f));
        g.drawLine (centre.x, centre.y, end.x, end.y, major ? 1.4f : 0.8f);
    }
}

namespace
{
    juce::Colour markerColour (int groupId, int stemId, juce::Colour otherwise)
    {
        // A group takes precedence over a stem, and numbers below 1 mean that none is assigned.
        if (groupId >= 1) return AnglePad::getGroupColour (groupId);
        if (stemId >= 1)  return AnglePad::getGroupColour (stemId);
        return otherwise;
    }

    void fillCentred (juce::Graphics& g, juce::Point<float> p, float diameter)
    {
        g.fillEllipse (p.x - diameter * 0.5f, p.y - diameter * 0.5f, diameter, diameter);
    }

    void paintPadlock (juce::Graphics& g, juce::Point<float> p, bool locked)
    {
        juce::Path body, shackle;
        // The body and the shackle must stay within lockBox, which is what a click is tested
        // against.
        body.addRoundedRectangle (p.x + 8.0f, p.y - 1.5f, 10.0f, 6.5f, 1.5f, 1.5f, true, true, true, true);
        shackle.startNewSubPath (p.x + 10.5f, p.y - 1.5f);
        shackle.quadraticTo (p.x + 13.0f, p.y - 6.5f, p.x + 15.5f, p.y - 1.5f);

        g.setColour (locked ? juce::Colours::orange : juce::Colours::white.withAlpha (0.25f));
        g.strokePath (shackle, juce::PathStrokeType (1.0f));
        g.fillPath (body);
    }

    void paintLabels (juce::Graphics& g, juce::Point<float> p, int groupId, int stemId, float alpha)
    {
        g.setFont (JuceCompat::font (11.0f, true));
        g.setColour (juce::Colours::white.withAlpha (alpha));
        if (groupId >= 1)
            g.drawText (juce::String (groupId), juce::roundToInt (p.x - 18.0f), juce::roundToInt (p.y - 8.0f), 16, 16, juce::Justification::centred, true);
        if (stemId >= 1)
            g.drawText (AnglePad::getStemLetter (stemId), juce::roundToInt (p.x - 8.0f), juce::roundToInt (p.y - 22.0f), 16, 16, juce::Justification::centred, true);
    }

    void paintName (juce::Graphics& g, juce::Point<float> p, const juce::String& name, float alpha)
    {
        g.setFont (JuceCompat::font (11.0f));
        g.setColour (juce::Colours::white.withAlpha (alpha));
        g.drawText (name, juce::roundToInt (p.x - 40.0f), juce::roundToInt (p.y + 8.0f), 80, 16, juce::Justification::centred, true);
    }

    /** The soft halo whose size shows the width (s is the smoothed width, 0 to 1) and its coloured core. */
    void paintHalo (juce::Graphics& g, juce::Point<float> p, float s, float radius, float haloAlpha, juce::Colour core)
    {
        // At full width and a radius of 192 the core is about 46 pixels across and the halo about
        // 65; at width 0 both vanish and only the marks drawn on top remain.
        const auto size = s * 4.0f * (radius * 0.06f);
        g.setColour (juce::Colours::white.withAlpha (haloAlpha));
        fillCentred (g, p, 1.4f * size);
        g.setColour (core.withAlpha (haloAlpha * 1.5f));
        fillCentred (g, p, size);
    }

    void paintDepthDot (juce::Graphics& g, juce::Point<float> p, float smoothedDepth)
    {
        g.setColour (depthDotNear.interpolatedWith (depthDotFar, smoothedDepth));
        fillCentred (g, p, 6.0f);
    }

    void paintRing (juce::Graphics& g, juce::Point<float> p, juce::Colour colour)
    {
        g.setColour (colour);
        g.drawEllipse (p.x - 9.0f, p.y - 9.0f, 18.0f, 18.0f, 2.5f);
    }
}

void AnglePad::paintOwnMarker (juce::Graphics& g, const InstanceRecord* own) const
{
    const auto p = getMarkerPosition();
    // Without a record the marker is still drawn from the parameters, only without group, stem,
    // lock and name.
    const int groupId = own != nullptr ? own->groupId.load() : 0;
    const int stemId = own != nullptr ? own->stemId.load() : 0;

    const auto depth = smoothstep (parameters.getRawParameterValue (ParamIDs::depth)->load());
    const auto fill = markerColour (groupId, stemId, juce::Colours::white.interpolatedWith (juce::Colours::black, depth));

    // The raw width is halved to bring it into the 0 to 1 that smoothstep expects: 1.4 becomes 0.7
    // and then 0.784.
    const auto width = smoothstep (parameters.getRawParameterValue (ParamIDs::width)->load() * 0.5f);
    paintHalo (g, p, width, radius, width * 0.35f + 0.08f, fill);
    g.setColour (juce::Colours::white);
    fillCentred (g, p, 12.0f);
    paintDepthDot (g, p, depth);

    paintPadlock (g, p, own != nullptr && own->locked);
    paintLabels (g, p, groupId, stemId, 0.95f);

    if (isEditingOwnInstance())
        paintRing (g, p, juce::Colours::orange.withAlpha (0.35f));

    if (own != nullptr)
        paintName (g, p, own->instanceName.get(), 0.9f);
}

void AnglePad::paintOtherMarker (juce::Graphics& g, const Entry& r) const
{
    const auto depthNormalised = r.depth;
    const auto p = positionFor (r.angle, depthNormalised);
    const int groupId = r.groupId, stemId = r.stemId;
    const auto colour = markerColour (groupId, stemId, juce::Colours::orange);
    const bool selected = isSelected (r.id);

    // The width of an entry is already normalised, so unlike the own marker's raw value it is not
    // halved.
    const auto width = smoothstep (r.width);
    paintHalo (g, p, width, radius, width * 0.25f + 0.05f, colour);
    paintDepthDot (g, p, smoothstep (depthNormalised));

    if (selected)
        paintRing (g, p, colour.brighter (0.4f).withAlpha (0.5f));

    paintPadlock (g, p, r.locked);
    paintName (g, p, r.name, 0.8f);
    paintLabels (g, p, groupId, stemId, selected ? 1.0f : 0.85f);
}
