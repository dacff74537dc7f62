#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

class HostApplication : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override { return "tidewell-host"; }
    const juce::String getApplicationVersion() override { return "2.0.10"; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void initialise (const juce::String&) override { quit(); }
    void shutdown() override {}
};

START_JUCE_APPLICATION (HostApplication)
