/*
 * Follows the system information from a snapshot to a tree of titled sections, and from a tree to
 * aligned plain text. The formatting tests start from a hand-filled snapshot, so their expected
 * rows don't depend on the machine. Channel text and wrapper names are checked against a fake
 * processor built with chosen buses. The last test takes a live snapshot and compares it with what
 * the kernel reports under /proc, so it needs Linux.
 */
#include "editor/sysinfo/BuildInfo.h"
#include "editor/sysinfo/SystemInformationDialog.h"
#include "editor/sysinfo/SystemInformationService.h"
#include "framework/services/ServiceProvider.h"
#include "platform/CpuIdentity.h"
#include "platform/PhysicalMemory.h"
#include "support/PlainProcessor.h"

#include <gtest/gtest.h>

namespace
{
// A processor with the buses a host could give; nothing else.
class FakeProcessor : public PlainProcessor
{
public:
    using PlainProcessor::PlainProcessor;

    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
};

using Buses = FakeProcessor::BusesProperties;
using Set = juce::AudioChannelSet;

// Builds a new snapshot per call, so a case can change its copy freely. The expected rows below
// are worked out from these figures and have to change with them.
SystemSnapshot fakeSnapshot()
{
    SystemSnapshot s;
    s.build = { "0123456789abcdef0123456789abcdef01234567", "Linux Intel x86_64", "Dec 26 2026, 22:14:10" };
    s.plugin = { "Tidewell", "2.0.10", "Stereo In, Stereo Out, Sidechain", "VST3", "/opt/vst3/Tidewell.vst3" };
    s.host = { "Fake Host", 127.25, 44100.0f, "/usr/bin/fakehost" };
    // The month counts from 0, so 11 is December, and the final false means UTC. The memory is
    // 16384 MB; the row adds 1 MB, and 16385 / 1024 gives 16.001. The up time is in milliseconds:
    // 216000000 / 86400000 is 2.5 days.
    s.system = { "Linux", "DE", 17179869184ull, 216000000u, juce::Time (2026, 11, 26, 22, 14, 10, 5, false) };
    s.cpu = { "Fake CPU @ 3.40GHz", "", 8, 16, 3400 };

    SystemSnapshot::Ui ui;
    ui.zoomPercent = 125;
    ui.hostScale = 1.5f;
    ui.openGl = true;
    ui.displays = { { { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1040 } }, { { 1920, 0, 2560, 1440 }, { 1920, 30, 2560, 1410 } } };
    ui.editorCentre = { 2000, 200 };          // on the second display...
    // The Editor area row is relative to the total area of the display under the centre: 1700 -
    // 1920 = -220 and 46 - 0 = 46. Measured from the user area, which starts at y = 30, the second
    // figure would be 16.
    ui.editorBounds = { 1700, 46, 604, 308 }; // ...reaching back onto the first
    s.ui = ui;
    return s;
}

// Keeps the stored order, so comparing two lists checks the order of the rows as well as their
// texts. Values go through toString, which hides whether a number or a string was stored.
std::vector<std::pair<juce::String, juce::String>> rows (const juce::ValueTree& section)
{
    std::vector<std::pair<juce::String, juce::String>> list;
    for (int i = 0; i < section.getNumProperties(); ++i)
    {
        const auto name = section.getPropertyName (i);
        list.emplace_back (name.toString(), section[name].toString());
    }
    return list;
}

using Rows = std::vector<std::pair<juce::String, juce::String>>;
} // namespace

TEST (SystemInformation, treeShowsTheSnapshotInSectionsAndRowsInOrder)
{
    ServiceProvider registry;
    SystemInformationService service (registry);
    const auto tree = service.buildInformation (fakeSnapshot());

    EXPECT_EQ (tree.getType().toString(), "Section");
    EXPECT_EQ (rows (tree), (Rows { { "SectionTitle", "System Information" } }));
    ASSERT_EQ (tree.getNumChildren(), 6);

    // The Time row is computed, not written out, because toISO8601 gives local time with its
    // offset, which depends on the time zone of the machine.
    const Rows expected[] = {
        { { "SectionTitle", "Build" }, { "Hash", "0123456789" }, { "Architecture", "Linux Intel x86_64" },
          { "Timestamp", "Dec 26 2026, 22:14:10" } },
        { { "SectionTitle", "Plugin" }, { "Name", "Tidewell" }, { "Version ", "2.0.10" },
          { "Channels", "Stereo In, Stereo Out, Sidechain" }, { "Type", "VST3" }, { "Path", "/opt/vst3/Tidewell.vst3" } },
        { { "SectionTitle", "Host" }, { "Name", "Fake Host" }, { "BPM", "127.25" }, { "Sample rate", "44100" },
          { "Path", "/usr/bin/fakehost" } },
        { { "SectionTitle", "System" }, { "OS name", "Linux" }, { "Region", "DE" }, { "Memory", "16.001 GB (total)" },
          { "Up Time", "2.500 days" }, { "Time", fakeSnapshot().system.now.toISO8601 (true) } },
        { { "SectionTitle", "CPU" }, { "Model", "Fake CPU @ 3.40GHz" }, { "Vendor", "Unknown" }, { "Cores", "8" },
          { "Threads", "16" }, { "Speed", "3.400 GHz (current)" } },
        { { "SectionTitle", "UI" }, { "Scale", "125%" }, { "Host scale", "150%" }, { "OpenGL", "Enabled" },
          { "Screen 1", "1920*1080" }, { "Screen 1 user area", "0 0 1920 1040" },
          { "Screen 2", "2560*1440 (current)" }, { "Screen 2 user area", "1920 30 2560 1410" },
          { "Editor area", "-220 46 604 308" } },
    };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (tree.getChild (i).getType().toString(), "Section");
        EXPECT_EQ (rows (tree.getChild (i)), expected[i]) << i;
    }
    // Checks the stored type, which rows() can't show because it turns the count into text.
    EXPECT_TRUE (tree.getChild (4)["Cores"].isInt());
}

TEST (SystemInformation, rowsFormatTheirFiguresAsTheDialogShowsThem)
{
    ServiceProvider registry;
    SystemInformationService service (registry);

    // A case changes a fresh snapshot and reads one row back. The section is the child's index in
    // the tree: 2 is Host, 3 System, 4 CPU and 5 UI.
    const struct
    {
        const char* name;
        std::function<void (SystemSnapshot&)> change;
        int section;
        const char* row;
        // 8589934591 bytes is one short of 8 GB: rounded down it is 8191 MB, plus 1 makes 8192,
        // shown as 8.000. A host scale of 1.257 gives 125% because the fraction is cut off, not
        // rounded.
        juce::String text;
    } cases[] = {
        { "whole tempo", [] (SystemSnapshot& s) { s.host.tempo = 120.0; }, 2, "BPM", "120" },
        { "tempo with 8 places", [] (SystemSnapshot& s) { s.host.tempo = 99.123456789; }, 2, "BPM", "99.12345679" },
        { "fractional rate", [] (SystemSnapshot& s) { s.host.sampleRate = 44100.5f; }, 2, "Sample rate", "44100.5" },
        { "memory rounded down plus 1 MB", [] (SystemSnapshot& s) { s.system.memoryBytes = 8589934591ull; }, 3,
          "Memory", "8.000 GB (total)" },
        { "no clock figure", [] (SystemSnapshot& s) { s.cpu.megahertz = 0; }, 4, "Speed", "Unknown" },
        { "vendor of an Apple model", [] (SystemSnapshot& s) { s.cpu.model = "Apple M2"; }, 4, "Vendor", "Apple" },
        { "vendor as given", [] (SystemSnapshot& s) { s.cpu.vendor = "GenuineIntel"; }, 4, "Vendor", "GenuineIntel" },
        { "host scale truncated", [] (SystemSnapshot& s) { s.ui->hostScale = 1.257f; }, 5, "Host scale", "125%" },
        { "OpenGL off", [] (SystemSnapshot& s) { s.ui->openGl = false; }, 5, "OpenGL", "Disabled" },
        { "centre on no display: desktop origin", [] (SystemSnapshot& s) { s.ui->editorCentre = { -50, -50 }; }, 5,
          "Editor area", "1700 46 604 308" },
        { "right edge belongs to the next display", [] (SystemSnapshot& s) { s.ui->editorCentre = { 1920, 0 }; }, 5,
          "Screen 1", "1920*1080" },
    };
    // A centre at x = 1920 lies on the second display, as the first covers 0 to 1919, so Screen 1
    // lacks the "(current)" mark. A centre on no display leaves the editor's position in desktop
    // coordinates.
    for (const auto& c : cases)
    {
        auto snapshot = fakeSnapshot();
        c.change (snapshot);
        EXPECT_EQ (service.buildInformation (snapshot).getChild (c.section)[c.row].toString(), c.text) << c.name;
    }

    auto withoutEditor = fakeSnapshot();
    // Without an editor the UI section stays in the tree with just its title, so the tree still
    // has a child at index 5.
    withoutEditor.ui.reset();
    EXPECT_EQ (rows (service.buildInformation (withoutEditor).getChild (5)), (Rows { { "SectionTitle", "UI" } }));
}

TEST (SystemInformation, plainTextAlignsEachSectionsValuesOnOneTabStop)
{
    juce::ValueTree root ("Section");
    root.setProperty ("SectionTitle", "System Information", nullptr);
    juce::ValueTree build ("Section");
    build.setProperty ("SectionTitle", "Build", nullptr);
    build.setProperty ("Hash", "0123456789", nullptr);
    build.setProperty ("Sample rate", 44100, nullptr);
    build.setProperty ("Architecture", "x", nullptr);  // 12 characters: W = 18, T = 3
    root.appendChild (build, nullptr);
    juce::ValueTree cpu ("Section");
    cpu.setProperty ("SectionTitle", "CPU", nullptr);
    cpu.setProperty ("Threads", 16, nullptr);
    cpu.setProperty ("Model", "Fake", nullptr);
    cpu.setProperty ("Hello12345", "ten", nullptr); // 10 characters: W = 16, T = 2
    root.appendChild (cpu, nullptr);

    // In Build, "Hash:" ends at column 9 and two tabs lead to 16 and 24, while "Sample rate:" ends
    // at 16 and "Architecture:" at 17, from where one tab reaches 24. In CPU the names end at 12,
    // 10 and 15, so one tab reaches 16. The root's title is left out, and a blank line separates
    // the sections but doesn't follow the last.
    EXPECT_EQ (SystemInformationDialog::toPlainText (root),
               "Build\n"
               "    Hash:\t\t0123456789\n"
               "    Sample rate:\t44100\n"
               "    Architecture:\tx\n"
               "\n"
               "CPU\n"
               "    Threads:\t16\n"
               "    Model:\tFake\n"
               "    Hello12345:\tten\n");

    // With tab stops every 8 columns every value of a section starts in one column.
    ServiceProvider registry;
    SystemInformationService service (registry);
    juce::StringArray lines;
    lines.addLines (SystemInformationDialog::toPlainText (service.buildInformation (fakeSnapshot())));
    // -1 means that no row of the current section has been measured. Titles and blank lines reset
    // it, because sections may differ in their value column.
    int column = -1;
    for (const auto& line : lines)
    {
        if (! line.startsWith ("    "))
        {
            column = -1;
            continue;
        }
        int valueColumn = 0;
        // The measured part includes the last tab. A tab moves on even from a multiple of 8:
        // column 9 becomes 16, and 16 becomes 24.
        for (auto c : line.upToLastOccurrenceOf ("\t", true, false))
            valueColumn = c == '\t' ? (valueColumn / 8 + 1) * 8 : valueColumn + 1;
        if (column < 0)
            column = valueColumn;
        EXPECT_EQ (valueColumn, column) << line;
    }
    // The loop above would also pass on empty text; the last section's title shows that there were
    // rows to measure.
    EXPECT_TRUE (lines.contains ("UI"));
}

TEST (SystemInformation, channelsTextFollowsTheBusLayout)
{
    // The last argument of the side-chain input says whether the bus starts active. A bus that is
    // switched off is part of the layout but stays out of the text.
    const struct
    {
        const char* name;
        Buses buses;
        const char* text;
    } cases[] = {
        { "mono in, stereo out", Buses().withInput ("Input", Set::mono()).withOutput ("Output", Set::stereo()),
          "Mono In, Stereo Out" },
        { "stereo with side-chain", Buses().withInput ("Input", Set::stereo()).withOutput ("Output", Set::stereo())
                                         .withInput ("Sidechain", Set::stereo(), true),
          "Stereo In, Stereo Out, Sidechain" },
        { "side-chain switched off", Buses().withInput ("Input", Set::stereo()).withOutput ("Output", Set::mono())
                                          .withInput ("Sidechain", Set::stereo(), false),
          "Stereo In, Mono Out" },
    };
    for (const auto& c : cases)
    {
        FakeProcessor processor (c.buses);
        EXPECT_EQ (SystemInformationService::getChannelsText (processor), c.text) << c.name;
    }

    // The index is the number of JUCE's wrapper type, so the order here must follow that
    // enumeration. The numbers just outside either end give an empty name.
    const char* names[] = { "Undefined", "VST", "VST3", "AU", "AUv3", "AAX", "Standalone", "Unity", "LV2" };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (SystemInformationService::getWrapperTypeName (i), names[i]);
    EXPECT_EQ (SystemInformationService::getWrapperTypeName (9), "");
    EXPECT_EQ (SystemInformationService::getWrapperTypeName (-1), "");

    ServiceProvider registry;
    SystemInformationService service (registry);
    EXPECT_EQ (service.getWrapperTypeName(), "");
    // A processor takes over the wrapper type in its constructor, so this must come before the
    // processor is made. Setting it back afterwards keeps later processors in this run from
    // becoming VST3 as well.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_VST3);
    FakeProcessor processor (Buses().withInput ("Input", Set::stereo()).withOutput ("Output", Set::stereo()));
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    service.setProcessor (&processor);
    EXPECT_EQ (service.getChannelsText(), "Stereo In, Stereo Out");
    EXPECT_EQ (service.getWrapperTypeName(), "VST3");
}

TEST (SystemInformation, liveSnapshotReadsThisMachine)
{
    ServiceProvider registry;
    SystemInformationService service (registry);
    const auto snapshot = service.takeSnapshot();

    const auto revision = BuildInfo::revision();
    EXPECT_TRUE (revision == "unknown" || (revision.length() == 40 && revision.containsOnly ("0123456789abcdef")));
    EXPECT_EQ (snapshot.build.revision, revision);
    EXPECT_EQ (snapshot.plugin.name, "Tidewell");
    // This link leads to the running program, so the test program itself is the host here.
    EXPECT_EQ (snapshot.host.path, juce::File ("/proc/self/exe").getLinkedTarget().getFullPathName());
    EXPECT_FALSE (snapshot.ui.has_value()); // no editor

    // The kernel's own view of the processor and the memory.
    juce::StringPairArray cpuinfo;
    juce::StringArray lines;
    lines.addLines (juce::File ("/proc/cpuinfo").loadFileAsString());
    // The file repeats its keys for further processors; the containsKey check keeps the values of
    // the first one.
    for (const auto& line : lines)
        if (line.containsChar (':') && ! cpuinfo.containsKey (line.upToFirstOccurrenceOf (":", false, false).trim()))
            cpuinfo.set (line.upToFirstOccurrenceOf (":", false, false).trim(), line.fromFirstOccurrenceOf (":", false, false).trim());
    // Some architectures, ARM among them, list no vendor_id. Vendor, model and clock aren't
    // compared there.
    if (cpuinfo.containsKey ("vendor_id"))
    {
        EXPECT_EQ (snapshot.cpu.vendor, cpuinfo["vendor_id"]);
        EXPECT_EQ (snapshot.cpu.model, cpuinfo["model name"]);
        EXPECT_GT (snapshot.cpu.megahertz, 100);
    }
    EXPECT_GT (snapshot.cpu.threads, 0);

    const auto meminfo = juce::File ("/proc/meminfo").loadFileAsString();
    // What follows the key is the whole rest of the file, but the number ends at the first
    // character that isn't a digit, before "kB". The kernel means units of 1024 bytes, hence the
    // division below.
    const auto totalKb = meminfo.fromFirstOccurrenceOf ("MemTotal:", false, false).trim().getLargeIntValue();
    EXPECT_EQ (PhysicalMemory::totalBytes() / 1024, (uint64_t) totalKb);

    const auto tree = service.createInformation();
    ASSERT_EQ (tree.getNumChildren(), 6);
    EXPECT_EQ (tree.getChild (0)["Hash"].toString(), revision.substring (0, 10));
}
