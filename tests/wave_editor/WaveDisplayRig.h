#pragma once

#include "wave_editor/WaveEditorRig.h"

#include "framework/events/AbstractEventDispatcher.h"
#include "plugin_state/render/WaveSpline.h"
#include "plugin_state/wave/FactoryWaves.h"
#include "support/SyntheticMouseEvents.h"
#include "ui/services/UiModifierState.h"
#include "ui/sheet/ProductStyles.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's services a wave display looks up, beyond the toolkit's test
// set: the editor domain's event dispatcher and the modifier states, and the
// product sheet's styles by name.
struct WaveDisplayServices
{
    UiTestServices services;
    ServiceProvider& provider = services.provider;
    AbstractEventDispatcher* dispatcher = nullptr;
    UiModifierState* modifiers = nullptr;
    ProductStyles product { juce::Colour (0xffffe12e), juce::Colour (0xff878387) };

    WaveDisplayServices()
    {
        auto ownedDispatcher = std::make_unique<AbstractEventDispatcher>();
        dispatcher = ownedDispatcher.get();
        provider.fillServiceOwned (ServiceDomain::editor, std::move (ownedDispatcher));
        auto ownedModifiers = std::make_unique<UiModifierState> (provider);
        modifiers = ownedModifiers.get();
        provider.fillServiceOwned (ServiceDomain::editor, std::move (ownedModifiers));
    }

    StyleWrapper style (AttributeList list) { return services.style ({ std::move (list) }); }
};

// The factory form of a wave, by id.
inline std::vector<WavePoint> factoryWave (int id)
{
    return FactoryWaves::getBuiltIn()[(size_t) id].points;
}

// Paints the component with its children into an image of its size.
inline juce::Image snapshotOf (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, std::max (1, component.getWidth()), std::max (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, false);
    return image;
}

// Writes the image as a PNG into the test program's folder (the build tree)
// under wave-pictures/, to be looked at.
inline void keepPicture (const juce::Image& image, const juce::String& name)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getChildFile ("wave-pictures");
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream stream (file);
    if (stream.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, stream);
}

// Whether the pixel is (mostly) the colour: every channel within the
// tolerance, for anti-aliased edges.
inline bool near (juce::Colour actual, juce::Colour expected, int tolerance = 8)
{
    return std::abs (actual.getRed() - expected.getRed()) <= tolerance && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
        && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance && std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance;
}
