#pragma once

#include "ui/components/Box.h"

#include <memory>
#include <unordered_map>

class MidiExtState;
class SelectControl;
class StateListener;
class ValueAdapter;

// The four columns of the MIDI set-up dialog, bound to the document's MIDI
// settings: the MIDI source ("Direct From DAW" or one of the devices present
// when the dialog opened; a stored device that is not present shows as
// "Device N"), the channel, the octave of the trigger note and its name. The
// channel column is dimmed and disabled while the host's MIDI is chosen, the
// note column while every note triggers. Message thread.
class MidiSetupSelection : public Box
{
public:
    static constexpr int columnHeight = 43;

    MidiSetupSelection (const ServiceProvider& provider, MidiExtState& state, const juce::StringArray& deviceNames);
    ~MidiSetupSelection() override;

    SelectControl* getDevice() const { return device; }
    SelectControl* getChannel() const { return channel; }
    SelectControl* getOctave() const { return octave; }
    SelectControl* getNote() const { return note; }

    // The texts of the octave list: "Octave -2" to "Octave 8" for 1 to 11.
    static juce::String octaveName (int value);

private:
    SelectControl* addColumn (ValueAdapter& adapter, int x, int width, const juce::String& label, const juce::String& tip,
                              juce::PopupMenu menu, std::unordered_map<int, juce::String> extraTexts = {});

    MidiExtState& state;
    SelectControl* device = nullptr;
    SelectControl* channel = nullptr;
    SelectControl* octave = nullptr;
    SelectControl* note = nullptr;
    std::unique_ptr<StateListener> deviceListener, octaveListener;
};
