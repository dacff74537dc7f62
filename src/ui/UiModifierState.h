#pragma once

#include "framework/services/ServiceProviderCarrier.h"

// Keyboard-modifier state of the editor, refreshed at the start of every run of the message domain's "ui" queue. Editor domain, message thread.
class UiModifierState : public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::uiModifierState(); }

    explicit UiModifierState (const ServiceProvider& provider) : ServiceProviderCarrier (provider) {}
};
