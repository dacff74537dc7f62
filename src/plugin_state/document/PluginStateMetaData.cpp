/*
 * Describes the document's meta data: version, product name and product version are saved, while
 * the other six members are transient and so stay out of the saved document.
 */
#include "plugin_state/document/PluginStateMetaData.h"

#include "state/describe/ClassDescriptorBuilder.h"

const TypeDescriptor& PluginStateMetaData::getClassTypeDescriptor()
{
    // Each transient() marks the add() directly before it, so a new member put between the two
    // would take over the mark.
    static const std::unique_ptr<TypeDescriptor> descriptor
        = ClassDescriptorBuilder<PluginStateMetaData, ComplexStateModelDescriptor<PluginStateMetaData>> ("PluginStateMetaData")
              .add ("version", &PluginStateMetaData::version)
              .add ("productName", &PluginStateMetaData::productName)
              .add ("productVersion", &PluginStateMetaData::productVersion)
              .add ("requester", &PluginStateMetaData::requester).transient()
              .add ("pluginStateDirty", &PluginStateMetaData::pluginStateDirty).transient()
              .add ("disposer", &PluginStateMetaData::disposer).transient()
              .add ("programName", &PluginStateMetaData::programName).transient()
              .add ("programTag", &PluginStateMetaData::programTag).transient()
              .add ("editorOpen", &PluginStateMetaData::editorOpen).transient()
              .build();
    return *descriptor;
}
