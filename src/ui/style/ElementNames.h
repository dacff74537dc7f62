#pragma once

#include <juce_core/juce_core.h>

// Names of the sub-elements of composite controls, the name part of an
// element id. Pooled identifiers, built once.
namespace ElementNames
{
inline const juce::Identifier FRONT { "FRONT" };
inline const juce::Identifier FRONT1 { "FRONT1" };
inline const juce::Identifier FRONT2 { "FRONT2" };
inline const juce::Identifier FRONT3 { "FRONT3" };
inline const juce::Identifier CAPTION { "CAPTION" };
inline const juce::Identifier LABEL { "LABEL" };
inline const juce::Identifier VALUE { "VALUE" };
inline const juce::Identifier CAPTION1 { "CAPTION1" };
inline const juce::Identifier LABEL1 { "LABEL1" };
inline const juce::Identifier VALUE1 { "VALUE1" };
inline const juce::Identifier BACK { "BACK" };
inline const juce::Identifier BACK1 { "BACK1" };
inline const juce::Identifier BACK2 { "BACK2" };
inline const juce::Identifier BACK3 { "BACK3" };
inline const juce::Identifier LEFT { "LEFT" };
inline const juce::Identifier CENTER { "CENTER" };
inline const juce::Identifier RIGHT { "RIGHT" };
inline const juce::Identifier HANDLE { "HANDLE" };
inline const juce::Identifier BAR { "BAR" };
inline const juce::Identifier SLOT { "SLOT" };
inline const juce::Identifier SHADOW { "SHADOW" };

// Parts of the main screen and of the tip view layout.
inline const juce::Identifier BACK_ELEMENT { "BACK_ELEMENT" };
inline const juce::Identifier TEXT_ELEMENT { "TEXT_ELEMENT" };
inline const juce::Identifier LEFT_GRADIENT_ELEMENT { "LEFT_GRADIENT_ELEMENT" };
inline const juce::Identifier RIGHT_GRADIENT_ELEMENT { "RIGHT_GRADIENT_ELEMENT" };
} // namespace ElementNames
