/*
 * Keeps one picture for each control state as a child component and switches between them by
 * visibility. The constructor makes them all up front, so a state change only swaps which one is
 * visible. A restyle colours and places every picture, not just the visible one, which is why
 * later state changes need neither step. The pictures vector is indexed by state and must stay in
 * that order.
 */
#include "ui/graphics/SvgElement.h"

#include "ui/style/StyleWrapper.h"

SvgElement::SvgElement (const ServiceProvider& provider, const SvgStateSources& sources, const StyleWrapper& style)
    : ControlElement (provider)
{
    for (const auto& source : sources.sources)
    {
        auto svg = source.create (provider);
        svg->setVisible (false);
        // Clicks on a picture go through to this control, which owns the state.
        svg->setInterceptsMouseClicks (false, false);
        addChildComponent (svg.get());
        maxWidth = std::max (maxWidth, svg->bounds.getWidth());
        maxHeight = std::max (maxHeight, svg->bounds.getHeight());
        pictures.push_back (std::move (svg));
    }
    // This indexes the pictures by state, so it can run only once the loop has filled them;
    // restyle has the same need.
    showCurrentState();
    configure (style);
}

SvgElement::~SvgElement()
{
    // The pictures are owned here, not by the component tree.
    for (auto& p : pictures)
        removeChildComponent (p.get());
}

const PaletteStateValues& SvgElement::palettes()
{
    static const PaletteStateValues values (NORMAL, OVER, DOWN, ON, ON_OVER, ON_DOWN, DISABLED);
    return values;
}

const ElementKind& SvgElement::kind() const
{
    static const ElementKind merged = SvgElementAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

void SvgElement::showCurrentState()
{
    auto* next = pictures[(size_t) controlState()].get();
    // Avoids hiding the picture just shown: without this test, next and shown would be the same
    // component and the second setVisible would turn it off.
    if (next == shown)
        return;
    next->setVisible (true);
    if (shown != nullptr)
        shown->setVisible (false);
    shown = next;
    shownIndex = (int) controlState();
}

void SvgElement::stateChanged()
{
    showCurrentState();
    ControlElement::stateChanged();
}

void SvgElement::updateSvgPositions()
{
    const auto* bordersValue = selectedStyle().find (BORDERS);
    auto area = getLocalBounds();
    // The style's float borders are rounded one by one, so pictures are placed on whole pixels.
    if (bordersValue != nullptr)
        area = juce::BorderSize<int> (juce::roundToInt (bordersValue->getTop()), juce::roundToInt (bordersValue->getLeft()),
                                      juce::roundToInt (bordersValue->getBottom()), juce::roundToInt (bordersValue->getRight()))
                   .subtractedFrom (area);

    const auto* justificationValue = selectedStyle().find (JUSTIFICATION);
    // Without a style value the pictures are centred both ways: 36 is JUCE's horizontallyCentred
    // (4) plus verticallyCentred (32).
    const auto flags = (justificationValue != nullptr ? *justificationValue : juce::Justification (36)).getFlags();

    for (auto& p : pictures)
    {
        // With neither flag of an axis set, the picture stays at the left or top edge. Centring a
        // picture 16 wide in an area of 40 adds 12; one 30 wide in 20 adds -5 and overhangs both
        // sides.
        auto x = area.getX(), y = area.getY();
        if ((flags & juce::Justification::horizontallyCentred) != 0)
            x += (area.getWidth() - p->bounds.getWidth()) / 2;
        else if ((flags & juce::Justification::right) != 0)
            x += area.getWidth() - p->bounds.getWidth();
        if ((flags & juce::Justification::verticallyCentred) != 0)
            y += (area.getHeight() - p->bounds.getHeight()) / 2;
        else if ((flags & juce::Justification::bottom) != 0)
            y += area.getHeight() - p->bounds.getHeight();

        // The picture's drawing origin goes to (x, y) less its bounds' offset,
        // so that its bounding box starts there.
        p->setTransform (juce::AffineTransform::translation ((float) (x - p->bounds.getX()), (float) (y - p->bounds.getY())));
    }
}

void SvgElement::resized()
{
    updateSvgPositions();
}

void SvgElement::restyle()
{
    ControlElement::restyle();
    for (int s = 0; s < numControlStates; ++s)
    {
        const auto state = (ControlState) s;
        auto& p = *pictures[(size_t) s];
        // The resolved state may differ from this one when a fallback applies, so the palette is
        // looked up under the resolved state but given to this state's picture.
        if (const auto resolved = resolveAttributeState (state, attributeChecker (palettes())))
            if (const auto* palette = selectedStyle().find (palettes()[*resolved]))
            {
                p.setColours (*palette);
                continue;
            }
        // Reached when no palette was found. Setting the empty one stops colours of an earlier
        // style from staying on the picture.
        p.setColours (emptyPalette());
    }
    showCurrentState();
    updateSvgPositions();
    repaint();
}

std::optional<Size> SvgElement::preferredSize()
{
    // Uses the largest width and height over all states, so the size does not change with the
    // state. Pictures of at most 24 x 16 with borders of 2 ask for 28 x 20.
    const auto* bordersValue = selectedStyle().find (BORDERS);
    const auto b = bordersValue != nullptr ? *bordersValue : juce::BorderSize<float>();
    return Size { maxWidth + (int) (b.getLeft() + b.getRight()), maxHeight + (int) (b.getTop() + b.getBottom()) };
}

// JUCE paints visible children after their parent, so the pictures are hidden first; otherwise the
// shown one would appear a second time without the transform. The index, not visibility, says
// which picture to draw.
void TransformableSvgElement::paint (juce::Graphics& g)
{
    for (auto& p : pictures)
        p->setVisible (false);
    if (shownIndex >= 0)
        pictures[(size_t) shownIndex]->draw (g, 1.0f, transform);
}
