/*
 * Builds a JSON report on a plug-in in two steps that share the report and latency objects. The
 * first gathers identity, buses, layouts and parameters, then prepares the plug-in and runs two
 * silent blocks through it. It leaves the plug-in prepared, so that the second can read the
 * latency again before releasing it. The describe functions each return a juce::var that becomes
 * one property of the report.
 */
#include "InfoReport.h"

#include "TransportPlayHead.h"

namespace
{
constexpr double probeSampleRate = 48000.0;
constexpr int probeBlockSize = 512;

// Mono, stereo and disabled get fixed words that don't depend on JUCE's wording; other sets use
// JUCE's own description.
juce::String describeChannelSet (const juce::AudioChannelSet& set)
{
    if (set.isDisabled())
        return "disabled";
    if (set == juce::AudioChannelSet::mono())
        return "mono";
    if (set == juce::AudioChannelSet::stereo())
        return "stereo";
    return set.getDescription();
}

juce::var describeBus (const juce::AudioProcessor::Bus& bus)
{
    // The raw pointer is returned as a juce::var, which counts references, so the object is freed
    // with the last var that holds it.
    auto* object = new juce::DynamicObject();
    object->setProperty ("name", bus.getName());
    // A disabled bus keeps the layout it would have when enabled.
    object->setProperty ("channels", bus.getLastEnabledLayout().size());
    object->setProperty ("enabled", bus.isEnabled());
    return object;
}
} // namespace

InfoReport::InfoReport (juce::AudioPluginInstance& p) : plugin (p)
{
}

void InfoReport::collectBeforeSettling()
{
    const auto description = plugin.getPluginDescription();
    // A VST host lists a VST by its file name; the plug-in's own name is the descriptive one.
    report->setProperty ("name", description.descriptiveName.isNotEmpty() ? description.descriptiveName
                                                                          : description.name);
    report->setProperty ("manufacturer", description.manufacturerName);
    report->setProperty ("version", description.version);
    report->setProperty ("format", description.pluginFormatName);
    report->setProperty ("buses", describeBuses());
    report->setProperty ("layouts", describeLayouts());
    // Read before any block runs, while the parameters still hold the values that loading gave
    // them; defaultText relies on this.
    report->setProperty ("parameters", describeParameters());

    // The play head is a local, so the plug-in must drop its address before this method returns;
    // the last line sees to that.
    TransportPlayHead playHead (probeSampleRate, 120.0, true);
    plugin.setPlayHead (&playHead);
    plugin.prepareToPlay (probeSampleRate, probeBlockSize);
    latency->setProperty ("afterPrepare", plugin.getLatencySamples());

    // processBlock works in place, so one buffer must hold the larger of the two channel counts: 4
    // inputs and 2 outputs need 4 channels. With neither it still has 1.
    juce::AudioBuffer<float> buffer (juce::jmax (1, plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()),
                                     probeBlockSize);
    juce::MidiBuffer midi;
    for (int block = 0; block < 2; ++block)
    {
        // The buffer still holds the last block's output, and the plug-in may have written MIDI,
        // so both are emptied.
        buffer.clear();
        midi.clear();
        plugin.processBlock (buffer, midi);
        playHead.advance (probeBlockSize);
    }
    plugin.setPlayHead (nullptr);
}

juce::String InfoReport::finish()
{
    latency->setProperty ("afterTwoBlocks", plugin.getLatencySamples());
    plugin.releaseResources();

    report->setProperty ("latency", latency.get());
    return juce::JSON::toString (report.get());
}

juce::var InfoReport::describeBuses() const
{
    juce::Array<juce::var> inputs, outputs;
    for (int i = 0; i < plugin.getBusCount (true); ++i)
        inputs.add (describeBus (*plugin.getBus (true, i)));
    for (int i = 0; i < plugin.getBusCount (false); ++i)
        outputs.add (describeBus (*plugin.getBus (false, i)));

    auto* object = new juce::DynamicObject();
    object->setProperty ("inputs", inputs);
    object->setProperty ("outputs", outputs);
    return object;
}

juce::var InfoReport::describeLayouts() const
{
    using Set = juce::AudioChannelSet;
    const std::pair<Set, Set> mainLayouts[] = {
        { Set::mono(), Set::mono() },
        { Set::stereo(), Set::stereo() },
        { Set::mono(), Set::stereo() },
        { Set::stereo(), Set::mono() },
    };

    const auto current = plugin.getBusesLayout();
    // A second input bus is taken as the side-chain. Each of the four main pairs is then tried
    // with it off and in stereo, giving 8 results; without one there are 4.
    const bool hasSidechain = current.inputBuses.size() > 1;
    juce::Array<Set> sidechainLayouts { Set::disabled() };
    if (hasSidechain)
        sidechainLayouts.add (Set::stereo());

    juce::Array<juce::var> results;
    // The loop replaces bus 0 on both sides, so a plug-in without a main input or output, such as
    // many synths, gets an empty list.
    if (current.inputBuses.isEmpty() || current.outputBuses.isEmpty())
        return results;

    for (const auto& [in, out] : mainLayouts)
    {
        for (const auto& sidechain : sidechainLayouts)
        {
            // A fresh copy for each try keeps any further buses at their current layout.
            auto layout = current;
            layout.inputBuses.getReference (0) = in;
            layout.outputBuses.getReference (0) = out;
            if (hasSidechain)
                layout.inputBuses.getReference (1) = sidechain;

            auto* object = new juce::DynamicObject();
            object->setProperty ("input", describeChannelSet (in));
            object->setProperty ("output", describeChannelSet (out));
            object->setProperty ("sidechain", hasSidechain ? describeChannelSet (sidechain) : juce::String ("none"));
            object->setProperty ("accepted", plugin.checkBusesLayoutSupported (layout));
            results.add (object);
        }
    }
    return results;
}

juce::var InfoReport::describeParameters() const
{
    juce::Array<juce::var> results;
    for (auto* parameter : plugin.getParameters())
    {
        const auto defaultValue = parameter->getDefaultValue();

        auto* object = new juce::DynamicObject();
        object->setProperty ("index", parameter->getParameterIndex());
        object->setProperty ("name", parameter->getName (1024));
        object->setProperty ("steps", parameter->getNumSteps());
        object->setProperty ("automatable", parameter->isAutomatable());
        object->setProperty ("default", defaultValue);
        // While a parameter still sits at its default (it does right after
        // loading) its current text is the plug-in's own; a VST host can only
        // format other values generically.
        object->setProperty ("defaultText", parameter->getValue() == defaultValue
                                                ? parameter->getCurrentValueAsText()
                                                : parameter->getText (defaultValue, 1024));
        results.add (object);
    }
    return results;
}
