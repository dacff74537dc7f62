#pragma once

#include "ui/controls/ControlElement.h"
#include "ui/graphics/SvgSource.h"
#include "ui/style/ElementAttributes.h"

#include <memory>
#include <vector>

class StyleWrapper;

// One recolourable picture per control state, each a child component; the
// current state's is visible. Each picture takes its state's palette (with
// the fallbacks of ControlState) once per restyle. Message thread.
class SvgElement : public ControlElement, public SvgElementAttributes
{
public:
    SvgElement (const ServiceProvider& provider, const SvgStateSources& sources, const StyleWrapper& style);
    ~SvgElement() override;

    const ElementKind& kind() const override;
    void restyle() override;
    void resized() override;
    void stateChanged() override;
    std::optional<Size> preferredSize() override;

    static const PaletteStateValues& palettes();

    Svg& picture (ControlState state) const { return *pictures[(size_t) state]; }
    Svg* shownPicture() const { return shown; }
    int shownState() const { return shownIndex; }

protected:
    void showCurrentState();
    void updateSvgPositions();

    std::vector<std::unique_ptr<Svg>> pictures;
    int shownIndex = -1;
    Svg* shown = nullptr;
    int maxWidth = 0, maxHeight = 0;
};

// An SvgElement that draws its shown picture itself through an affine
// transform that its owner changes (the knob's pointer turns this way).
class TransformableSvgElement : public SvgElement
{
public:
    using SvgElement::SvgElement;

    void paint (juce::Graphics& g) override;

    juce::AffineTransform transform;
};
