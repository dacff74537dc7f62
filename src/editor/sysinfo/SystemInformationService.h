#pragma once

#include "editor/sysinfo/SystemSnapshot.h"
#include "framework/services/ServiceProviderCarrier.h"

#include <juce_audio_processors/juce_audio_processors.h>

class AudioMath;
class AudioProcessorBase;

// Facts that help support staff: which build runs, in which host and format,
// on which system, processor and screens, and how the editor is scaled. Each
// call of createInformation takes a fresh snapshot and returns it as a tree
// of "Section" nodes whose first property is "SectionTitle" and whose other
// properties are the rows, in order. Instance domain; asked on the message
// thread while an editor is open (the "UI" section needs one and stays empty
// without). The host type and the paths are also read by the web requests on
// their worker thread.
class SystemInformationService : public ServiceProviderCarrier, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::systemInformationService(); }

    explicit SystemInformationService (const ServiceProvider& provider);
    ~SystemInformationService() override;

    juce::ValueTree createInformation() const;

    // The facts of this moment; the CPU clock is measured once per process.
    SystemSnapshot takeSnapshot() const;
    // The tree for a snapshot.
    juce::ValueTree buildInformation (const SystemSnapshot& snapshot) const;

    // The processor the tree describes. The registry's delayed fill sets it
    // when the processor registers itself.
    void setProcessor (juce::AudioProcessor* audioProcessor) { processor = audioProcessor; }
    juce::AudioProcessor* getProcessor() const { return processor; }

    // Of the processor; empty texts without one.
    juce::String getChannelsText() const;
    juce::String getWrapperTypeName() const;

    // "Stereo In" or "Mono In", ", ", "Stereo Out" or "Mono Out", then
    // ", Sidechain" when a second input bus is there and enabled.
    static juce::String getChannelsText (const juce::AudioProcessor& audioProcessor);
    // 0 "Undefined", 1 "VST", 2 "VST3", 3 "AU", 4 "AUv3", 5 "AAX",
    // 6 "Standalone", 7 "Unity", 8 "LV2"; empty for anything else.
    static juce::String getWrapperTypeName (int wrapperType);

    // juce::PluginHostType's code for the running host and its description,
    // found once per process.
    static int getHostType();
    static juce::String getHostDescription();
    // The host's executable and this plug-in's own library.
    static juce::String getHostPath();
    static juce::String getPluginPath();

protected:
    // May add rows to the "Plugin" section, right after its version row.
    virtual void addPluginRows (juce::ValueTree& pluginSection) const;

private:
    void addDisplayInformation (SystemSnapshot& snapshot) const;

    AudioMath* audioMath = nullptr;
    AudioProcessorBase* processorBase = nullptr;
    juce::AudioProcessor* processor = nullptr;
};
