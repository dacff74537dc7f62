#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

class WaveGridUtil;

// What the wave grid draws: one-pixel bands for the grid divisions, in paint
// order, each with its colour. The grid element fills them in its paint; the
// bands depend only on the size, the margins, the divisions and the colours.
// Message thread.
struct WaveGridPainter
{
    struct Colours
    {
        juce::Colour narrow { 0x08ffffffu };
        juce::Colour medium { 0x0dffffffu };
        juce::Colour wideVertical { 0x14ffffffu };
        juce::Colour wideHorizontal { 0x14ffffffu };
        juce::Colour noteLines { 0x2bffffffu };
        juce::Colour perfectFifth { juce::Colours::transparentBlack };
        juce::Colour center { juce::Colours::transparentBlack };
    };

    struct Margins
    {
        int top = 0, left = 0, bottom = 0, right = 0;
    };

    struct Band
    {
        juce::Rectangle<int> area;
        juce::Colour colour;
    };

    static std::vector<Band> bands (int width, int height, Margins margins, const WaveGridUtil& grid, const Colours& colours);
    static void paint (juce::Graphics& g, int width, int height, Margins margins, const WaveGridUtil& grid, const Colours& colours);
};
