#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

// The style sheet as a service of the editor domain ("StylesBase"). The
// generation numbers the sheet's contents: the styles cache empties its
// subcaches when it changes. Message thread.
class StylesBase : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::stylesBase(); }

    ~StylesBase() override = default;

    virtual int generation() const = 0;
};
