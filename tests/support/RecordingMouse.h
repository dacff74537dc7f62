#pragma once

#include "ui/services/DmMouse.h"

#include <vector>

// A DmMouse that touches no real pointer: the test sets the held keys, the
// pointer position and the display areas, and reads back what the code under
// test asked for, in order.
class RecordingMouse : public DmMouse
{
public:
    enum class Call
    {
        setPosition,
        hide,
        show
    };

    juce::Point<float> getScreenPosition() const override { return position; }

    void setScreenPosition (juce::Point<float> newPosition) override
    {
        position = newPosition;
        moves.push_back (newPosition);
        calls.push_back (Call::setPosition);
    }

    void hideCursor() override
    {
        cursorHidden = true;
        calls.push_back (Call::hide);
    }

    void showCursor (const juce::MouseCursor& cursor) override
    {
        cursorHidden = false;
        shownCursor = cursor;
        calls.push_back (Call::show);
    }

    HeldKeys getHeldKeys() const override
    {
        ++keyReads;
        return keys;
    }

    bool isPointerOver (const juce::Component& component) const override { return &component == over; }

    std::optional<juce::Rectangle<int>> displayAreaContaining (juce::Point<int> point) const override
    {
        for (auto& area : displays)
            if (area.contains (point))
                return area;
        if (displays.empty())
            return std::nullopt;
        return displays.front();
    }

    HeldKeys keys;
    const juce::Component* over = nullptr; // the component the pointer is over
    juce::Point<float> position;
    std::vector<juce::Rectangle<int>> displays { { 0, 0, 1920, 1080 } };

    std::vector<juce::Point<float>> moves;
    std::vector<Call> calls;
    bool cursorHidden = false;
    juce::MouseCursor shownCursor;
    mutable int keyReads = 0;
};
