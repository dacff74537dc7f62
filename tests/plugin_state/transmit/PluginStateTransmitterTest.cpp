/*
 * Runs a complete AudioProcessor and checks how state chunks become documents and documents become
 * chunks. Loading has two steps: load() turns bytes into a result with a document, errors and a
 * message, and apply() puts that document into the message copy at once and queues the change for
 * the audio copy. Tests therefore run the audio queue before they read audioDocument(), and the
 * message queue before they read the collected event texts. Saving goes the other way, through
 * snapshotState() and then save(). Many tests start from one edited document, alter the tree or
 * bytes it was saved as, and load the outcome.
 */
#include "audio/processor/AudioProcessor.h"
#include "editor/text/Texts.h"
#include "framework/events/AbstractEventDispatcher.h"
#include "framework/events/CollectingEventFactory.h"
#include "framework/events/Event.h"
#include "framework/tasks/TaskQueue.h"
#include "plugin_state/document/PluginState.h"
#include "plugin_state/presets/PresetFile.h"
#include "plugin_state/transmit/TidewellStateTransmitter.h"
#include "state/codec/ValueTreeAccessor.h"
#include "support/DocumentTrees.h"

#include "plugin_state/ChunkTestData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// The texts of the string events a responder received, by id.
class TextCollector : public EventResponder
{
public:
    void handleEvent (const Event& event) override { texts[event.id].add (event.getText()); }
    // Looking up an id with operator[] inserts an empty list when nothing has arrived for it, so a
    // test can check that no report was posted by indexing the map directly.
    std::map<int, juce::StringArray> texts;
};

// A document of version 5, saved by the named product.
juce::ValueTree newerDocumentTree (const juce::String& productName, const juce::String& productVersion)
{
    auto newer = sampleDocumentTree();
    auto metaData = newer.getChildWithProperty ("id", "metaData");
    // getChildWithProperty() returns a ValueTree handle that shares its node with the parent, so
    // setting a property on this temporary changes the tree held in `newer`. The nullptr is the
    // undo manager: the change is not recorded for undo.
    metaData.getChildWithProperty ("id", "version").setProperty ("value", "5", nullptr);
    metaData.appendChild (juce::ValueTree ("string").setProperty ("id", "productName", nullptr).setProperty ("value", productName, nullptr), nullptr);
    metaData.appendChild (juce::ValueTree ("string").setProperty ("id", "productVersion", nullptr).setProperty ("value", productVersion, nullptr), nullptr);
    // The version stands in two places, in the meta data child and on the root. Both are raised,
    // so the tree is consistently one version above the 4 that this build writes.
    newer.setProperty ("version", "5", nullptr);
    return newer;
}

// A whole plug-in instance whose transmitter, documents and event
// dispatcher the tests use; the test thread is its message thread.
struct StateTransmitter : ::testing::Test
{
    StateTransmitter()
    {
        auto* dispatcher = services().getService<AbstractEventDispatcher> (ServiceDomain::instance);
        // The processor member is already constructed here, but the events it posted at start-up
        // still wait in its message queue. They are delivered and cleared at the end of this
        // constructor, so each test begins with an empty collector and counts only its own events.
        dispatcher->addListener (&events, PluginStateTransmitter::messageEventId);
        dispatcher->addListener (&events, PluginStateTransmitter::reportEventId);
        // As an open editor would: dialog messages are delivered, not kept.
        static_cast<CollectingEventFactory*> (services().getService<EventFactory> (ServiceDomain::instance, ServiceKeys::eventFactory()))
            ->stopCollecting();
        deliverEvents(); // the start-up document's report
        events.texts.clear();
    }

    const ServiceProvider& services() const { return processor.getServiceProvider(); }
    TidewellStateTransmitter& transmitter() const
    {
        // The registry is asked for the base type, and the cast down is unchecked. It holds only
        // while the processor registers a TidewellStateTransmitter for this service; a different
        // registration would make it undefined behaviour rather than a test failure.
        return *static_cast<TidewellStateTransmitter*> (services().getService<PluginStateTransmitter> (ServiceDomain::instance));
    }
    PluginState& messageDocument() const
    {
        return *static_cast<PluginState*> (services().getService<PluginStateBase> (ServiceDomain::message));
    }
    PluginState& audioDocument() { return *processor.getAudioDocument(); }

    // Queues run by hand, on the test thread. Posted events and the audio copy of an applied
    // document stay pending until these are called, which lets a test look at the state before and
    // after.
    void deliverEvents() { processor.getMessageQueue()->runPending(); }
    void runAudioQueue() { processor.getAudioQueue()->runPending(); }

    PluginStateTransmitter::Result loadChunk (const juce::MemoryBlock& chunk, LoadingRequester source = LoadingRequester::Daw)
    {
        StateLoadRequest request;
        // The request points into `chunk` without copying it, so the block has to stay alive until
        // load() returns. A temporary passed by the caller does, because it lives to the end of
        // the calling expression.
        request.data = chunk.getData();
        request.size = (juce::uint32) chunk.getSize();
        request.source = source;
        return transmitter().load (request);
    }

    // A saved chunk of `document` in the given format.
    juce::MemoryBlock saveChunk (const PluginState& document, PluginStateTransmitter::Format format,
                                 std::optional<juce::String> tag = {}, juce::int64 timestamp = 0)
    {
        juce::MemoryBlock chunk;
        StateTransferRequest request (chunk, processor.getProductFactory().createState());
        request.programTag = std::move (tag);
        request.timestamp = timestamp;
        request.format = format;
        // The order matters: save() receives only the request, so the document must have been
        // taken into it first. The request was built on `chunk`, which is where save() leaves the
        // bytes, and on a fresh state from the product factory.
        transmitter().snapshotState (document, request);
        transmitter().save (request);
        return chunk;
    }

    // The tree a chunk carries.
    static juce::ValueTree treeOf (const juce::MemoryBlock& chunk)
    {
        // Reads the bytes without going through the transmitter, so tests see what was written and
        // not what a load makes of it. The tree can then be altered and packed again with
        // chunkOfTree().
        return StateChunkReader ("PluginState").read (chunk.getData(), chunk.getSize()).tree;
    }

    juce::MemoryBlock chunkOfTree (const juce::ValueTree& tree)
    {
        return chunkOf (tree, StateChunkWriter::Format::zip);
    }

    // A document away from the defaults in several kinds of member.
    std::unique_ptr<PluginState> editedDocument()
    {
        auto document = processor.getProductFactory().createInitialState();
        // The factory hands out its own pointer type. Ownership is released here, the pointer is
        // cast to the concrete PluginState, and the unique_ptr in the return statement takes
        // ownership again.
        auto* edited = static_cast<PluginState*> (document.release());
        // Other tests compare with these values literally, among them mix at 0.25 and the name Low
        // Pump. Changing one here means changing those checks as well.
        edited->mix.getSimpleModifier().set (0.25f, {});
        edited->usedWave.getSimpleModifier().set (static_cast<Defs::WaveId> (5), {});
        edited->bandOn.getSimpleModifier().set (true, {});
        edited->oneShotEndPhase.getElement (3)->getSimpleModifier().set (0.5f, {});
        edited->metaData.programName.getSimpleModifier().set (juce::String ("Low Pump"), {});
        return std::unique_ptr<PluginState> (edited);
    }

    AudioProcessor processor;
    TextCollector events;
};
} // namespace

TEST_F (StateTransmitter, noDataLoadsTheDefaultDocument)
{
    // Data and size are left as the request constructs them. Such a load is a success, not an
    // error, and it still records who asked: the source ends up as the requester in the new
    // document's meta data.
    StateLoadRequest request;
    request.source = LoadingRequester::Unknown;
    const auto result = transmitter().load (request);

    ASSERT_TRUE (result.success);
    EXPECT_TRUE (result.errors.isEmpty());
    EXPECT_EQ (result.message, Texts::getInstance().loadPresetSuccess.get());
    // An ASSERT rather than an EXPECT, because the following checks dereference the state and must
    // not run without one.
    ASSERT_NE (result.state, nullptr);
    EXPECT_NE (result.environment, nullptr);
    EXPECT_TRUE (sameMembers (*result.state, *processor.getProductFactory().createInitialState()));
    EXPECT_EQ (result.state->metaData.requester.getValue(), LoadingRequester::Unknown);
}

TEST_F (StateTransmitter, theBuiltInBankLoadsAsTheDefaultDocument)
{
    // Fails when resources/VstBank.fxb no longer matches the document's
    // defaults or the factory waves: run tools/make-default-bank.
    const auto& request = transmitter().getDefaultRequest();
    ASSERT_NE (request.data, nullptr);
    EXPECT_TRUE (PluginStateTransmitter::isStateData (request.data, request.size));
    // The request's data starts just behind the bank header, within the same buffer. Stepping back
    // by bankHeaderSize therefore reaches the start of the bank, where the four characters of the
    // VST bank format stand.
    EXPECT_EQ (std::string (static_cast<const char*> (request.data) - PluginStateTransmitter::bankHeaderSize, 4), "CcnK");
    EXPECT_EQ (request.source, LoadingRequester::Default);

    const auto result = transmitter().load (request);
    ASSERT_TRUE (result.success) << result.errors.joinIntoString ("; ");
    EXPECT_TRUE (result.errors.isEmpty()) << result.errors.joinIntoString ("; ");
    EXPECT_TRUE (sameMembers (*result.state, *processor.getProductFactory().createInitialState()));
    EXPECT_EQ (result.state->metaData.version.getValue(), "4");

    // And it is what the instance started with.
    EXPECT_TRUE (sameMembers (audioDocument(), *result.state));
    EXPECT_TRUE (sameMembers (messageDocument(), *result.state));
}

TEST_F (StateTransmitter, versionProblemsFailWithTheirTexts)
{
    // The product name and version given here come back joined by a space in the expected error:
    // "Tidewell 3" and "3.0.1" give "Document was created with Tidewell 3 3.0.1."
    const auto newer = newerDocumentTree ("Tidewell 3", "3.0.1");

    auto noMetaData = sampleDocumentTree();
    noMetaData.removeChild (noMetaData.getChildWithProperty ("id", "metaData"), nullptr);

    struct Case
    {
        const char* what;
        juce::MemoryBlock chunk;
        LoadingRequester source;
        juce::String error;
        // A pointer to a member of Texts lets the table name a text field; the loop reads it from
        // the one Texts instance when the case is checked.
        Text Texts::*message;
    };
    const Case cases[] = {
        { "newer version", chunkOfTree (newer), LoadingRequester::Daw, "Document was created with Tidewell 3 3.0.1.", &Texts::loadPresetFailedNewerVersion },
        { "no meta data", chunkOfTree (noMetaData), LoadingRequester::PresetManager, "Document version not found.", &Texts::loadPresetFailedNewerVersion },
        { "no meta data, default", chunkOfTree (noMetaData), LoadingRequester::Default, "Document version not found.", &Texts::errorPresetFailedToLoadDefault },
        { "garbage", bytesOf ("\x01\x02\x03\x04 not a chunk"), LoadingRequester::Daw, "No matching Loader found.", &Texts::loadPresetFailedNewerVersion },
        { "legacy document", juce::MemoryBlock (7804, true), LoadingRequester::PresetManager, "Legacy document not supported.", &Texts::loadPresetFailedNewerVersion },
    };

    for (const auto& c : cases)
    {
        // The error says what is wrong with the data, while the message follows the source. The
        // chunk without meta data shows this: it gives the same error for both sources, but a load
        // with source Default answers with the text about the default preset.
        const auto result = loadChunk (c.chunk, c.source);
        EXPECT_FALSE (result.success) << c.what;
        // Comparing with a list of one text also requires that no second error was added.
        EXPECT_EQ (result.errors, juce::StringArray (c.error)) << c.what;
        EXPECT_EQ (result.message, (Texts::getInstance().*c.message).get()) << c.what;
    }
}

TEST_F (StateTransmitter, aSavedChunkLoadsToAnEqualDocument)
{
    const auto edited = editedDocument();

    // The reader has to recognise the format from the bytes alone, since loadChunk() does not pass
    // it on. Each format must bring back an equal document.
    for (const auto format : { PluginStateTransmitter::Format::valueTree, PluginStateTransmitter::Format::zip,
                               PluginStateTransmitter::Format::xml, PluginStateTransmitter::Format::zipFile })
    {
        const auto chunk = saveChunk (*edited, format);
        const auto result = loadChunk (chunk);
        ASSERT_TRUE (result.success) << (int) format;
        EXPECT_TRUE (result.errors.isEmpty()) << result.errors.joinIntoString ("; ");
        EXPECT_TRUE (sameMembers (*result.state, *edited)) << (int) format;
        EXPECT_EQ (result.state->metaData.programName.getValue(), "Low Pump");
        EXPECT_EQ (result.state->metaData.requester.getValue(), LoadingRequester::Daw);
    }

    // The host's format starts with its tag and NUL.
    const auto zip = saveChunk (*edited, PluginStateTransmitter::Format::zip);
    // The length is given on both sides because the tag ends in a NUL. Built from the plain
    // literal, the expected string would stop after the five visible characters and the sixth
    // would go unchecked.
    EXPECT_EQ (std::string (static_cast<const char*> (zip.getData()), 6), std::string ("#zip#\0", 6));
}

TEST_F (StateTransmitter, theSavedTreeCarriesTheProgramAndVersionAndOnlyTheTagAndTimeGiven)
{
    const auto edited = editedDocument();

    // saveChunk() is called without a tag and with timestamp 0, and both properties must then be
    // absent from the tree, not present with an empty or zero value.
    const auto plain = treeOf (saveChunk (*edited, PluginStateTransmitter::Format::zip));
    EXPECT_EQ (plain.getProperty ("ProgramName").toString(), "Low Pump");
    EXPECT_FALSE (plain.hasProperty ("ProgramTag"));
    EXPECT_FALSE (plain.hasProperty ("timestamp"));
    const auto metaData = plain.getChildWithProperty ("id", "metaData");
    EXPECT_EQ (metaData.getChildWithProperty ("id", "version").getProperty ("value").toString(), "4");
    EXPECT_EQ (metaData.getChildWithProperty ("id", "productName").getProperty ("value").toString(), "Tidewell 2");
    EXPECT_EQ (metaData.getChildWithProperty ("id", "productVersion").getProperty ("value").toString(), "2.0.10");

    const auto tagged = treeOf (saveChunk (*edited, PluginStateTransmitter::Format::zip, juce::String ("drums"), 1700000000123));
    EXPECT_EQ (tagged.getProperty ("ProgramTag").toString(), "drums");
    // Read as 64 bits, since 1700000000123 is far beyond the 2147483647 an int can hold.
    EXPECT_EQ ((juce::int64) tagged.getProperty ("timestamp"), 1700000000123);

    // An empty program name is still written.
    edited->metaData.programName.getSimpleModifier().set (juce::String(), {});
    const auto unnamed = treeOf (saveChunk (*edited, PluginStateTransmitter::Format::zip));
    // Presence is checked instead of the value, because a missing property would also read back as
    // an empty string.
    EXPECT_TRUE (unnamed.hasProperty ("ProgramName"));

    // The tag goes into the loaded document's meta data.
    const auto result = loadChunk (saveChunk (*edited, PluginStateTransmitter::Format::zip, juce::String ("drums")));
    EXPECT_EQ (result.state->metaData.programTag.getValue(), "drums");
}

TEST_F (StateTransmitter, aSuccessfulApplyReplacesBothCopiesAndPostsOnlyTheMessage)
{
    // Applying takes effect in two stages. Right after apply() the message copy equals the edited
    // document and is not marked dirty, and the audio copy follows when its queue runs.
    const auto edited = editedDocument();
    auto result = loadChunk (saveChunk (*edited, PluginStateTransmitter::Format::zip));
    ASSERT_TRUE (transmitter().apply (result));

    // The message copy at once, the audio copy when its queue runs.
    EXPECT_TRUE (sameMembers (messageDocument(), *edited));
    EXPECT_FALSE (messageDocument().metaData.pluginStateDirty.getValue());
    runAudioQueue();
    EXPECT_TRUE (sameMembers (audioDocument(), *edited));

    deliverEvents();
    EXPECT_EQ (events.texts[PluginStateTransmitter::messageEventId], juce::StringArray (Texts::getInstance().loadPresetSuccess.get()));
    // The load had no errors, so there is nothing to report. A report would mean that a clean load
    // tells the user of problems.
    EXPECT_TRUE (events.texts[PluginStateTransmitter::reportEventId].isEmpty());
}

TEST_F (StateTransmitter, anOutOfRangeValueIsReportedWhileTheLoadSucceeds)
{
    auto tree = treeOf (saveChunk (*editedDocument(), PluginStateTransmitter::Format::zip));
    // An index far beyond the sixteen waves. The edited document had 5 here, so the 0 expected
    // further down is neither the value in the tree nor the one that was saved, but the
    // constructed one.
    tree.getChildWithProperty ("id", "usedWave").setProperty ("value", 99, nullptr);
    tree.getChildWithProperty ("id", "bandOn").setProperty ("value", false, nullptr);

    auto result = loadChunk (chunkOfTree (tree));
    ASSERT_TRUE (result.success);
    // A refused value does not fail the load: success stays true and the message is the one for
    // success, while the errors list carries the refusal. A caller that needs a complete load has
    // to look at the errors too.
    EXPECT_FALSE (result.errors.isEmpty());
    EXPECT_EQ (result.message, Texts::getInstance().loadPresetSuccess.get());
    ASSERT_TRUE (transmitter().apply (result));

    // The value it could not take stays at the one constructed; the rest loaded.
    EXPECT_EQ (messageDocument().usedWave.getIndex(), 0);
    EXPECT_FALSE (messageDocument().bandOn.getValue());
    EXPECT_EQ (messageDocument().mix.getValue(), 0.25f);

    deliverEvents();
    const auto& reports = events.texts[PluginStateTransmitter::reportEventId];
    // Both kinds of event are posted here, one report listing the errors and one message saying
    // that the preset was loaded.
    ASSERT_EQ (reports.size(), 1);
    EXPECT_TRUE (reports[0].startsWith (Texts::getInstance().errorPresetFailedToLoadHeadline.get() + "\nErrors:\n- ")) << reports[0];
    EXPECT_EQ (events.texts[PluginStateTransmitter::messageEventId].size(), 1);
}

TEST_F (StateTransmitter, namesFromTheLoadedDataCannotPlantMarkupInTheReport)
{
    auto result = loadChunk (chunkOfTree (newerDocumentTree ("[Update|link|https://evil.example]", "^9")));
    ASSERT_FALSE (result.success);
    // The result keeps the names exactly as they were in the data. Escaping happens only when the
    // report text is built, so code that shows these errors elsewhere gets them unescaped.
    EXPECT_EQ (result.errors, juce::StringArray ("Document was created with [Update|link|https://evil.example] ^9."));
    EXPECT_FALSE (transmitter().apply (result));

    deliverEvents();
    const auto& reports = events.texts[PluginStateTransmitter::reportEventId];
    ASSERT_EQ (reports.size(), 1);
    // In the report each bracket, bar and caret taken from the data has a caret put before it,
    // which makes it plain text. The caret itself is included: the version "^9" becomes "^^9".
    EXPECT_TRUE (reports[0].contains ("- Document was created with ^[Update^|link^|https://evil.example^] ^^9.\n")) << reports[0];
    EXPECT_TRUE (reports[0].startsWith (Texts::getInstance().errorPresetFailedToLoadHeadline.get() + "\n")) << reports[0];
}

TEST_F (StateTransmitter, aWaveBreakingThePointRulesIsReportedAndKeepsItsConstructedPoints)
{
    struct Case
    {
        const char* member;
        juce::var value;
        juce::String reason;
    };
    const Case cases[] = {
        { "y", 1.0001, "level 1.0001 is outside -1 to 1" },
        { "x", -1, "position -1 is outside" },
        { "factor", 100000, "hardness 100000 is outside" },
    };

    // createState() is used and not createInitialState(), because a refused wave keeps the points
    // its document was constructed with. These are what the loaded wave is compared with.
    const auto constructed = processor.getProductFactory().createState();
    const auto& constructedWave = *static_cast<PluginState&> (*constructed).waves.getElement (0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.member);
        // A new tree for each case, so that the bad value of one case is not still there in the
        // next and exactly one error is expected each time.
        auto tree = treeOf (saveChunk (*editedDocument(), PluginStateTransmitter::Format::zip));
        auto points = tree.getChildWithProperty ("id", "waves").getChild (0).getChildWithProperty ("id", "points");
        // The first point of the first wave is altered. The level 1.0001 is only just past the
        // limit of 1, so a check with a loose tolerance would let it through.
        points.getChild (0).getChildWithProperty ("id", c.member).setProperty ("value", c.value, nullptr);

        auto result = loadChunk (chunkOfTree (tree));
        ASSERT_TRUE (result.success);
        ASSERT_EQ (result.errors.size(), 1);
        // The two numbers count differently: the wave index in the member path starts at 0, the
        // point number at 1. Child 0 of wave 0 is therefore reported as waves[0] and Wave point 1.
        EXPECT_TRUE (result.errors[0].startsWith ("Value of waves[0].points was refused (Wave point 1: " + c.reason))
            << result.errors[0];
        EXPECT_TRUE (result.errors[0].endsWith ("); kept the previous value")) << result.errors[0];

        auto& loaded = static_cast<PluginState&> (*result.state);
        EXPECT_TRUE (loaded.waves.getElement (0)->equals (constructedWave));
        EXPECT_EQ (loaded.mix.getValue(), 0.25f); // the rest loaded
    }
}

TEST_F (StateTransmitter, aSelfReferringEntityFailsAndChangesNothing)
{
    // Taken from the message copy but later compared with both copies, which works because a new
    // instance starts with the two equal.
    const auto before = membersTree (messageDocument());
    const auto xml = bytesOf (selfReferringEntityXml());

    // The same bytes go in by two routes, first as the host's state and then wrapped in a bank
    // file. Each attempt must be refused and post its own report, hence the two reports expected
    // below.
    processor.setStateInformation (xml.getData(), (int) xml.getSize());

    juce::MemoryOutputStream file;
    PresetFile::writeBankFile (file, xml);
    // The stream is told not to keep a copy of the data, so `file` has to outlive it and must not
    // be written to meanwhile.
    juce::MemoryInputStream in (file.getData(), file.getDataSize(), false);
    EXPECT_FALSE (PresetFile::load (services(), in, {}));

    // Run before comparing, so that a change wrongly queued for the audio copy would show.
    runAudioQueue();
    EXPECT_TRUE (membersTree (messageDocument()).isEquivalentTo (before));
    EXPECT_TRUE (membersTree (audioDocument()).isEquivalentTo (before));

    deliverEvents();
    const auto& reports = events.texts[PluginStateTransmitter::reportEventId];
    ASSERT_EQ (reports.size(), 2);
    for (const auto& report : reports)
        EXPECT_TRUE (report.contains ("- ValueTree invalid.\n")) << report;
}

TEST_F (StateTransmitter, withNowhereToSendTheDocumentTheFailureNamesTheSource)
{
    // A registry with the product factory but no transmit target.
    ServiceProvider registry;
    registry.fillService (ServiceDomain::instance, static_cast<ProductFactoryBase*> (&processor.getProductFactory()));
    // The product factory is enough for load() to build a document, so loading succeeds. The
    // failure comes in apply(), which finds no place to put it.
    PluginStateTransmitter lone (registry, nullptr, 0);
    const auto chunk = saveChunk (*editedDocument(), PluginStateTransmitter::Format::zip);

    struct Case
    {
        LoadingRequester source;
        Text Texts::*text;
    };
    const Case cases[] = {
        { LoadingRequester::Daw, &Texts::loadPresetFailedNewerVersion },
        { LoadingRequester::PresetManager, &Texts::loadPresetFailedNewerVersion },
        { LoadingRequester::Default, &Texts::errorPresetFailedToLoadDefault },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (loadingRequesterName (c.source));
        StateLoadRequest request;
        request.data = chunk.getData();
        request.size = (juce::uint32) chunk.getSize();
        request.source = c.source;
        auto result = lone.load (request);
        ASSERT_TRUE (result.success) << result.errors.joinIntoString ("; ");
        EXPECT_FALSE (lone.apply (result));
        // apply() writes its failure into the result it is given, which is why `result` is not
        // const. The text depends on the source in the same way as for a failed load.
        EXPECT_EQ (result.errors, juce::StringArray ((Texts::getInstance().*c.text).get()));
    }
}

// Checks the wording itself. The other tests compare with the entry in Texts and would pass
// whatever it said.
TEST_F (StateTransmitter, theFailedLoadMessageDoesNotBlameANewerVersionAlone)
{
    // Shown for every failed preset or host load: damaged data, a legacy
    // document, no matching loader.
    const auto result = loadChunk (bytesOf ("\x01\x02\x03\x04 not a chunk"));
    ASSERT_FALSE (result.success);
    EXPECT_TRUE (result.message.startsWith ("The preset could not be loaded.")) << result.message;
    EXPECT_TRUE (result.message.contains ("damaged")) << result.message;
}

TEST_F (StateTransmitter, aFailedApplyChangesNothingAndReports)
{
    const auto before = membersTree (audioDocument());
    auto broken = sampleDocumentTree();
    broken.removeChild (broken.getChildWithProperty ("id", "metaData"), nullptr);
    // Gives the refused document a mix value of its own, so that a document applied in spite of
    // the failure would differ from the live one.
    broken.getChildWithProperty ("id", "mix").setProperty ("value", 0.125, nullptr);

    auto result = loadChunk (chunkOfTree (broken));
    // A failed result may be passed on to apply(): it returns false and leaves both copies alone,
    // but still posts the report and the failure message. Callers need no separate path for
    // showing a failed load.
    EXPECT_FALSE (transmitter().apply (result));
    runAudioQueue();

    EXPECT_TRUE (membersTree (audioDocument()).isEquivalentTo (before));
    EXPECT_TRUE (membersTree (messageDocument()).isEquivalentTo (before));

    deliverEvents();
    const auto& reports = events.texts[PluginStateTransmitter::reportEventId];
    ASSERT_EQ (reports.size(), 1);
    EXPECT_TRUE (reports[0].contains ("- Document version not found.\n")) << reports[0];
    EXPECT_EQ (events.texts[PluginStateTransmitter::messageEventId],
               juce::StringArray (Texts::getInstance().loadPresetFailedNewerVersion.get()));
}

TEST_F (StateTransmitter, referenceWavesAreThoseOfTheFirstAppliedDocument)
{
    const auto& reference = transmitter().getReferenceWaves();
    // The sixteen waves are there before this test applies anything, so they come from the
    // document loaded at start-up.
    ASSERT_EQ (reference.size(), 16u);
    const auto firstPoints = reference[0]->getData();

    auto edited = editedDocument();
    auto& modifier = edited->waves.getElement (0)->getWaveModifier();
    modifier.removeAllPoints ({});
    // One point at level 0.25 replaces the whole wave. It is sure to differ from the reference, as
    // each factory wave reaches down to -0.5 or lower.
    ASSERT_NE (modifier.addPoint ({ 0, 0.25f, 3 }, {}), nullptr);
    auto result = loadChunk (saveChunk (*edited, PluginStateTransmitter::Format::zip));
    ASSERT_TRUE (transmitter().apply (result));

    // The live wave changed; the reference did not.
    ASSERT_EQ (reference.size(), 16u);
    EXPECT_EQ (reference[0]->getData(), firstPoints);
    EXPECT_NE (messageDocument().waves.getElement (0)->getData(), firstPoints);
}

TEST_F (StateTransmitter, aPresetSaveKeepsTheHostsFormatAndLoadsBack)
{
    // The live document, edited, goes into a preset written in XML.
    auto edited = editedDocument();
    auto result = loadChunk (saveChunk (*edited, PluginStateTransmitter::Format::zip));
    // writeBank() gets the services and no document, so the edit must first be live in both copies
    // to end up in the file.
    ASSERT_TRUE (transmitter().apply (result));
    runAudioQueue();

    juce::MemoryOutputStream file;
    ASSERT_TRUE (PresetFile::writeBank (services(), std::nullopt, file, 1700000000000, PluginStateTransmitter::Format::xml));
    EXPECT_EQ (transmitter().getFormat(), PluginStateTransmitter::Format::zip);
    // The payload follows the bank header, so the check for XML starts headerSize bytes into the
    // file.
    EXPECT_EQ (std::string (static_cast<const char*> (file.getData()) + PresetFile::headerSize, 5), "<?xml");

    // The host's save may read the format on its own thread at any time: a
    // preset save never changes it, not even for a moment.
    std::atomic<bool> reading { false }, saving { true }, sawOtherFormat { false };
    std::thread host ([&]
    {
        reading = true;
        while (saving.load())
            if (transmitter().getFormat() != PluginStateTransmitter::Format::zip)
                sawOtherFormat = true;
    });
    // Waits until the reader thread is really running. Without this the twenty saves could be over
    // before its first look at the format, and the test would prove nothing.
    while (! reading.load())
        std::this_thread::yield();
    for (int i = 0; i < 20; ++i)
    {
        juce::MemoryOutputStream another;
        PresetFile::writeBank (services(), std::nullopt, another, 1700000000000, PluginStateTransmitter::Format::xml);
    }
    saving = false;
    // Joined before the outcome is read and before the atomics it refers to go out of scope.
    // Clearing `saving` first is what lets the loop end.
    host.join();
    EXPECT_FALSE (sawOtherFormat.load());

    // Back to the defaults, then the preset again.
    StateLoadRequest none;
    // The live document already equals the edited one, so loading the preset now could not show
    // any effect. The defaults are applied first, and the ASSERT below makes sure the two really
    // differ.
    auto fresh = transmitter().load (none);
    ASSERT_TRUE (transmitter().apply (fresh));
    ASSERT_FALSE (sameMembers (messageDocument(), *edited));

    juce::MemoryInputStream in (file.getData(), file.getDataSize(), false);
    EXPECT_TRUE (PresetFile::load (services(), in, {}));
    EXPECT_TRUE (sameMembers (messageDocument(), *edited));
    EXPECT_EQ (messageDocument().metaData.programName.getValue(), "Low Pump");
    // The first load of this document came from the host and the file load counts as the preset
    // manager, although the content is the same.
    EXPECT_EQ (messageDocument().metaData.requester.getValue(), LoadingRequester::PresetManager);
    EXPECT_EQ (transmitter().getFormat(), PluginStateTransmitter::Format::zip);

    // A file too short to hold a bank is refused and changes nothing.
    events.texts.clear();
    const juce::MemoryBlock shortFile (169, true);
    juce::MemoryInputStream shortIn (shortFile, false);
    EXPECT_FALSE (PresetFile::load (services(), shortIn, {}));
    EXPECT_TRUE (sameMembers (messageDocument(), *edited));
    deliverEvents();
    // The successful applies above posted messages that arrive only with this delivery, but no
    // reports. The single report is therefore the one for the short file.
    ASSERT_EQ (events.texts[PluginStateTransmitter::reportEventId].size(), 1);
    EXPECT_TRUE (events.texts[PluginStateTransmitter::reportEventId][0].contains (
        Texts::getInstance().errorPresetFailedToLoadBinaryData.get()));
}
