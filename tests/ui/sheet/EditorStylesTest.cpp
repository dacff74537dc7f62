/*
 * Opens and closes an editor twice on one processor and checks the style services in the editor
 * domain. While an editor is open, the cache must point to the registered sheet, and styles
 * resolved through the provider must carry the product's values. After closing, the cache must be
 * gone.
 */
#include "audio/processor/AudioProcessor.h"
#include "ui/sheet/ProductStyles.h"
#include "ui/style/ElementAttributes.h"
#include "ui/style/StyleWrapper.h"

#include <gtest/gtest.h>

// Every editor gets its own styles cache bound to the product sheet.
TEST (EditorStyles, theEditorDomainHoldsTheCacheAndTheProductSheet)
{
    AudioProcessor processor;
    const auto& provider = processor.getServiceProvider();

    // The second round shows that a closed editor leaves nothing behind that keeps the next one
    // from getting its services.
    for (int opening = 0; opening < 2; ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        ASSERT_NE (editor, nullptr);

        auto* cache = provider.getService<StylesCache> (ServiceDomain::editor);
        auto* sheet = provider.getService<StylesBase> (ServiceDomain::editor);
        ASSERT_NE (cache, nullptr);
        ASSERT_NE (sheet, nullptr);
        EXPECT_EQ (cache->getStyles(), sheet);
        auto* product = dynamic_cast<ProductStyles*> (sheet);
        ASSERT_NE (product, nullptr);
        EXPECT_EQ (product->accentColour(), juce::Colour (0xffffe12e));
        EXPECT_EQ (product->textColour(), juce::Colour (0xff878387));

        // A toolkit style resolves to the product's override.
        const auto& tip = StyleWrapper (&BaseStyles::tipBackground).resolve (provider);
        ASSERT_EQ (tip.size(), 1u);
        EXPECT_EQ (*tip[0].find (BackgroundElementAttributes::NORMAL), juce::Colour (0xcc101010));

        const auto& layer = StyleWrapper (&ProductStyles::oscilloscopeLayer, Defs::OscilloscopeLayer::sidechain).resolve (provider);
        ASSERT_EQ (layer.size(), 1u);
        EXPECT_EQ (layer[0].find (LayerAttributes::COLOUR)->colour, juce::Colour (0x66ffe12e));

        // The processor is told first, while the editor still exists, as a JUCE plug-in wrapper
        // does.
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        EXPECT_EQ (provider.getService<StylesCache> (ServiceDomain::editor), nullptr);
    }
}
