#pragma once

#include "ui/style/AttributeValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <unordered_map>
#include <vector>

// A recolourable picture: a deep copy of a drawable parsed once per editor
// (UiCache), whose colours are replaced through a palette of indices. Which
// file colour takes which index is the picture's colour space, chosen by the
// tag in the file's name ("knob_back.8a.svg"). Owned by the element that
// shows it; message thread.
class Svg : public juce::DrawableComposite
{
public:
    // How far a picture can be recoloured: which palette index a file colour
    // takes, how many indices there are and how a file colour and a palette
    // colour make the colour drawn. Stateless; the five instances are constants.
    class IndexedColourSpace
    {
    public:
        virtual ~IndexedColourSpace() = default;

        virtual int indexOf (juce::Colour fileColour) const = 0;
        virtual int count() const = 0;
        virtual juce::Colour combine (juce::Colour fileColour, juce::Colour paletteColour) const = 0;

        // Nothing is recoloured.
        static const IndexedColourSpace& EMPTY();
        // Every colour takes palette colour 0.
        static const IndexedColourSpace& SINGLE();
        // Palette colour 0, its alpha multiplied by the file colour's.
        static const IndexedColourSpace& SINGLE_JOIN_ALPHA();
        // Index from the lowest colour bits: red 4, green 2, blue 1.
        static const IndexedColourSpace& EIGHT();
        // As EIGHT, the alpha multiplied by the file colour's.
        static const IndexedColourSpace& EIGHT_JOIN_ALPHA();

        // The space a file name's tag asks for: "name.1.svg", ".1a", ".8",
        // ".8a" (any case); EMPTY for anything else.
        static const IndexedColourSpace& fromFileName (const juce::String& name);

        // alpha a x alpha b, each as a fraction, made a byte (rounded, clamped).
        static juce::uint8 joinedAlpha (juce::uint8 a, juce::uint8 b) noexcept;
    };

    // One recolourable colour of the content: a plain fill or stroke colour
    // (stop -1) or one stop of a fill gradient.
    struct ColourSlot
    {
        juce::Colour fileColour;
        int stop = -1;
        juce::DrawableShape* shape = nullptr;
        bool stroke = false;
    };

    Svg (const juce::Drawable& cached, juce::Rectangle<int> bounds, const IndexedColourSpace& space, bool markedOpaque);
    ~Svg() override;

    // Takes the space when it differs; the palette is cleared, the content
    // keeps the colours it has.
    void setColourSpace (const IndexedColourSpace& space);
    const IndexedColourSpace& getColourSpace() const noexcept { return *colourSpace; }

    // Records the colour for the index and rewrites the colours that take it.
    // Does not repaint.
    void setColour (int index, juce::Colour colour);
    void setColours (const Palette& colours);

    // A copy of the current (recoloured) content that still recolours from
    // the file's colours.
    std::unique_ptr<juce::Drawable> createCopy() const override;

    juce::Rectangle<int> bounds;
    bool markedOpaque = false;

    const std::unordered_map<int, juce::Colour>& getPalette() const noexcept { return palette; }
    const std::vector<ColourSlot>& getSlots() const noexcept { return slots; }

private:
    Svg (const Svg& source);

    void collectSlots();
    void rewrite (const ColourSlot& slot, juce::Colour colour);
    const std::vector<size_t>& slotsOf (int index);

    std::unordered_map<int, juce::Colour> palette;
    const IndexedColourSpace* colourSpace;
    std::vector<ColourSlot> slots;
    std::optional<std::vector<std::vector<size_t>>> grouped;

    JUCE_LEAK_DETECTOR (Svg)
};
