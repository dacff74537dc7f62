#include "editor/AudioEditor.h"

#include "editor/screen/EmptyMainScreen.h"

AudioEditor::AudioEditor (juce::AudioProcessor& processor, ProductFactoryBase& factory)
    : AudioEditorBase (processor, factory)
{
    constructor();
    init ([this] { createUi(); });
}

void AudioEditor::createUi()
{
    jassert (content == nullptr);
    content = createContent();
    addAndMakeVisible (content);
    completeInit();
}

juce::Component* AudioEditor::createContent()
{
    return new EmptyMainScreen (*serviceProvider, { 0, 0, defaultWidth, defaultHeight });
}
