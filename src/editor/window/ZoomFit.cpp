#include "editor/window/ZoomFit.h"

const juce::Array<int>& ZoomFit::levels()
{
    static const juce::Array<int> all { 75, 100, 125, 150, 175, 200 };
    return all;
}

int ZoomFit::largestFitting (std::optional<juce::Rectangle<int>> userArea, juce::Point<int> defaultSize,
                             float hostScale, const juce::Array<int>& zoomLevels)
{
    jassert (! zoomLevels.isEmpty());
    if (! userArea.has_value() || defaultSize.x <= 0 || defaultSize.y <= 0 || ! (hostScale > 0.0f))
        return zoomLevels.getLast();

    const float widthRatio = (float) (userArea->getWidth() - 10) / ((float) defaultSize.x * hostScale);
    const float heightRatio = (float) (userArea->getHeight() - 80) / ((float) defaultSize.y * hostScale);
    const int fit = (int) (juce::jmin (widthRatio, heightRatio) * 100.0f);

    for (int i = 0; i < zoomLevels.size(); ++i)
        if (zoomLevels[i] >= fit)
            return zoomLevels[juce::jmax (0, i - 1)];
    return zoomLevels.getLast();
}

int ZoomFit::fromStoredText (const juce::String& text, const juce::Array<int>& zoomLevels)
{
    const int stored = text.trimStart().getIntValue();   // leading digits; 0 when there are none
    return zoomLevels.contains (stored) ? stored : 100;
}
