#pragma once

#include "framework/services/ServiceProviderCarrier.h"

#include <juce_audio_processors/juce_audio_processors.h>

class ProductFactoryBase;

// Product-independent part of the editor window. It fills the editor domain
// when it is built (through the product factory), marks the document's
// "editorOpen" while it exists, and when it goes closes in a fixed order:
// not set up any more, popup menus dismissed, its own children deleted (the
// last first), "editorOpen" false, the editor domain cleared. Message thread.
class AudioEditorBase : public juce::AudioProcessorEditor, public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::audioEditorBase(); }

    AudioEditorBase (juce::AudioProcessor& processor, ProductFactoryBase& factory);
    ~AudioEditorBase() override;

    // True once the user interface has been built; the processor's timer
    // drives the editor's timers only then.
    bool isSetUp() const { return setUp; }

    // The zoom in percent that is applied, and the last scale factor the host
    // reported.
    int getZoomPercent() const { return zoomPercent; }
    float getHostScale() const { return hostScale; }

    // Called by the processor's 50 ms timer while the editor is set up.
    virtual void startTriggerHintTimers() {}

protected:
    // Second construction phase: fills the editor domain, then builds the UI.
    void constructor();
    virtual void buildUserInterface() = 0;

    ProductFactoryBase& productFactory;

private:
    // Through the document's current modifier, with the member's default change kind.
    void markEditorOpen (bool open);

    bool setUp = false;
    int zoomPercent = 100;
    float hostScale = 1.0f;
};
