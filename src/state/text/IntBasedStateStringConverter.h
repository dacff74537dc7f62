#pragma once

#include "state/text/SimpleStateStringConverter.h"

#include <memory>

// Plain decimal integers: the converter of every integer-based state (int,
// bool, every enumeration). One shared instance; any thread.
class IntBasedStateStringConverter : public SimpleStateStringConverter<int>
{
public:
    static std::shared_ptr<const IntBasedStateStringConverter> getShared();

    juce::String toString (const int& value) const override;
    // Leading blanks and a sign accepted, reading stops at the first
    // non-digit, 0 when nothing is read ("12abc" is 12).
    int fromString (const juce::String& text) const override;
};
