#pragma once

#include <juce_graphics/juce_graphics.h>

// The typeface built into the program (DejaVu Sans, regular and bold), which
// the editor serves for its one family "Verdana": Linux machines do not have
// that face, and JUCE draws nothing for a missing one. Loaded once; any
// thread after the first call from the message thread.
class EmbeddedTypeface
{
public:
    // The built-in face for a font of the family "Verdana" (bold or regular
    // by the font's style), or null for any other family.
    static juce::Typeface::Ptr forFont (const juce::Font& font);

    static juce::Typeface::Ptr regular();
    static juce::Typeface::Ptr bold();
};
