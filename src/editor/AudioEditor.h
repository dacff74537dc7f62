#pragma once

#include "editor/AudioEditorBase.h"

// The product's editor window: 604 x 308 at 100 %. Message thread.
class AudioEditor : public AudioEditorBase
{
public:
    static constexpr int defaultWidth = 604;
    static constexpr int defaultHeight = 308;

    AudioEditor (juce::AudioProcessor& processor, ProductFactoryBase& factory);

    void paint (juce::Graphics& g) override;

protected:
    void buildUserInterface() override;
};
