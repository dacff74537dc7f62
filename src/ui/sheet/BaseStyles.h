#pragma once

#include "ui/colour/StylesHelper.h"
#include "ui/style/AttributeList.h"

// The style sheet of the toolkit's own controls: icon buttons, popup menus,
// tips, dialogs and the selector rows of settings dialogs. Every style is
// built from the five colour functions, read at call time, so a product sheet
// that overrides a colour or a style function changes the toolkit's look.
// Elements reach a style through a StyleWrapper made from a pointer to it.
// Message thread.
class BaseStyles : public StylesHelper
{
public:
    BaseStyles (juce::Colour accentColourToUse, juce::Colour textColourToUse)
        : accent (accentColourToUse), text (textColourToUse)
    {
    }

    virtual ~BaseStyles() = default;

    virtual juce::Colour accentColour() const { return accent; }
    virtual juce::Colour textColour() const { return text; }
    virtual juce::Colour highlightColour() const;
    virtual juce::Colour highlightOverColour() const { return accent; }
    virtual juce::Colour backgroundColour() const { return juce::Colour (0xff333335); }

    virtual AttributeList iconButton() const;
    virtual AttributeList iconButtonBackground() const;
    virtual AttributeList menuItemIcon() const;
    virtual AttributeList accentIcon() const;
    virtual AttributeList plainIcon() const;
    virtual AttributeList popupMenu() const;
    virtual AttributeList infoText() const;
    virtual AttributeListSet infoTextEmphasis() const;
    virtual AttributeList fadeGradient() const;
    virtual AttributeList tipView() const;
    virtual AttributeList tipBackground() const;
    virtual AttributeList dialogText() const;
    virtual AttributeListSet dialogTextEmphasis() const;
    virtual AttributeListSet dialogTextLink() const;
    virtual AttributeList dialogNote() const;
    virtual AttributeListSet dialogNoteEmphasis() const;
    virtual AttributeListSet dialogNoteLink() const;
    virtual AttributeList dialogButtonLabel() const;
    virtual AttributeList dialogButtonBackground() const;
    virtual AttributeList dialogTitle() const;
    virtual AttributeList dialogShade() const;
    virtual AttributeList dialogPanel() const;
    virtual AttributeList selectorPanel() const;
    virtual AttributeList selectorCaption() const;
    virtual AttributeList selectorArrow() const;
    virtual AttributeList selectorValue() const;
    virtual AttributeList selectorBackground() const;

private:
    juce::Colour accent;
    juce::Colour text;
};
