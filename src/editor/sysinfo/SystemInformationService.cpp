/*
 * Collects facts about the build, host, machine and editor into a plain snapshot, then formats
 * that snapshot as a tree. Gathering and formatting are separate steps, so buildInformation reads
 * its figures from the snapshot alone, apart from the rows a subclass adds. The processor arrives
 * through a delayed callback, and until then the channel and format texts are empty. The display
 * facts need an open editor and are otherwise left unset.
 */
#include "editor/sysinfo/SystemInformationService.h"

#include "audio/math/AudioMath.h"
#include "audio/processor/AudioProcessorBase.h"
#include "editor/AudioEditorBase.h"
#include "editor/sysinfo/BuildInfo.h"
#include "editor/sysinfo/CpuClock.h"
#include "platform/CpuIdentity.h"
#include "platform/PhysicalMemory.h"
#include "ui/services/OpenGlHandler.h"

namespace
{
struct HostFacts
{
    int type = 0;
    juce::String description;
};

const HostFacts& hostFacts()
{
    // Initialising a local static is thread-safe and happens once, so callers on different threads
    // share one detection of the host.
    static const HostFacts facts = []
    {
        const juce::PluginHostType host;
        return HostFacts { (int) host.type, host.getHostDescription() };
    }();
    return facts;
}

juce::String withoutTrailingDigitsAndSpaces (juce::String name)
{
    // Digits and spaces are stripped in any mix from the end, so "Synth 2 10" becomes "Synth". A
    // name made only of them ends up empty.
    while (name.isNotEmpty() && (juce::CharacterFunctions::isDigit (name.getLastCharacter()) || name.getLastCharacter() == ' '))
        name = name.dropLastCharacters (1);
    return name;
}

juce::String tempoText (double tempo)
{
    auto text = juce::String (tempo, 8);
    // Zeros are trimmed only behind a decimal point, so that those of a whole number survive:
    // "120.00000000" becomes "120." and then "120", and "98.50000000" becomes "98.5".
    if (text.containsChar ('.'))
    {
        text = text.trimCharactersAtEnd ("0");
        if (text.endsWithChar ('.'))
            text = text.dropLastCharacters (1);
    }
    return text;
}

// A whole number shows no decimal point.
juce::String plainNumber (double value)
{
    // Below 1.0e15 a double holds whole numbers exactly and the cast to int64 cannot overflow.
    // 44100.0 becomes "44100"; infinities, NaN and fractions take the general conversion.
    if (std::isfinite (value) && value == std::floor (value) && std::abs (value) < 1.0e15)
        return juce::String ((juce::int64) value);
    return juce::String (value);
}

juce::String areaText (juce::Rectangle<int> area)
{
    return juce::String (area.getX()) + " " + juce::String (area.getY()) + " " + juce::String (area.getWidth()) + " "
           + juce::String (area.getHeight());
}

// The title is set before any row, because a value tree keeps its properties in the order they
// were added and readers expect the title first.
juce::ValueTree section (const juce::String& title)
{
    juce::ValueTree tree ("Section");
    tree.setProperty ("SectionTitle", title, nullptr);
    return tree;
}

// Setting a name the section already has replaces its value instead of adding a row, so row names
// must differ within a section.
void addRow (juce::ValueTree& tree, const juce::String& name, const juce::var& value)
{
    tree.setProperty (juce::Identifier (name), value, nullptr);
}
} // namespace

SystemInformationService::SystemInformationService (const ServiceProvider& provider)
    : ServiceProviderCarrier (provider),
      audioMath (provider.getService<AudioMath> (ServiceDomain::instance))
{
    // The conversion to juce::AudioProcessor is done here because the header only forward-declares
    // AudioProcessorBase.
    provider.fillServiceDelayed<AudioProcessorBase> (processorBase, ServiceDomain::audio,
                                                      [this] (AudioProcessorBase& p) { processor = &p; });
}

SystemInformationService::~SystemInformationService() = default;

void SystemInformationService::addPluginRows (juce::ValueTree&) const {}

int SystemInformationService::getHostType()
{
    return hostFacts().type;
}

juce::String SystemInformationService::getHostDescription()
{
    return hostFacts().description;
}

juce::String SystemInformationService::getHostPath()
{
    return juce::File::getSpecialLocation (juce::File::hostApplicationPath).getFullPathName();
}

juce::String SystemInformationService::getPluginPath()
{
    // JUCE finds the module that holds its own code, which is this library.
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
}

juce::String SystemInformationService::getChannelsText (const juce::AudioProcessor& audioProcessor)
{
    const auto layout = audioProcessor.getBusesLayout();
    // Any count above one reads as stereo and anything else as mono, so a layout without a main
    // input also gives "Mono In".
    juce::String text = layout.getMainInputChannels() > 1 ? "Stereo In" : "Mono In";
    text << ", " << (layout.getMainOutputChannels() > 1 ? "Stereo Out" : "Mono Out");
    // The size is tested first, since the second bus may be referenced only when it exists.
    if (layout.inputBuses.size() > 1 && ! layout.inputBuses.getReference (1).isDisabled())
        text << ", Sidechain";
    return text;
}

juce::String SystemInformationService::getWrapperTypeName (int wrapperType)
{
    // The position in this table is the wrapper code, so the order must not change.
    static const char* const names[] = { "Undefined", "VST", "VST3", "AU", "AUv3", "AAX", "Standalone", "Unity", "LV2" };
    if (wrapperType < 0 || wrapperType >= (int) std::size (names))
        return {};
    return names[wrapperType];
}

juce::String SystemInformationService::getChannelsText() const
{
    return processor != nullptr ? getChannelsText (*processor) : juce::String();
}

juce::String SystemInformationService::getWrapperTypeName() const
{
    return processor != nullptr ? getWrapperTypeName ((int) processor->wrapperType) : juce::String();
}

juce::ValueTree SystemInformationService::createInformation() const
{
    return buildInformation (takeSnapshot());
}

// The first call in a process can block for up to about half a second while the CPU clock is
// measured; later calls reuse that figure.
SystemSnapshot SystemInformationService::takeSnapshot() const
{
    SystemSnapshot s;
    s.build = { BuildInfo::revision(), BuildInfo::architecture(), BuildInfo::timestamp() };
    s.plugin = { withoutTrailingDigitsAndSpaces (JucePlugin_Name), JucePlugin_VersionString, getChannelsText(),
                 getWrapperTypeName(), getPluginPath() };

    s.host.description = getHostDescription();
    // Without the service, tempo and sample rate keep the snapshot's initial values.
    if (audioMath != nullptr)
    {
        s.host.tempo = audioMath->getTempo();
        s.host.sampleRate = audioMath->getSampleRateFloat();
    }
    s.host.path = getHostPath();

    s.system = { juce::SystemStats::getOperatingSystemName(), juce::SystemStats::getUserRegion(),
                 PhysicalMemory::totalBytes(), juce::Time::getMillisecondCounter(), juce::Time::getCurrentTime() };

    s.cpu = { CpuIdentity::brand(), CpuIdentity::vendor(), juce::SystemStats::getNumPhysicalCpus(),
              juce::SystemStats::getNumCpus(), CpuClock::megahertz() };

    addDisplayInformation (s);
    return s;
}

void SystemInformationService::addDisplayInformation (SystemSnapshot& snapshot) const
{
    auto* editor = serviceProvider->getService<AudioEditorBase> (ServiceDomain::editor);
    if (editor == nullptr)
        return;

    // Filled locally and moved in at the end, so the snapshot's optional part is either absent or
    // complete.
    SystemSnapshot::Ui ui;
    ui.zoomPercent = editor->getZoomPercent();
    ui.hostScale = editor->getHostScale();
    if (auto* openGl = serviceProvider->getService<OpenGlHandler> (ServiceDomain::editor))
        ui.openGl = openGl->isOpenGlActive();

    for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
        ui.displays.push_back ({ display.totalArea, display.userArea });

    // Centre and bounds are in desktop coordinates, like the display areas, so buildInformation
    // can compare them directly.
    ui.editorCentre = editor->localPointToGlobal (juce::Point<int> (editor->getWidth() / 2, editor->getHeight() / 2));
    ui.editorBounds = editor->localAreaToGlobal (editor->getLocalBounds());
    snapshot.ui = std::move (ui);
}

juce::ValueTree SystemInformationService::buildInformation (const SystemSnapshot& s) const
{
    auto root = section ("System Information");

    auto build = section ("Build");
    // A revision shorter than 10 characters, such as "unknown", is kept whole.
    addRow (build, "Hash", s.build.revision.substring (0, 10));
    addRow (build, "Architecture", s.build.architecture);
    addRow (build, "Timestamp", s.build.timestamp);
    root.appendChild (build, nullptr);

    auto plugin = section ("Plugin");
    addRow (plugin, "Name", s.plugin.name);
    addRow (plugin, "Version ", s.plugin.version);
    addPluginRows (plugin);
    addRow (plugin, "Channels", s.plugin.channels);
    addRow (plugin, "Type", s.plugin.wrapper);
    addRow (plugin, "Path", s.plugin.path);
    root.appendChild (plugin, nullptr);

    auto host = section ("Host");
    addRow (host, "Name", s.host.description);
    addRow (host, "BPM", tempoText (s.host.tempo));
    addRow (host, "Sample rate", plainNumber (s.host.sampleRate));
    addRow (host, "Path", s.host.path);
    root.appendChild (host, nullptr);

    auto system = section ("System");
    addRow (system, "OS name", s.system.osName);
    addRow (system, "Region", s.system.region);
    // The division drops a part megabyte and the added one counts it as whole: 16,777,000,000
    // bytes give 15999 + 1 = 16000, shown as 15.625 GB.
    const auto megabytes = s.system.memoryBytes / (1024 * 1024) + 1;
    addRow (system, "Memory", juce::String ((double) megabytes / 1024.0, 3) + " GB (total)");
    // A day has 86,400,000 ms, so 129,600,000 ms show as "1.500 days".
    addRow (system, "Up Time", juce::String (s.system.uptimeMs / 86400000.0, 3) + " days");
    addRow (system, "Time", s.system.now.toISO8601 (true));
    root.appendChild (system, nullptr);

    auto cpu = section ("CPU");
    addRow (cpu, "Model", s.cpu.model);
    auto vendor = s.cpu.vendor;
    // An empty vendor is derived from the model name where that starts with "Apple".
    if (vendor.isEmpty())
        vendor = s.cpu.model.startsWith ("Apple") ? "Apple" : "Unknown";
    addRow (cpu, "Vendor", vendor);
    addRow (cpu, "Cores", s.cpu.cores);
    addRow (cpu, "Threads", s.cpu.threads);
    // Zero is the clock's sign for no time-stamp counter; 2995 MHz would show as "2.995 GHz
    // (current)".
    addRow (cpu, "Speed", s.cpu.megahertz == 0 ? juce::String ("Unknown")
                                                : juce::String (s.cpu.megahertz / 1000.0, 3) + " GHz (current)");
    root.appendChild (cpu, nullptr);

    auto ui = section ("UI");
    // Without an editor the section is still appended, holding just its title.
    if (s.ui)
    {
        addRow (ui, "Scale", juce::String (s.ui->zoomPercent) + "%");
        addRow (ui, "Host scale", juce::String ((int) (s.ui->hostScale * 100.0f)) + "%");
        addRow (ui, "OpenGL", s.ui->openGl ? "Enabled" : "Disabled");

        juce::Point<int> origin;
        int n = 0;
        for (const auto& display : s.ui->displays)
        {
            const auto screen = "Screen " + juce::String (++n);
            auto size = juce::String (display.totalArea.getWidth()) + "*" + juce::String (display.totalArea.getHeight());
            // The screen containing the editor's centre is the current one, which settles the case
            // of a window that spans two screens. Its top left corner becomes the origin for the
            // editor area below.
            if (display.totalArea.contains (s.ui->editorCentre))
            {
                size << " (current)";
                origin = display.totalArea.getPosition();
            }
            addRow (ui, screen, size);
            addRow (ui, screen + " user area", areaText (display.userArea));
        }
        // Given relative to the current screen: an editor at 2000, 100 on a screen starting at
        // 1920, 0 shows as 80, 100. When no screen holds the centre, the origin stays 0, 0 and
        // desktop coordinates are shown.
        addRow (ui, "Editor area", areaText (s.ui->editorBounds - origin));
    }
    root.appendChild (ui, nullptr);

    return root;
}
