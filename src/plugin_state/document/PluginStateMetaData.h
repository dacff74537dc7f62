#pragma once

#include "state/zones/ActiveZoneDisposer.h"
#include "state/modify/StateModelTreeLoggingRoot.h"
#include "state/model/BlockLoadStateModel.h"
#include "state/model/BoolState.h"
#include "state/model/ComplexStateModel.h"
#include "state/model/DocumentEnums.h"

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
