/*
 * Checks where a label's text comes from: a fixed string, a formatter given the state's index or
 * value, or the state's own text. Without a state, a fixed label keeps its string and the others
 * give an empty one.
 */
#include "ui/text/LabelText.h"
#include "state/model/FloatState.h"

#include <gtest/gtest.h>


TEST (LabelText, modesGiveTheirTexts)
{
    FloatState adapter (0.3f, 0.7f);
    adapter.setNormalised (0.75f, {});

    const LabelText fixed ("MIX");
    EXPECT_EQ (fixed.mode, LabelText::fixed);
    EXPECT_EQ (fixed.text (nullptr), "MIX");
    EXPECT_EQ (fixed.text (&adapter), "MIX");

    const auto byIndex = LabelText::constructor (std::function<juce::String (int)> ([] (int i) { return "#" + juce::String (i); }));
    EXPECT_EQ (byIndex.mode, LabelText::formatted);
    EXPECT_EQ (byIndex.text (&adapter), "#1"); // a float state's index: 0.75 of two steps
    EXPECT_EQ (byIndex.text (nullptr), "");

    const auto byValue = LabelText::constructor (std::function<juce::String (float)> ([] (float v) { return juce::String (v, 2); }));
    EXPECT_EQ (byValue.text (&adapter), "0.75");

    // An empty function cannot be called, so it selects the state's own text instead of a
    // formatter.
    const auto own = LabelText::constructor (std::function<juce::String (int)>());
    EXPECT_EQ (own.mode, LabelText::valueText);
    EXPECT_EQ (own.text (&adapter), adapter.getText());
    EXPECT_EQ (own.text (&adapter), "0.75");
    EXPECT_EQ (own.text (nullptr), "");
    EXPECT_EQ (LabelText::constructor (std::function<juce::String (float)>()).mode, LabelText::valueText);
}
