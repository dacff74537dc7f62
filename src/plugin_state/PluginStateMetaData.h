#pragma once

#include "state/ActiveZoneDisposer.h"
#include "state/StateModelTreeLoggingRoot.h"
#include "state/BlockLoadStateModel.h"
#include "state/BoolState.h"
#include "state/ComplexStateModel.h"
#include "state/DocumentEnums.h"

// The document's meta data: version and product, saved; who asked for the
// load, the unsaved-changes flag, the disposer, the program name and tag and
// the editor's open flag, all transient. Its own logging root without an undo
// log. Same thread as its tree.
class PluginStateMetaData : public StateModelTreeLoggingRoot<ComplexStateModel, 0>
{
public:
    PluginStateMetaData() = default;

    SimpleStateModel<juce::String> version;
    SimpleStateModel<juce::String> productName;
    SimpleStateModel<juce::String> productVersion;
    SimpleStateModel<LoadingRequester> requester;
    SimpleStateModel<bool> pluginStateDirty;
    ActiveZoneDisposer disposer;
    SimpleStateModel<juce::String> programName { "Init" };
    SimpleStateModel<juce::String> programTag;
    BlockLoadStateModel<BoolState> editorOpen { false };

    static const TypeDescriptor& getClassTypeDescriptor();
    const TypeDescriptor& getTypeDescriptor() const override { return getClassTypeDescriptor(); }
    std::unique_ptr<ComplexStateModel> createInstance() const override { return std::make_unique<PluginStateMetaData>(); }
};
