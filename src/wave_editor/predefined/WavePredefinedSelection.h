#pragma once

#include "ui/controls/move/MoveControl.h"
#include "ui/style/ElementAttributes.h"
#include "wave_editor/predefined/WavePredefinedRange.h"

#include <vector>

class IndexedWaveStateModel;
class StyleWrapper;
class WaveGuiUtil;
class WaveStateModel;

// Slides a predefined group of the shown wave's points left and right, as a
// block, inside a predefined zone of the cycle; the group keeps the shape it
// has in the reference wave (the wave as first loaded, its factory form).
// The value (0 to 1) is the group's place in its zone; every value change
// commits the whole wave once through the wave's modifier (one undo step),
// and nothing else commits: building the control, or setting its value from
// the wave, only stores the value. Only the group takes clicks; the zone and
// the group are drawn while the mouse is over the control (or the wave area,
// through setHighlighted) or drags it. Positions wrap around the cycle. A
// wave that lacks a point the row names, or leaves the group no room, gets an
// inert control: hidden, never hit, committing nothing. Message thread.
class WavePredefinedSelection : public MoveControl, public WavePredefinedSelectionAttributes
{
public:
    static constexpr int cycle = 8192;
    // The width of the editor's wave area, where a wrapped band ends.
    static constexpr int areaWidth = 381;

    // A point of a wave and an offset from it (in cycles).
    struct Endpoint
    {
        int index = 0;
        float offset = 0.0f;
    };

    WavePredefinedSelection (const ServiceProvider& provider, const WaveGuiUtil& gui, IndexedWaveStateModel& edited,
                             const WaveStateModel& reference, const WavePredefinedRange& range, const StyleWrapper& style);
    ~WavePredefinedSelection() override;

    const ElementKind& kind() const override;

    // False for a wave the row does not fit.
    bool isUsable() const { return usable; }

    // Position of an endpoint in a wave (0 to 8191), and its distance from
    // the zone's start in that wave.
    static int positionOf (const Endpoint& endpoint, const WaveStateModel& wave);
    int distanceOf (const Endpoint& endpoint, const WaveStateModel& wave) const;

    int getFreeLength() const { return freeLength; }
    const std::vector<Endpoint>& getGroup() const { return group; }
    const Endpoint& getStart() const { return start; }
    const Endpoint& getEnd() const { return end; }

    // The value the edited wave's group stands at now.
    float valueOfEditedWave() const;
    // Stores that value without committing (after the wave was set from
    // elsewhere, e.g. reset to its reference).
    void syncValueToWave();

    // Shows the zone and the group as if the mouse were over the control.
    void setHighlighted (bool shouldHighlight);
    MouseState mouseState() const override;

    // The pixel column of a wave position.
    int pixelOf (int position) const;

    void paint (juce::Graphics& g) override;
    bool hitTest (int x, int y) override;

    void gestureStarted() override;
    void valueChanged() override;
    void adjustReappearPosition (juce::Point<float>& screenPoint) override;

    static int wrap (int position);

private:
    bool fits() const;

    const WaveGuiUtil& gui;
    IndexedWaveStateModel& edited;
    const WaveStateModel& reference;
    const WavePredefinedRange& range;
    Endpoint start, end;
    std::vector<Endpoint> group;
    int freeLength = 0;
    bool usable = false;
    bool highlighted = false;
    int pressX = 0;
    int grabOffset = 0;
};
