/*
 * Pins down what a new document contains and what its descriptors declare. Documents come from a
 * DocumentRegistry, whose preferences can affect their starting values; a few states are also
 * built on their own to compare or check their defaults. The descriptor tests fix the order of
 * members, the transient flags and the version chain, and the signature test shows which names
 * reach the signature text. Further tests cover which objects can be cloned and how leaves treat
 * values outside their range.
 */
#include "plugin_state/DocumentRegistry.h"

#include "plugin_state/document/AudioTriggerState.h"
#include "plugin_state/document/InputMonitoringStateModel.h"

#include "state/describe/TypeDescriptorHashCreator.h"
#include "state/describe/VersionedTypeDescriptor.h"

#include <gtest/gtest.h>

namespace
{
// A versioned descriptor is replaced by its current one, and other descriptors are used as they
// are. The final cast is to a reference, so a type that is not complex throws std::bad_cast
// instead of giving null.
const ComplexTypeDescriptor& currentDescriptorOf (const TypeDescriptor& type)
{
    const TypeDescriptor* current = &type;

    if (auto* versioned = dynamic_cast<const VersionedTypeDescriptor*> (current))
        current = &versioned->getCurrentDescriptor();

    return dynamic_cast<const ComplexTypeDescriptor&> (*current);
}

// "key" or "key T" for a transient member, in declaration order.
juce::StringArray membersOf (const TypeDescriptor& type)
{
    juce::StringArray members;

    for (auto* member : currentDescriptorOf (type).getVariables())
        members.add (member->getName() + (member->isTransient() ? " T" : ""));

    return members;
}
} // namespace

TEST (PluginState, aNewDocumentHoldsTheDefaults)
{
    DocumentRegistry registry;
    auto document = registry.createDocument();
    auto& d = *document;

    EXPECT_EQ (d.loopLength.getIndex(), 1);
    EXPECT_EQ (d.usedWave.getIndex(), 0);
    EXPECT_EQ (d.speedType.getIndex(), 0);
    EXPECT_TRUE (d.triggerSmoothing.getValue());
    EXPECT_FALSE (d.triggerIndicator.getValue());
    EXPECT_EQ (d.mix.getValue(), 1.0f);
    EXPECT_EQ (d.mix.getText(), "100%");
    EXPECT_FALSE (d.bandOn.getValue());
    EXPECT_EQ (d.bandFrequency.getValue(), 0.5f);
    EXPECT_EQ (d.bandFrequency.getText(), "320Hz");
    EXPECT_FALSE (d.bandSolo.getValue());
    EXPECT_EQ (d.mainVolume.getValue(), 1.0f);
    // Compares addresses: the getter must return the member itself, not another object with an
    // equal value.
    EXPECT_EQ (&d.getMainVolume(), &d.mainVolume);
    EXPECT_EQ (d.quality.getIndex(), 1);

    // Every leaf keeps its construction value as its default.
    for (ValueAdapter* leaf : std::initializer_list<ValueAdapter*> { &d.loopLength, &d.usedWave, &d.speedType, &d.triggerSmoothing,
                                                                      &d.mix, &d.bandOn, &d.bandFrequency, &d.bandSolo, &d.mainVolume })
        EXPECT_EQ (leaf->getDefaultNormalised(), leaf->getNormalised());

    EXPECT_EQ (d.midi.inDevice.getIndex(), 0);
    EXPECT_EQ (d.midi.inChannel.getIndex(), 1);
    // The default is 1 as well, so a reset goes back to 1 and not to 0.
    EXPECT_EQ (d.midi.inChannel.getDefaultIndex(), 1);
    EXPECT_EQ (d.midi.inOctave.getIndex(), 0);
    EXPECT_EQ (d.midi.inNote.getIndex(), 0);
    // A MidiExtState built on its own starts at channel index 0, so the 1 above belongs to the
    // document and not to the type.
    EXPECT_EQ (MidiExtState().inChannel.getIndex(), 0);

    const auto& meta = d.metaData;
    EXPECT_TRUE (meta.version.getValue().isEmpty());
    EXPECT_TRUE (meta.productName.getValue().isEmpty());
    EXPECT_TRUE (meta.productVersion.getValue().isEmpty());
    EXPECT_EQ (meta.requester.getValue(), LoadingRequester::Default);
    EXPECT_FALSE (meta.pluginStateDirty.getValue());
    EXPECT_FALSE (meta.disposer.isActive());
    EXPECT_EQ (meta.programName.getValue(), "Init");
    EXPECT_TRUE (meta.programTag.getValue().isEmpty());
    EXPECT_FALSE (meta.editorOpen.getValue());
    EXPECT_EQ (meta.getLogDepth(), 0);

    const auto& settings = d.waveSettings;
    EXPECT_EQ (settings.editMode.getIndex(), 0);
    EXPECT_FALSE (settings.isSnapped.getValue());
    EXPECT_FALSE (settings.showTripletGrid.getValue());
    EXPECT_FALSE (settings.showNoteGrid.getValue());
    EXPECT_EQ (settings.oscilloscopeViewMode.getIndex(), 3);

    for (int i = 0; i < 16; ++i)
    {
        // Each of the 16 slots exists from the start but is empty: no points, no table and no
        // storage.
        EXPECT_EQ (d.waves.getElement (i)->getNumPoints(), 0);
        EXPECT_FALSE (d.waveDatas.getElement (i)->hasTable());
        EXPECT_FALSE (d.waveDatas.getElement (i)->hasStorage());
    }
}

TEST (PluginState, endPhasesStartAtZeroWithTheirOwnDefaults)
{
    DocumentRegistry registry;
    auto document = registry.createDocument();
    // These are the defaults only. The current values start at 0, so end phases are an exception
    // to the leaves above whose default equals their first value.
    const float expected[16] = { 0.984375f, 0.984375f, 0.984375f, 0.984375f, 0.984375f, 0.984375f, 0.984375f, 0.984375f,
                                 0.895f, 0.79f, 0.984375f, 0.984375f, 1.0f, 1.0f, 1.0f, 0.984375f };

    for (int i = 0; i < 16; ++i)
    {
        auto* phase = document->oneShotEndPhase.getElement (i);
        EXPECT_EQ (phase->getValue(), 0.0f) << i;
        EXPECT_EQ (phase->getDefaultValue(), expected[i]) << i;
    }

    // Applying the default moves element 12 from 0 to 1.0, its entry in the list above. This shows
    // that the stored default can really be reached through the normalised value.
    auto* twelve = document->oneShotEndPhase.getElement (12);
    twelve->setNormalised (twelve->getDefaultNormalised(), {});
    EXPECT_EQ (twelve->getValue(), 1.0f);
}

TEST (PluginState, descriptorsDeclareTheMembersInOrderWithTheirTransientFlags)
{
    EXPECT_EQ (PluginState::getClassTypeDescriptor().getName(), "PluginState");
    // The joined text fixes the order too, so a member that is moved, added or given another
    // transient flag fails here. The document also has a quality member, which is not declared and
    // so does not appear.
    EXPECT_EQ (membersOf (PluginState::getClassTypeDescriptor()).joinIntoString (","),
               "metaData,loopLength,usedWave,speedType,oneShotEndPhase,midi,triggerSmoothing,triggerIndicator T,mix,"
               "bandOn,bandFrequency,bandSolo,waves,waveDatas T,waveSettings T,mainVolume T");
    EXPECT_EQ (membersOf (PluginStateMetaData::getClassTypeDescriptor()).joinIntoString (","),
               "version,productName,productVersion,requester T,pluginStateDirty T,disposer T,programName T,programTag T,"
               "editorOpen T");

    // The descriptor's name is not the name of the C++ class here, and the same goes for
    // WavePoint, which is called "Point" below.
    EXPECT_EQ (MidiExtState::getClassTypeDescriptor().getName(), "MidiState");
    EXPECT_EQ (membersOf (MidiExtState::getClassTypeDescriptor()).joinIntoString (","), "inDevice,inChannel,inOctave,inNote");
    EXPECT_EQ (membersOf (MidiState::getClassTypeDescriptor()).joinIntoString (","), "inDevice,inChannel");
    EXPECT_EQ (membersOf (WaveSettingsState::getClassTypeDescriptor()).joinIntoString (","),
               "editMode,isSnapped,showTripletGrid,showNoteGrid,oscilloscopeViewMode");
    EXPECT_EQ (membersOf (WavePoint::getClassTypeDescriptor()).joinIntoString (","), "x,y,factor");
    EXPECT_EQ (WavePoint::getClassTypeDescriptor().getName(), "Point");
    EXPECT_EQ (membersOf (IndexedWaveStateModel::getClassTypeDescriptor()).joinIntoString (","), "points");
    EXPECT_EQ (IndexedWaveStateModel::getClassTypeDescriptor().getName(), "IndexedWaveStateModel");
    EXPECT_EQ (WaveStateModel::getClassTypeDescriptor().getName(), "WaveStateModel");

    // The cast to a reference throws if the descriptor is not versioned, so no null check is
    // needed.
    const auto& versioned = dynamic_cast<const VersionedTypeDescriptor&> (PluginState::getClassTypeDescriptor());
    EXPECT_EQ (versioned.getCurrentVersion(), "4");
    EXPECT_EQ (versioned.getOldestVersion(), "1");
    // Each version links to its successor, which lets an upgrade walk from an old version to the
    // current one a step at a time.
    EXPECT_EQ (versioned.findVersion ("1")->getNextVersion()->getVersion(), "2");
    EXPECT_EQ (versioned.findVersion ("3")->getNextVersion()->getVersion(), "4");
}

TEST (PluginState, theSignatureLeavesOutTransientAndUndeclaredMembers)
{
    const auto text = TypeDescriptorHashCreator::createSignatureText (PluginState::getClassTypeDescriptor());

    // inNote, productVersion and factor belong to nested types, so the signature text goes down
    // into the members' own descriptors.
    for (auto* kept : { "loopLength", "oneShotEndPhase", "bandSolo", "waves", "inNote", "productVersion", "factor" })
        EXPECT_TRUE (text.contains (kept)) << kept;

    // All of these but quality are declared and transient. quality is not declared at all.
    for (auto* left : { "triggerIndicator", "waveDatas", "waveSettings", "mainVolume", "requester", "pluginStateDirty",
                        "disposer", "programName", "programTag", "editorOpen", "quality" })
        EXPECT_FALSE (text.contains (left)) << left;
}

TEST (PluginState, snappingStartsOnOnlyForThePreferenceTextYes)
{
    struct Case
    {
        const char* preference; // null: not set
        bool snapped;
    };

    // The comparison is exact: another letter case or a trailing space counts as not set.
    const Case cases[] = { { "Yes", true }, { "yes", false }, { "YES", false }, { "Yes ", false }, { "No", false }, { "1", false },
                           { nullptr, false } };

    for (const auto& c : cases)
    {
        // A new registry for each case keeps one case's preference from reaching the next, which
        // the unset case depends on.
        DocumentRegistry registry;

        // The preference has to be in place before createDocument, because it decides a starting
        // value.
        if (c.preference != nullptr)
            registry.setPreference (PreferenceKeys::snapToGridByDefault(), c.preference);

        auto document = registry.createDocument();
        EXPECT_EQ (document->waveSettings.isSnapped.getValue(), c.snapped) << (c.preference != nullptr ? c.preference : "(none)");
        // The preference changes the value but not the default, so a reset turns snapping off even
        // when it started on.
        EXPECT_FALSE (document->waveSettings.isSnapped.getDefaultValue());
    }
}

TEST (PluginState, documentsAreNotClonedThroughTheirDescriptors)
{
    DocumentRegistry registry;
    auto document = registry.createDocument();

    // The document and its wave settings give null, while its MIDI state and metadata can still be
    // cloned. Code that clones members in general has to allow for null.
    EXPECT_EQ (document->clone(), nullptr);
    EXPECT_EQ (document->waveSettings.clone(), nullptr);
    EXPECT_NE (document->midi.clone(), nullptr);
    EXPECT_NE (document->metaData.clone(), nullptr);
}

TEST (PluginState, valuesALeafCannotHoldAreRefused)
{
    DocumentRegistry registry;
    auto document = registry.createDocument();
    auto& d = *document;

    // 5 is not the default, so the checks below can tell a refused value from one that was clamped
    // or reset to 0.
    d.usedWave.setIndex (5, {});
    d.usedWave.setIndex (99, {});
    EXPECT_EQ (d.usedWave.getIndex(), 5);
    d.usedWave.setIndex (-1, {});
    EXPECT_EQ (d.usedWave.getIndex(), 5);

    // Every path into a leaf: the typed set, a payload, a copy.
    d.usedWave.getSimpleModifier().set (static_cast<Defs::WaveId> (16), {});
    // The payload carries a plain integer, so the range check cannot rely on the enum type.
    d.usedWave.getDirectModifier().apply (ModificationPayload ((int32_t) 99), {});
    EXPECT_EQ (d.usedWave.getIndex(), 5);

    // This model stands apart from the document and is given no range here, so the leaf that
    // receives the copy has to do the check.
    SimpleStateModel<Defs::WaveId> unchecked;
    unchecked.getSimpleModifier().set (static_cast<Defs::WaveId> (99), {});
    d.usedWave.getDirectModifier().assignFrom (unchecked, {});
    EXPECT_EQ (d.usedWave.getIndex(), 5);

    // Refused values leave each leaf at its starting index, which is 1 for the loop length and the
    // MIDI channel and 3 for the view mode. A reset to 0 would therefore show.
    d.loopLength.setIndex (4, {});
    d.speedType.setIndex (5, {});
    d.midi.inDevice.setIndex (257, {});
    d.midi.inChannel.setIndex (17, {});
    d.waveSettings.oscilloscopeViewMode.setIndex (4, {});
    EXPECT_EQ (d.loopLength.getIndex(), 1);
    EXPECT_EQ (d.speedType.getIndex(), 0);
    EXPECT_EQ (d.midi.inDevice.getIndex(), 0);
    EXPECT_EQ (d.midi.inChannel.getIndex(), 1);
    EXPECT_EQ (d.waveSettings.oscilloscopeViewMode.getIndex(), 3);

    // The last step is still taken.
    d.midi.inDevice.setIndex (256, {});
    EXPECT_EQ (d.midi.inDevice.getIndex(), 256);
}

TEST (PluginState, theStatesBesideTheDocumentHoldTheirDefaults)
{
    AudioTriggerState trigger;
    EXPECT_FALSE (trigger.active.getValue());
    EXPECT_FALSE (trigger.useSidechain.getValue());
    EXPECT_EQ (trigger.hpCutoff.getValue(), 0.0f);
    EXPECT_EQ (trigger.hpCutoff.getText(), "Off");
    EXPECT_EQ (trigger.lpCutoff.getText(), "Off");
    // The expected number is 2 to the power -3.5 rounded to seven decimals, so the comparison
    // needs a tolerance.
    EXPECT_NEAR (trigger.threshold.getValue(), 0.0883883f, 1.0e-7f);
    EXPECT_EQ (trigger.threshold.getText(), "-21.0dB");
    EXPECT_EQ (trigger.detail.getValue(), 0.5f);
    EXPECT_EQ (trigger.delay.getText(), "0.00ms");
    EXPECT_EQ (trigger.algorithm.getIndex(), 1);
    EXPECT_EQ (trigger.midiOutNote.getIndex(), 0);
    // 129 steps give the indices 0 to 128, one more than the 128 notes of MIDI.
    EXPECT_EQ (trigger.midiOutNote.getNumSteps(), 129);
    EXPECT_EQ (membersOf (AudioTriggerState::getClassTypeDescriptor()).joinIntoString (","),
               "active,useSidechain,hpCutoff,lpCutoff,threshold,detail,delay,algorithm,midiOutNote,setupIsVisible T");

    InputMonitoringStateModel monitoring;
    EXPECT_EQ (monitoring.instanceId.getValue(), 0);
    EXPECT_EQ (InputMonitoringStateModel::getClassTypeDescriptor().getName(), "InputMonitoring");
    EXPECT_EQ (membersOf (InputMonitoringStateModel::getClassTypeDescriptor()).joinIntoString (","), "mode,source,instanceId");
}
