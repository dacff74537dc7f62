#pragma once

#include "ui/controls/ControlLayout.h"

#include <functional>
#include <vector>

// Lays the tip line out: a text that fits is placed by the justification; a
// wider one scrolls from its start to its end and back, with gradient edges
// that slide in and out, driven by a timer whose period is the style's
// milliseconds per pixel. The clock is injectable for tests. Message thread.
class TipViewLayout : public ControlLayout, private juce::Timer
{
public:
    using Clock = std::function<juce::int64()>;

    // What the view shows at one moment: the text's offset and the widths of
    // the left and right gradients.
    struct Positions
    {
        int offset = 0, leftGradient = 0, rightGradient = 0;
        bool operator== (const Positions& o) const { return offset == o.offset && leftGradient == o.leftGradient && rightGradient == o.rightGradient; }
        bool operator!= (const Positions& o) const { return ! operator== (o); }
    };

    struct Phase
    {
        int start = 0, end = 0;
        std::function<Positions (int)> positions;
    };

    explicit TipViewLayout (Clock clock = {});
    ~TipViewLayout() override;

    void layoutElements() override;

    // One timer step at the clock's time (the timer calls it).
    void tick();

    int cycleLength() const noexcept { return cycle; }
    int cyclePosition() const noexcept { return position; }
    bool isScrolling() const noexcept { return position >= 0; }
    const std::vector<Phase>& getPhases() const noexcept { return phases; }
    const Positions& current() const noexcept { return positions; }
    juce::Rectangle<int> textRectangle() const noexcept { return textRect; }
    int blendWidth() const noexcept { return blend; }
    int millisecondsPerPixel() const noexcept { return msPerPixel; }

private:
    void timerCallback() override { tick(); }
    void apply();

    Clock clock;
    int blend = 15;
    int msPerPixel = 17;
    int overflow = 0;
    std::vector<Phase> phases;
    juce::Rectangle<int> textRect;
    Positions positions;
    juce::int64 lastTick = 0;
    int position = -1;
    int cycle = 0;
    int phaseIndex = 0;
};
