/*
 * Drives a whole AudioProcessor as a host would and checks what the host sees: identity, buses,
 * accepted layouts, block processing and reported latency. Other tests look inside through the
 * service provider, where the processor registers itself, and where an editor fills the editor
 * domain once the message loop has run and leaves it empty after closing. Two small subclasses
 * override virtual hooks, one to fix the latency and one to record which rendered wave is
 * selected. Each test builds its own processor, so no state passes between tests.
 */
#include "audio/processor/AudioProcessor.h"
#include "plugin_state/document/PluginState.h"
#include "editor/AudioEditor.h"
#include "support/TemporaryConfigHome.h"
#include "ui/services/BufferedImageHandler.h"
#include "ui/services/OpenGlHandler.h"
#include "ui/services/TimerSlaves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Layout = juce::AudioProcessor::BusesLayout;

// The order of the add calls sets the bus index: main input 0, sidechain input 1. A disabled set
// still takes up its bus, so the layout has two inputs and one output like the processor;
// checkBusesLayoutSupported rejects a layout whose bus counts differ before it looks at the
// channels.
Layout makeLayout (juce::AudioChannelSet in, juce::AudioChannelSet out, juce::AudioChannelSet sidechain)
{
    Layout layout;
    layout.inputBuses.add (in);
    layout.inputBuses.add (sidechain);
    layout.outputBuses.add (out);
    return layout;
}
} // namespace

TEST (AudioProcessorFrame, reportsThePluginIdentity)
{
    AudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Tidewell 2");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (std::isinf (processor.getTailLengthSeconds()));
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_STREQ (JucePlugin_Manufacturer, "Velloran");
    EXPECT_EQ (JucePlugin_ManufacturerCode, 0x4d7a7165); // 'Mzqe'
    EXPECT_EQ (JucePlugin_PluginCode, 0x57716a34);       // 'Wqj4'
    EXPECT_EQ (JucePlugin_VersionCode, 0x2000A);
}

TEST (AudioProcessorFrame, busesAreStereoInputOutputAndADisabledSidechain)
{
    AudioProcessor processor;
    // These are assertions rather than expectations because getBus returns null for a bus that
    // does not exist, and the pointers are dereferenced below.
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);

    auto* input = processor.getBus (true, 0);
    auto* sidechain = processor.getBus (true, 1);
    auto* output = processor.getBus (false, 0);
    EXPECT_EQ (input->getName(), "Input");
    EXPECT_EQ (sidechain->getName(), "Sidechain");
    EXPECT_EQ (output->getName(), "Output");
    EXPECT_TRUE (input->isEnabled());
    EXPECT_TRUE (output->isEnabled());
    EXPECT_FALSE (sidechain->isEnabled());
    EXPECT_EQ (input->getDefaultLayout(), juce::AudioChannelSet::stereo());
    // The default layout is stereo although the bus is off: it is what the bus gets when a host
    // enables it.
    EXPECT_EQ (sidechain->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (output->getDefaultLayout(), juce::AudioChannelSet::stereo());
}

TEST (AudioProcessorFrame, acceptsOnlyMatchingMonoOrStereoLayouts)
{
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();
    const auto none = juce::AudioChannelSet::disabled();
    const auto quad = juce::AudioChannelSet::quadraphonic();

    struct Case { juce::AudioChannelSet in, out, sidechain; bool accepted; };
    // The main input and output must both be mono or both be stereo. The sidechain is judged on
    // its own: off, mono or stereo, whatever the main width, so mono with a stereo sidechain
    // passes while a quad sidechain fails an otherwise good stereo layout.
    const Case cases[] = {
        { mono, mono, none, true },
        { stereo, stereo, none, true },
        { stereo, stereo, stereo, true },
        { mono, mono, stereo, true },
        { stereo, stereo, mono, true },
        { mono, stereo, none, false },
        { stereo, mono, none, false },
        { none, none, none, false },
        { quad, quad, none, false },
        { stereo, stereo, quad, false },
    };

    AudioProcessor processor;
    for (const auto& c : cases)
        EXPECT_EQ (processor.checkBusesLayoutSupported (makeLayout (c.in, c.out, c.sidechain)), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription() << " with " << c.sidechain.getDescription();
}

TEST (AudioProcessorFrame, registersItselfInTheAudioDomain)
{
    AudioProcessor processor;
    const auto& provider = processor.getServiceProvider();
    EXPECT_EQ (provider.getService<AudioProcessorBase> (ServiceDomain::audio), &processor);
    EXPECT_EQ (provider.getService<ProductFactoryBase> (ServiceDomain::instance), &processor.getProductFactory());
}

TEST (AudioProcessorFrame, editorFillsTheEditorDomainAndClearsItWhenClosed)
{
    TemporaryConfigHome configHome;   // no stored zoom or OpenGL choice
    AudioProcessor processor;
    const auto& provider = processor.getServiceProvider();
    // Fetched before an editor exists, so that the editor domain's entry can later be compared
    // with the message domain's original object.
    auto* notifications = provider.getService<Service> (ServiceDomain::message, ServiceKeys::notifications());
    ASSERT_NE (notifications, nullptr);

    // The second opening shows that the domain can be filled again after the first editor has
    // cleared it.
    for (int opening = 0; opening < 2; ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 604);
        EXPECT_EQ (editor->getHeight(), 308);

        // The start-up runs from the message loop; then the editor registers itself.
        auto* editorBase = dynamic_cast<AudioEditorBase*> (editor.get());
        ASSERT_NE (editorBase, nullptr);
        EXPECT_FALSE (editorBase->isSetUp());
        // Polls for at most 200 * 5 ms, about one second, and stops as soon as set-up is done, so
        // a start-up that hangs fails the test instead of blocking it.
        for (int i = 0; i < 200 && ! editorBase->isSetUp(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        EXPECT_TRUE (editorBase->isSetUp());
        EXPECT_EQ (provider.getService<AudioEditorBase> (ServiceDomain::editor), editorBase);
        // Copies point at the message domain's objects, every time.
        EXPECT_EQ (provider.getService<Service> (ServiceDomain::editor, ServiceKeys::notifications()), notifications);

        auto* openGl = provider.getService<OpenGlHandler> (ServiceDomain::editor);
        ASSERT_NE (openGl, nullptr);
        // Off unless the preference says "yes"; then the components draw buffered.
        EXPECT_FALSE (openGl->isOpenGlActive());
        EXPECT_TRUE (openGl->isOpenGlOffered());
        EXPECT_TRUE (provider.getService<BufferedImageHandler> (ServiceDomain::editor)->isBuffered());
        EXPECT_NE (provider.getService<TimerSlaves> (ServiceDomain::editor), nullptr);

        // Keeps the order a host wrapper uses: the processor is told while the editor is still
        // alive, and only then is the editor destroyed.
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        EXPECT_EQ (provider.getService<AudioEditorBase> (ServiceDomain::editor), nullptr);
        // A count of zero also covers the copied entries and the handlers, which the lookup of the
        // editor alone would miss.
        EXPECT_EQ (provider.entryCount (ServiceDomain::editor), 0u);
    }
}

TEST (AudioProcessorFrame, processesBlocksOfAnySizeWithFiniteOutput)
{
    AudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 512);
    processor.prepareToPlay (48000.0, 512);

    // Covers an empty block, a single sample, the prepared size and 1300 samples, well above the
    // 512 announced in prepareToPlay. For size 0 there are no samples to check, so that case
    // passes if processBlock returns normally.
    for (int size : { 0, 1, 512, 1300 })
    {
        juce::AudioBuffer<float> buffer (2, size);
        for (int i = 0; i < size; ++i)
            buffer.setSample (0, i, 0.5f), buffer.setSample (1, i, -0.25f);
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
        for (int i = 0; i < size; ++i)
        {
            ASSERT_TRUE (std::isfinite (buffer.getSample (0, i)));
            ASSERT_TRUE (std::isfinite (buffer.getSample (1, i)));
        }
    }
    processor.releaseResources();
}

namespace
{
struct FixedLatencyProcessor : AudioProcessor
{
    int computeLatency() const override { return latency; }
    int latency = 100;
};

void runBlock (juce::AudioProcessor& p, int size)
{
    juce::AudioBuffer<float> buffer (2, size);
    // AudioBuffer does not zero its memory when created with a size, so without this the input
    // would be undefined.
    buffer.clear();
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}
} // namespace

TEST (AudioProcessorFrame, latencyIsReportedFromTheSecondBlockOn)
{
    FixedLatencyProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    // Preparing alone reports nothing, and neither does the first block; the computed 100 samples
    // reach the host with the second. A test that reads getLatencySamples therefore has to run
    // enough blocks first.
    EXPECT_EQ (processor.getLatencySamples(), 0);

    runBlock (processor, 256);
    EXPECT_EQ (processor.getLatencySamples(), 0);

    runBlock (processor, 256);
    EXPECT_EQ (processor.getLatencySamples(), 100);
}

namespace
{
// Stands in for the oscillator: records the rendered wave it is pointed at.
class WaveWatchingProcessor : public AudioProcessor
{
public:
    WaveData* used = nullptr;
    // Counts from the end of construction: while the base constructor runs, a virtual call reaches
    // the base's own useWaveData, not this override.
    int calls = 0;

    PluginState* document() const { return audioDocument; }

protected:
    void useWaveData (WaveData& data) override
    {
        used = &data;
        ++calls;
    }
};
} // namespace

TEST (AudioProcessorFrame, theUsedWaveSelectsItsRenderedDataForTheOscillator)
{
    WaveWatchingProcessor processor;
    ASSERT_NE (processor.document(), nullptr);
    auto& document = *processor.document();

    document.usedWave.setIndex (11, StateUpdateContext::ofKind (StateUpdateContext::audioChange));
    EXPECT_EQ (processor.used, document.waveDatas.getElement (11));

    document.usedWave.setIndex (99, StateUpdateContext::ofKind (StateUpdateContext::audioChange)); // refused
    EXPECT_EQ (processor.used, document.waveDatas.getElement (11));
    // Still one call: the refused index 99 neither changes the selection nor announces the old
    // wave again.
    EXPECT_EQ (processor.calls, 1);
}
