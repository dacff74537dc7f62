#include "editor/AudioEditorBase.h"

#include "editor/update/UpdateCheck.h"
#include "framework/factory/ProductFactoryBase.h"

AudioEditorBase::AudioEditorBase (juce::AudioProcessor& processor, ProductFactoryBase& factory)
    : juce::AudioProcessorEditor (processor),
      ServiceProviderCarrier (factory),
      productFactory (factory)
{
}

AudioEditorBase::~AudioEditorBase()
{
    serviceProvider->getData().clearDomain (ServiceDomain::editor);
}

void AudioEditorBase::constructor()
{
    productFactory.initEditorDomain();
    buildUserInterface();
    serviceProvider->fillService (ServiceDomain::editor, this);
    setUp = true;

    // Once per instance, not once per editor.
    if (auto* updateCheck = serviceProvider->getService<UpdateCheck> (ServiceDomain::instance))
        updateCheck->startOnce();
}
