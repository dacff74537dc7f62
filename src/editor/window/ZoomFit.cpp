/*
 * Offers the zoom levels, picks one that suits the display, and turns a stored preference back
 * into a level. No state is kept beyond one constant table; callers pass in the level list.
 */
#include "editor/window/ZoomFit.h"

#include <algorithm>

const std::vector<int>& ZoomFit::levels()
{
    static const std::vector<int> all { 75, 100, 125, 150, 175, 200 };
    return all;
}

int ZoomFit::largestFitting (std::optional<juce::Rectangle<int>> userArea, juce::Point<int> defaultSize,
                             float hostScale, const std::vector<int>& zoomLevels)
{
    jassert (! zoomLevels.empty());
    if (zoomLevels.empty())
        return 100;
    if (! userArea.has_value() || defaultSize.x <= 0 || defaultSize.y <= 0 || ! (hostScale > 0.0f))
        return zoomLevels.back();

    // With area 1610 x 1080, default size 1000 x 500 and host scale 1, the ratios are 1.6 and 2.0,
    // so fit is 160.
    const float widthRatio = (float) (userArea->getWidth() - 10) / ((float) defaultSize.x * hostScale);
    const float heightRatio = (float) (userArea->getHeight() - 80) / ((float) defaultSize.y * hostScale);
    const int fit = (int) (juce::jmin (widthRatio, heightRatio) * 100.0f);

    // For fit 160, 175 is the first level reached and 150 is returned.
    for (size_t i = 0; i < zoomLevels.size(); ++i)
        if (zoomLevels[i] >= fit)
            return zoomLevels[i > 0 ? i - 1 : 0];
    return zoomLevels.back();
}

int ZoomFit::fromStoredText (const juce::String& text, const std::vector<int>& zoomLevels)
{
    const int stored = text.trimStart().getIntValue();   // leading digits; 0 when there are none
    return std::find (zoomLevels.begin(), zoomLevels.end(), stored) != zoomLevels.end() ? stored : 100;
}
