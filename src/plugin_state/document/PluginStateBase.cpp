#include "plugin_state/document/PluginStateBase.h"

#include "state/describe/ClassDescriptorBuilder.h"

std::unique_ptr<PluginStateBase::Descriptor> PluginStateBase::buildMembers()
{
    // An unversioned build hands out the descriptor it was given.
    auto built = ClassDescriptorBuilder<PluginStateBase, Descriptor> ("PluginState")
                     .add ("metaData", &PluginStateBase::metaData)
                     .build();
    return std::unique_ptr<Descriptor> (static_cast<Descriptor*> (built.release()));
}
