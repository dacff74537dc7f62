#include "editor/AudioEditorBase.h"

#include "editor/update/UpdateCheck.h"
#include "framework/factory/ProductFactoryBase.h"
#include "plugin_state/document/PluginState.h"

namespace
{
// The change flags that say the editor itself opened or closed.
constexpr uint8_t editorOpenChangeFlags = 2;
}

AudioEditorBase::AudioEditorBase (juce::AudioProcessor& processor, ProductFactoryBase& factory)
    : juce::AudioProcessorEditor (processor),
      ServiceProviderCarrier (factory),
      productFactory (factory)
{
}

AudioEditorBase::~AudioEditorBase()
{
    setUp = false;
    juce::PopupMenu::dismissAllActiveMenus();
    while (getNumChildComponents() > 0)
        delete removeChildComponent (getNumChildComponents() - 1);
    markEditorOpen (false);
    serviceProvider->getData().clearDomain (ServiceDomain::editor);
}

void AudioEditorBase::markEditorOpen (bool open)
{
    auto* document = dynamic_cast<PluginState*> (serviceProvider->getService<PluginStateBase> (ServiceDomain::editor));
    if (document == nullptr)
        document = dynamic_cast<PluginState*> (serviceProvider->getService<PluginStateBase> (ServiceDomain::message));
    if (document == nullptr)
        return;

    auto context = StateUpdateContext::ofKind (StateUpdateContext::unspecified);
    context.flags = editorOpenChangeFlags;
    document->metaData.editorOpen.getSimpleModifier().set (open, context);
}

void AudioEditorBase::constructor()
{
    productFactory.initEditorDomain();
    markEditorOpen (true);
    buildUserInterface();
    serviceProvider->fillService (ServiceDomain::editor, this);
    setUp = true;

    // Once per instance, not once per editor.
    if (auto* updateCheck = serviceProvider->getService<UpdateCheck> (ServiceDomain::instance))
        updateCheck->startOnce();
}
