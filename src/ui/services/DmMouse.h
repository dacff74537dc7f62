#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The editor's one way to the real pointer and keyboard ("DmMouse", editor
// domain): the main pointer's screen position, read and set; hiding and
// showing its cursor; the modifier keys held right now; whether it is over a
// component; the display area around a point. The desktop implementation talks to the window system; tests
// put a recording fake in its place, so no test needs a display. Message
// thread.
class DmMouse : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::dmMouse(); }

    // The modifier keys held at the moment of the call.
    struct HeldKeys
    {
        bool shift = false;
        bool control = false;
        bool alt = false;
        bool leftSuper = false; // the left Windows key

        bool operator== (const HeldKeys& o) const
        {
            return shift == o.shift && control == o.control && alt == o.alt && leftSuper == o.leftSuper;
        }
    };

    ~DmMouse() override = default;

    // The main pointer's position in desktop coordinates, as JUCE's main mouse
    // source gives it.
    virtual juce::Point<float> getScreenPosition() const = 0;
    virtual void setScreenPosition (juce::Point<float> position) = 0;

    // Hides the main pointer's cursor at once; showCursor puts the given
    // cursor back (no forced update).
    virtual void hideCursor() = 0;
    virtual void showCursor (const juce::MouseCursor& cursor) = 0;

    virtual HeldKeys getHeldKeys() const = 0;

    // Whether the main pointer is over the component itself (not one of its
    // children), as JUCE's Component::isMouseOver (false) tells.
    virtual bool isPointerOver (const juce::Component& component) const = 0;

    // The total area of the display that contains the point (or is nearest
    // to it); none when there is no display.
    virtual std::optional<juce::Rectangle<int>> displayAreaContaining (juce::Point<int> point) const = 0;
};
