#include "editor/AudioEditorBase.h"

#include "editor/UpdateCheck.h"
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

    if (auto* updateCheck = serviceProvider->getService<UpdateCheck> (ServiceDomain::instance))
        if (! updateCheck->isStarted())
        {
            updateCheck->markStarted();
            updateCheck->start();
        }
}
