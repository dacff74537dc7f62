#pragma once

#include "ui/controls/ControlElement.h"
#include "ui/style/ElementAttributes.h"
#include "ui/text/RegionParser.h"

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

class RegionClickControlBase;
class StyleWrapper;

// Wrapped, marked-up text (RegionParser's markup). Each region is styled by
// its kind and may look different while the linked region control says the
// pointer is over it. The layout is built lazily in stages; a change resets
// the stage to the first one it invalidates: text and style 0, kind style
// and hover 3, size 4. Message thread.
class TextElement : public ControlElement, public TextElementAttributes
{
public:
    TextElement (const ServiceProvider& provider, const StyleWrapper& style);

    void setText (const juce::String& text);
    const juce::String& getText() const noexcept { return text; }

    // The look of one region kind: list 0 normal, list 1 (when there is one) hovered.
    void setRegionKindStyle (const juce::String& kind, const StyleWrapper& style);

    // The local bounds less "BORDERS", with the layout brought up to date for it.
    juce::Rectangle<float> textArea();

    // The size of the text laid out no wider than `width`.
    Size measure (int width);
    // The height of the first line as preferredSize lays the text out; 0
    // when there is no line.
    int firstLineHeight();

    const std::vector<RegionParser::Region>& getRegions();
    const std::vector<std::vector<juce::Rectangle<int>>>& getRegionAreas();
    std::optional<int> getHoveredRegion() const noexcept { return hoveredRegion; }

    const ElementKind& kind() const override;
    void restyle() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;
    std::optional<Size> preferredSize() override;
    void setLinkedElement (ControlElement* control) override;
    void stateChanged() override;

private:
    using Stage = void (TextElement::*)();

    juce::TextLayout layoutFor (int width);
    void runStages (int upTo);
    void resetStage (int to) { stage = std::min (stage, to); }
    void stageNone() {}
    void stageParse();
    void stageRegionStyles();
    void stageAttributed();
    void stageLayout();
    void stageRegionAreas();

    std::array<Stage, 7> stages;
    juce::String text;
    std::unordered_map<juce::String, AttributeListSet> kindStyles;
    RegionClickControlBase* regionControl = nullptr;
    int stage = 0;
    std::vector<RegionParser::Region> regions;
    std::vector<int> highlighted;
    juce::AttributedString attributed;
    juce::TextLayout layout;
    std::vector<const AttributeListSet*> regionStyles;
    std::vector<std::vector<juce::Rectangle<int>>> regionAreas;
    AttributeList defaultStyle;
    std::optional<int> hoveredRegion;
    float layoutWidth = 0.0f;
    juce::Rectangle<float> area;
};
