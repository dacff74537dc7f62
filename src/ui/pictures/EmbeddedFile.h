#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One file built into the program: its name and its bytes. The records live
// for the whole process and never move, so their addresses serve as keys
// (UiCache). Any thread.
struct EmbeddedFile
{
    juce::String name;
    const char* data = nullptr;
    int size = 0;
};

// The 24 built-in files: the editor's 22 SVG pictures, the built-in preset
// bank "VstBank.fxb" and the text catalogue "texts.txt" (empty while the
// program carries no catalogue). Built on first use; any thread.
class EmbeddedFiles
{
public:
    // Every record, in name order.
    static const std::vector<const EmbeddedFile*>& all();

    // The record of that name, or null.
    static const EmbeddedFile* find (const juce::String& name);

    // The record of a name the program knows it carries; a record with no
    // name and no bytes (an empty picture) for any other.
    static const EmbeddedFile& get (const juce::String& name);
};
