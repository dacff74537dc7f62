#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The user's actions the editor mode plays into the plug-in's window, read
// from a text file of one action a line ('#' starts a comment):
//   move X Y | press X Y [left|middle|right] | release X Y [button]
//   click X Y [button] | doubleclick X Y [button]
//   drag X1 Y1 X2 Y2 [STEPS] | wheel X Y NOTCHES (positive: away from the user)
//   key KEY[+KEY...] (X key names, modifiers ctrl, shift, alt: "key ctrl+z")
//   wait MILLISECONDS | shot FILE.png
// Coordinates are in unzoomed editor pixels. Parsed completely before the
// editor opens, so a wrong line never leaves half a script played.
struct ActionScript
{
    struct Action
    {
        enum class Kind { move, press, release, click, doubleClick, drag, wheel, key, wait, shot };

        Kind kind = Kind::move;
        int line = 0;
        juce::Point<double> from, to;   // to: drag only
        int button = 1;                 // X button number: 1 left, 2 middle, 3 right
        int steps = 10;                 // drag only
        int notches = 0;                // wheel only
        juce::StringArray keys;         // key only, modifiers first
        int milliseconds = 0;           // wait only
        juce::File file;                // shot only
    };

    std::vector<Action> actions;

    static juce::Result parse (const juce::String& text, ActionScript& result);
    static juce::Result load (const juce::File& file, ActionScript& result);
};
