#include "editor/AudioEditor.h"

AudioEditor::AudioEditor (juce::AudioProcessor& processor, ProductFactoryBase& factory)
    : AudioEditorBase (processor, factory)
{
    constructor();
}

void AudioEditor::buildUserInterface()
{
    setSize (defaultWidth, defaultHeight);
}

void AudioEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff1c1b1f));
}
