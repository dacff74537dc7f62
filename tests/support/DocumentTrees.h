#pragma once

#include "plugin_state/document/PluginStateBase.h"
#include "state/describe/DescribedValue.h"
#include "state/codec/ValueTreeEncoder.h"
#include "state/codec/ValueTreeIds.h"
#include "state/codec/ValueTreeTranscoderSettings.h"

#include <juce_data_structures/juce_data_structures.h>

// A document's saved members as a tree, without the meta data (which a save
// and a load fill in): two documents with equivalent trees save the same.
inline juce::ValueTree membersTree (const PluginStateBase& document)
{
    ValueTreeTranscoderSettings settings;
    ValueTreeEncoder encoder (&settings);
    juce::ValueTree tree;
    auto& writable = const_cast<PluginStateBase&> (document);
    encoder.encode (tree, describedValueOf (&writable), document.getTypeDescriptor());
    tree.removeChild (tree.getChildWithProperty (ValueTreeIds::id(), "metaData"), nullptr);
    return tree;
}

inline bool sameMembers (const PluginStateBase& a, const PluginStateBase& b)
{
    return membersTree (a).isEquivalentTo (membersTree (b));
}
