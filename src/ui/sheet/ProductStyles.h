#pragma once

#include "ui/sheet/BaseStyles.h"
#include "ui/sheet/OscilloscopeLayer.h"
#include "ui/style/StylesBase.h"

// The product's style sheet and the editor domain's "StylesBase": a dark
// surface, greys for inactive parts and the warm accent 0xffffe12e for
// whatever is on, selected or drawn by the user. It restyles some toolkit
// styles and adds the styles of the product's screen. Its generation stays
// 0, so every style is built once per styles cache. Message thread.
class ProductStyles : public BaseStyles, public StylesBase
{
public:
    ProductStyles (juce::Colour accentColourToUse, juce::Colour textColourToUse)
        : BaseStyles (accentColourToUse, textColourToUse)
    {
    }

    juce::Colour highlightColour() const override { return juce::Colour (0xffffe12e); }
    juce::Colour highlightOverColour() const override { return juce::Colour (0xffffe650); }
    juce::Colour backgroundColour() const override { return juce::Colour (0xff000000); }

    AttributeList iconButton() const override;
    AttributeList iconButtonBackground() const override;
    AttributeList accentIcon() const override;
    AttributeList plainIcon() const override;
    AttributeList infoText() const override;
    AttributeList tipView() const override;
    AttributeList tipBackground() const override;

    int generation() const override { return 0; }

    AttributeList waveCurve() const;
    AttributeList waveSelection() const;
    AttributeList waveControl() const;
    AttributeList wavePredefinedSelection() const;
    AttributeList wavePhaseSlider() const;
    AttributeList oscilloscopeView() const;
    // A layer's list comes from a table built on the first call. Any value
    // other than the three layers gives an empty list.
    AttributeList oscilloscopeLayer (Defs::OscilloscopeLayer layer) const;
    AttributeList mixRing() const;
    AttributeList mixKnob() const;
    AttributeList mixKnobPointer() const;
    AttributeList mixCaption() const;
    AttributeList mixValue() const;
    AttributeList bandButtonBackground() const;
    AttributeList bandButtonLabel() const;
    AttributeList sliderBack() const;
    AttributeList sliderFront() const;
    AttributeList sliderHandle() const;
    AttributeList smallCaption() const;
    AttributeList toggleIcon() const;
    AttributeList modeButtonBackground() const;
    AttributeList modeButtonLabel() const;
    AttributeList waveButtonBackground() const;
    AttributeList waveButtonIcon() const;
    AttributeList waveButtonThumbnail() const;
    AttributeList triggerHintBox() const;
    AttributeList triggerHintLabel() const;
    AttributeList triggerHintIcon() const;
};
