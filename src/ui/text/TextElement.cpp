/*
 * Turns marked-up text into a drawn layout and into the rectangles its regions cover. The stage
 * field is the index of the next step to run: 1 parses, 2 finds the kind styles, 3 builds the
 * attributed string, 4 lays it out and 5 computes the region areas. Changes lower it, while
 * getters, measuring and painting run the steps up to the one they need. Each step reads what
 * earlier ones left in the members, so their order must hold.
 */
#include "ui/text/TextElement.h"

#include "ui/style/StyleWrapper.h"
#include "ui/text/RegionClickControlBase.h"

#include <limits>

namespace
{
juce::Justification justificationOf (const AttributeList& style)
{
    const auto* value = style.find (TextElementAttributes::JUSTIFICATION);
    return value != nullptr ? *value : juce::Justification (36);
}

juce::Font fontOf (const AttributeList& style, const FontAttribute& attribute)
{
    // The attribute's value is itself optional, so a missing entry and an empty one both give the
    // default font.
    const auto* value = style.find (attribute);
    return value != nullptr && value->has_value() ? **value : juce::Font();
}

juce::Colour colourOf (const AttributeList& style, const ColourAttribute& attribute)
{
    const auto* value = style.find (attribute);
    // Text whose style lacks the colour is drawn transparent, hence invisible.
    return value != nullptr ? *value : juce::Colours::transparentBlack;
}
} // namespace

TextElement::TextElement (const ServiceProvider& provider, const StyleWrapper& style)
    : ControlElement (provider),
      stages { &TextElement::stageNone, &TextElement::stageParse, &TextElement::stageRegionStyles,
               &TextElement::stageAttributed, &TextElement::stageLayout, &TextElement::stageRegionAreas,
               &TextElement::stageNone }
{
    attributed.setJustification (juce::Justification::topLeft);
    defaultStyle.set (TextElementKindAttributes::KIND_COLOUR, juce::Colours::white);
    defaultStyle.set (TextElementKindAttributes::KIND_FONT, OptionalFont (juce::Font()));
    configure (style);
}

const ElementKind& TextElement::kind() const
{
    static const ElementKind merged = TextElementAttributes::kind().withAttributesOf (Configurable::baseKind());
    return merged;
}

void TextElement::setText (const juce::String& newText)
{
    text = newText;
    stage = 0;
    repaint();
}

void TextElement::setRegionKindStyle (const juce::String& regionKind, const StyleWrapper& style)
{
    kindStyles[regionKind] = style.resolve (getServiceProvider());
    // The region styles point into the map: find them again.
    resetStage (2);
}

void TextElement::restyle()
{
    ControlElement::restyle();
    stage = 0;
    attributed.setJustification (justificationOf (selectedStyle()));
    // These replace the constructor's defaults, so with no COLOUR in the style the text is
    // transparent, not white.
    defaultStyle = AttributeList();
    defaultStyle.set (TextElementKindAttributes::KIND_COLOUR, colourOf (selectedStyle(), COLOUR));
    defaultStyle.set (TextElementKindAttributes::KIND_FONT, OptionalFont (fontOf (selectedStyle(), FONT)));
    repaint();
}

void TextElement::resized()
{
    // Parsing and styles do not depend on the size, so the rebuild starts at the layout.
    resetStage (4);
}

void TextElement::moved()
{
    resetStage (4);
}

void TextElement::runStages (int upTo)
{
    while (stage <= upTo && stage < (int) stages.size())
    {
        // stage is raised before the call, so a resetStage() made inside a step would not be
        // overwritten. upTo is inclusive: after runStages (3) from 0, stage is 4.
        const auto current = stage;
        ++stage;
        (this->*stages[(size_t) current]) ();
    }
}

void TextElement::stageParse()
{
    regions = RegionParser::parse (text, '[', ']', '|', '^');
}

void TextElement::stageRegionStyles()
{
    // resize keeps the flags of the indexes that remain, so a hover outlasts a rebuild; added
    // regions start at 0.
    highlighted.resize (regions.size(), 0);
    // Null marks a region whose kind has no style. Pointers to elements of an unordered_map stay
    // valid when other kinds are added.
    regionStyles.assign (regions.size(), nullptr);
    for (size_t i = 0; i < regions.size(); ++i)
        if (auto it = kindStyles.find (regions[i].kind); it != kindStyles.end())
            regionStyles[i] = &it->second;
}

void TextElement::stageAttributed()
{
    // A new attributed string would lose the justification set by restyle(), so it is carried
    // over.
    const auto justification = attributed.getJustification();
    attributed = juce::AttributedString();
    attributed.setJustification (justification);

    for (size_t i = 0; i < regions.size(); ++i)
    {
        const AttributeList* list = &defaultStyle;
        // The flag is capped by the number of lists: with a single list, a hovered region uses min
        // (1, 0), list 0. A kind list without a font or colour gets the fallbacks of fontOf and
        // colourOf, not the values of defaultStyle.
        if (auto* set = regionStyles[i]; set != nullptr && ! set->empty())
            list = &(*set)[(size_t) std::min (highlighted[i], (int) set->size() - 1)];
        attributed.append (regions[i].text, fontOf (*list, TextElementKindAttributes::KIND_FONT),
                           colourOf (*list, TextElementKindAttributes::KIND_COLOUR));
    }
}

void TextElement::stageLayout()
{
    // textArea() sets layoutWidth before this step runs. The very large height leaves the width as
    // the practical limit.
    layout.createLayout (attributed, layoutWidth, 10000000.0f);
}

void TextElement::stageRegionAreas()
{
    regionAreas.assign (regions.size(), {});

    // Repeats the placement TextLayout::draw derives from the justification, so that the areas
    // fall on the drawn glyphs. An area 200 wide with a layout 120 wide leaves 80: dx is 40 when
    // centred and 80 when right-aligned.
    const auto flags = justificationOf (selectedStyle()).getFlags();
    auto dx = 0.0f, dy = 0.0f;
    const auto spareW = area.getWidth() - layout.getWidth();
    const auto spareH = area.getHeight() - layout.getHeight();
    if ((flags & juce::Justification::horizontallyCentred) != 0)
        dx = spareW * 0.5f;
    else if ((flags & juce::Justification::right) != 0)
        dx = spareW;
    if ((flags & juce::Justification::verticallyCentred) != 0)
        dy = spareH * 0.5f;
    else if ((flags & juce::Justification::bottom) != 0)
        dy = spareH;

    const auto origin = area.getPosition().translated (dx, dy);

    for (int l = 0; l < layout.getNumLines(); ++l)
    {
        const auto& line = layout.getLine (l);
        // getLineBoundsY already includes the line's origin, while glyph positions are relative to
        // it, so only xOf adds lineOrigin.
        const auto lineRange = line.getLineBoundsY();
        const auto top = origin.y + lineRange.getStart(), bottom = origin.y + lineRange.getEnd();
        const auto xOf = [&] (float x) { return origin.x + line.lineOrigin.x + x; };

        for (auto* run : line.runs)
        {
            if (run->glyphs.isEmpty())
                continue;
            const auto chars = run->stringRange;

            // Neighbouring regions of the same look share one run. When the
            // run has one glyph per character (no white space dropped), each
            // region still gets its own glyphs' extent; otherwise only a run
            // wholly inside one region counts.
            if (run->glyphs.size() == chars.getLength())
            {
                for (size_t i = 0; i < regions.size(); ++i)
                {
                    // Clips the region to the run. With a run over characters 3 to 9 and a region
                    // from 5 to 7, ends exclusive, the first and last glyphs are 2 and 3.
                    const auto from = std::max (regions[i].start, chars.getStart());
                    const auto to = std::min (regions[i].end, chars.getEnd());
                    if (from >= to)
                        continue;
                    const auto& first = run->glyphs.getReference (from - chars.getStart());
                    const auto& last = run->glyphs.getReference (to - 1 - chars.getStart());
                    const auto left = xOf (first.anchor.x), right = xOf (last.anchor.x + last.width);
                    if (right > left)
                        regionAreas[i].push_back (juce::Rectangle<float>::leftTopRightBottom (left, top, right, bottom)
                                                      .getSmallestIntegerContainer());
                }
                continue;
            }

            for (size_t i = 0; i < regions.size(); ++i)
            {
                // A run that spans two regions fits neither and adds no area. Regions do not
                // overlap, so the search can stop at the first match.
                if (chars.getStart() < regions[i].start || chars.getEnd() > regions[i].end)
                    continue;
                const auto runX = run->getRunBoundsX();
                regionAreas[i].push_back (juce::Rectangle<float>::leftTopRightBottom (xOf (runX.getStart()), top,
                                                                                      xOf (runX.getEnd()), bottom)
                                              .getSmallestIntegerContainer());
                break;
            }
        }
    }
}

juce::Rectangle<float> TextElement::textArea()
{
    const auto* value = selectedStyle().find (BORDERS);
    const auto b = value != nullptr ? *value : juce::BorderSize<float>();
    const auto newArea = b.subtractedFrom (getLocalBounds().toFloat());
    if (newArea != area)
    {
        area = newArea;
        resetStage (4);
    }
    layoutWidth = area.getWidth();
    runStages (5);
    return area;
}

juce::TextLayout TextElement::layoutFor (int width)
{
    // Stopping before stageLayout lets the text be measured at another width without disturbing
    // the layout and areas used for painting.
    runStages (3);
    juce::TextLayout measured;
    // The 2 taken off here is added back by measure(): at width 100 the lines wrap at 98, and a
    // widest line of 75.5 gives 75 + 2 = 77.
    measured.createLayout (attributed, (float) width - 2.0f, 10000000.0f);
    return measured;
}

Size TextElement::measure (int width)
{
    const auto measured = layoutFor (width);
    juce::Rectangle<float> bounds;
    for (int l = 0; l < measured.getNumLines(); ++l)
        bounds = l == 0 ? measured.getLine (l).getLineBounds() : bounds.getUnion (measured.getLine (l).getLineBounds());
    // With no lines the result is 2 by 0.
    return { (int) bounds.getWidth() + 2, (int) bounds.getHeight() };
}

int TextElement::firstLineHeight()
{
    const auto* widthValue = selectedStyle().find (MAX_TEXT_WIDTH);
    const auto measured = layoutFor (widthValue != nullptr ? *widthValue : std::numeric_limits<int>::max());
    return measured.getNumLines() > 0 ? (int) measured.getLine (0).getLineBounds().getHeight() : 0;
}

std::optional<Size> TextElement::preferredSize()
{
    const auto* widthValue = selectedStyle().find (MAX_TEXT_WIDTH);
    const auto size = measure (widthValue != nullptr ? *widthValue : std::numeric_limits<int>::max());
    const auto* value = selectedStyle().find (BORDERS);
    const auto b = value != nullptr ? *value : juce::BorderSize<float>();
    // A measured 77 by 40 with borders of 4 on each side gives 85 by 48.
    return Size { size.width + (int) (b.getLeft() + b.getRight()), size.height + (int) (b.getTop() + b.getBottom()) };
}

void TextElement::paint (juce::Graphics& g)
{
    const auto a = textArea();
    layout.draw (g, a);
}

const std::vector<RegionParser::Region>& TextElement::getRegions()
{
    // Only the parse is needed, so the regions are available before the element has a size.
    runStages (1);
    return regions;
}

const std::vector<std::vector<juce::Rectangle<int>>>& TextElement::getRegionAreas()
{
    // Goes through textArea() and not straight to runStages (5), because area and layoutWidth must
    // be current first.
    textArea();
    return regionAreas;
}

void TextElement::setLinkedElement (ControlElement* control)
{
    ControlElement::setLinkedElement (control);
    // Null when the control does not report regions, and stateChanged() then skips the hover. The
    // pointer does not own the control, which must stay alive while it is linked.
    regionControl = dynamic_cast<RegionClickControlBase*> (control);
}

void TextElement::stateChanged()
{
    if (regionControl != nullptr)
    {
        const auto active = regionControl->activeRegion();
        if (active != hoveredRegion)
        {
            // Runs the pending steps first, so that highlighted has one entry for each region of
            // the current text before the flags change.
            textArea();
            if (hoveredRegion.has_value() && *hoveredRegion >= 0 && *hoveredRegion < (int) highlighted.size())
                highlighted[(size_t) *hoveredRegion] = 0;
            if (active.has_value() && *active >= 0 && *active < (int) highlighted.size())
                highlighted[(size_t) *active] = 1;
            hoveredRegion = active;
            // The hovered look may have another font and so other line breaks, which is why the
            // layout and areas are rebuilt too.
            resetStage (3);
            repaint();
        }
    }
    ControlElement::stateChanged();
}
