/*
 * Rewrites saved document trees step by step, each function lifting the root by one version. The
 * functions work on tree nodes with literal names and values, not on the state classes, so a
 * changed default in those classes leaves the upgrades as they are. A document of version "1"
 * needs all three, so it gains the "audioTriggering" node in the second step and loses it in the
 * third.
 */
#include "plugin_state/document/PluginStateTranslators.h"

#include "state/codec/ValueTreeAccessor.h"

const juce::StringArray& PluginStateTranslators::getVersions()
{
    static const juce::StringArray versions { "1", "2", "3", "4" };
    return versions;
}

void PluginStateTranslators::translate1to2 (ValueTreeAccessor& accessor)
{
    auto& root = accessor.getTree();
    constexpr float a = 0.984375f;
    // One end phase per wave, sixteen in order: 1 at indices 8, 9, 12, 13 and 14, and 63/64
    // (0.984375) elsewhere. The nullptr means that no undo manager records the change.
    root.appendChild (ValueTreeAccessor::createFloatArray ("oneShotEndPhase",
                                                           { a, a, a, a, a, a, a, a, 1.0f, 1.0f, a, a, 1.0f, 1.0f, 1.0f, a }),
                      nullptr);
    root.appendChild (ValueTreeAccessor::createBoolValue ("bandOn", false), nullptr);
    root.appendChild (ValueTreeAccessor::createFloatValue ("bandFrequency", 0.5f), nullptr);
    root.appendChild (ValueTreeAccessor::createBoolValue ("bandSolo", false), nullptr);
}

void PluginStateTranslators::translate2to3 (ValueTreeAccessor& accessor)
{
    using A = ValueTreeAccessor;
    // The node's type is "AudioTriggerState" and its member name "audioTriggering"; translate3to4
    // removes it by the latter.
    accessor.getTree().appendChild (A::createNode ("AudioTriggerState", "audioTriggering", {
                                        A::createBoolValue ("active", false),
                                        A::createBoolValue ("useSidechain", true),
                                        A::createFloatValue ("inputGain", 0.525f),
                                        A::createFloatValue ("hpCutoff", 0.2f),
                                        A::createFloatValue ("lpCutoff", 1.0f),
                                        A::createFloatValue ("threshold", 0.25f),
                                        A::createFloatValue ("sensitivity", 0.72f),
                                        A::createFloatValue ("minInterval", 0.0f),
                                        A::createFloatValue ("delay", 0.0f),
                                        A::createIntValue ("lookahead", 0),
                                        A::createIntValue ("algorithm", 0),
                                        A::createBoolValue ("midiOut", false),
                                        A::createIntValue ("midiOutNote", 60),
                                    }),
                                    nullptr);
}

void PluginStateTranslators::translate3to4 (ValueTreeAccessor& accessor)
{
    accessor.removeMember ("audioTriggering");
}
