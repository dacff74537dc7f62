#pragma once

#include "editor/StandardTextManager.h"

// The process-wide text catalogue, built on first use.
class Texts : public StandardTextManager
{
public:
    static Texts& getInstance();

protected:
    juce::String builtInTexts() const override;
};
