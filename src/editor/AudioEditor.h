#pragma once

#include "editor/AudioEditorBase.h"

// The product's editor window: 604 x 308 at 100 %, zoomable from 75 % to
// 200 %. Its constructor runs the base's two construction phases; the
// content is built once, by createUi(), when the base's asynchronous
// start-up runs. Message thread.
class AudioEditor : public AudioEditorBase
{
public:
    static constexpr int defaultWidth = 604;
    static constexpr int defaultHeight = 308;

    AudioEditor (juce::AudioProcessor& processor, ProductFactoryBase& factory);

    juce::Point<int> getDefaultSize() const override { return { defaultWidth, defaultHeight }; }

    // The content, once the start-up has built it.
    juce::Component* getContent() const { return content; }

private:
    // Builds the content, registers the state listeners, then completes the
    // start-up. Runs once per editor.
    void createUi();

    // The one place where the content is made: the main screen, laid out at
    // the default size at (0, 0); the editor's zoom scales it as a whole.
    juce::Component* createContent();

    juce::Component* content = nullptr;   // owned as the editor's child
};
