/*
 * Checks that style functions of a sheet are run on demand, that their results are shared, and
 * that a style which cannot be resolved gives an empty set. A wrapper holds a style function with
 * its arguments; resolving it goes through the service provider to the cache, which calls the
 * function on the current sheet if no stored set fits. The sheet used here counts its calls, and
 * comparing the addresses of returned sets shows whether they are the same stored object. A change
 * of the sheet's generation makes the cache build again.
 */
#include "ui/sheet/ProductStyles.h"
#include "ui/style/ElementAttributes.h"
#include "ui/style/StyleWrapper.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// A sheet that counts how often each of its style functions runs.
class CountingSheet : public BaseStyles, public StylesBase
{
public:
    CountingSheet() : BaseStyles (juce::Colour (0xffffe12e), juce::Colour (0xff878387)) {}

    int generation() const override { return sheetGeneration; }

    // The generation goes into the low bits of the colour, 0xff000000 for 0 and 0xff000001 for 1,
    // so a returned list shows which build it came from.
    AttributeList plain() const
    {
        ++plainRuns;
        return AttributeList::fromEntries ({ { BoxAttributes::BACK, juce::Colour ((juce::uint32) (0xff000000 + sheetGeneration)) } });
    }

    AttributeList layered (Defs::OscilloscopeLayer layer) const
    {
        ++layerRuns[layer];
        return AttributeList::fromEntries ({ { OscilloscopeViewAttributes::VIEW_MODE, (int) layer } });
    }

    AttributeListSet pair() const
    {
        ++pairRuns;
        return { AttributeList::fromEntries ({ { BoxAttributes::BACK, juce::Colour (0xff010101) } }),
                 AttributeList::fromEntries ({ { BoxAttributes::BACK, juce::Colour (0xff020202) } }) };
    }

    AttributeList tipBackground() const override
    {
        ++tipRuns;
        return AttributeList::fromEntries ({ { BackgroundElementAttributes::NORMAL, juce::Colour (0xff123456) } });
    }

    int sheetGeneration = 0;
    // Style functions are const, so the counters they raise have to be mutable.
    mutable int plainRuns = 0, pairRuns = 0, tipRuns = 0;
    mutable std::map<Defs::OscilloscopeLayer, int> layerRuns;
};

struct StylesCacheTest : ::testing::Test
{
    // The cache goes in before the sheet, so it has to find the sheet later through the provider.
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards; the
    // provider then owns the sheet.
    StylesCacheTest()
    {
        provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<StylesCache> (provider));
        auto owned = std::make_unique<CountingSheet>();
        sheet = owned.get();
        provider.fillServiceOwned<StylesBase> (ServiceDomain::editor, std::move (owned));
    }

    const StylesCache& cache() const { return *provider.getService<StylesCache> (ServiceDomain::editor); }

    ServiceProvider provider;
    CountingSheet* sheet = nullptr;
};

// The index must be in range, or at throws, and the list must hold a BACK colour, because the
// result of find is dereferenced unchecked.
const juce::Colour& backOf (const AttributeListSet& set, size_t index = 0)
{
    return *set.at (index).find (BoxAttributes::BACK);
}
} // namespace

TEST_F (StylesCacheTest, aStyleIsBuiltOnceAndSharedByEveryWrapper)
{
    const StyleWrapper first (&CountingSheet::plain);
    const StyleWrapper second (&CountingSheet::plain);

    const auto& a = first.resolve (provider);
    const auto& b = second.resolve (provider);
    // Resolving with the cache directly must reach the same set as going through the provider.
    const auto& c = first.resolve (cache());
    EXPECT_EQ (&a, &b);
    EXPECT_EQ (&a, &c);
    EXPECT_EQ (sheet->plainRuns, 1);
    ASSERT_EQ (a.size(), 1u);
    EXPECT_EQ (backOf (a), juce::Colour (0xff000000));
}

TEST_F (StylesCacheTest, keyArgumentsGiveOneSetPerKey)
{
    const StyleWrapper input (&CountingSheet::layered, Defs::OscilloscopeLayer::input);
    const StyleWrapper inputAgain (&CountingSheet::layered, Defs::OscilloscopeLayer::input);
    const StyleWrapper sidechain (&CountingSheet::layered, Defs::OscilloscopeLayer::sidechain);

    // This reference is read again after the sidechain set has been added, so adding a set must
    // not move the ones already stored.
    const auto& first = input.resolve (provider);
    const auto& third = sidechain.resolve (provider);
    EXPECT_EQ (&inputAgain.resolve (provider), &first);
    EXPECT_NE (&first, &third);
    EXPECT_EQ (*first.at (0).find (OscilloscopeViewAttributes::VIEW_MODE), 0);
    EXPECT_EQ (*third.at (0).find (OscilloscopeViewAttributes::VIEW_MODE), 2);
    EXPECT_EQ (sheet->layerRuns[Defs::OscilloscopeLayer::input], 1);
    EXPECT_EQ (sheet->layerRuns[Defs::OscilloscopeLayer::sidechain], 1);
    // count looks without inserting, whereas the index operator would add an entry for the output
    // layer. That layer was not asked for, so its function must not have run.
    EXPECT_EQ (sheet->layerRuns.count (Defs::OscilloscopeLayer::output), 0u);
}

TEST_F (StylesCacheTest, setsAreStoredWholeAndListsBecomeSetsOfOne)
{
    // The wrapper is a temporary that is gone after this statement, while the set is still read
    // below. The set therefore has to belong to the cache and not to the wrapper.
    const auto& pair = StyleWrapper (&CountingSheet::pair).resolve (provider);
    ASSERT_EQ (pair.size(), 2u);
    EXPECT_EQ (backOf (pair, 0), juce::Colour (0xff010101));
    EXPECT_EQ (backOf (pair, 1), juce::Colour (0xff020202));
    EXPECT_EQ (StyleWrapper (&CountingSheet::plain).resolve (provider).size(), 1u);
}

TEST_F (StylesCacheTest, aBaseClassWrapperOfAVirtualStyleGetsTheSheetsOverride)
{
    // The pointer names the base class function, but calling it on the sheet is a virtual call and
    // so reaches the override.
    const auto& set = StyleWrapper (&BaseStyles::tipBackground).resolve (provider);
    ASSERT_EQ (set.size(), 1u);
    EXPECT_EQ (*set[0].find (BackgroundElementAttributes::NORMAL), juce::Colour (0xff123456));

    // Two subcaches (BaseStyles and CountingSheet as the style class), each built once.
    StyleWrapper (&BaseStyles::tipBackground).resolve (provider);
    StyleWrapper (&CountingSheet::tipBackground).resolve (provider);
    EXPECT_EQ (sheet->tipRuns, 2);
}

TEST_F (StylesCacheTest, aNewGenerationEmptiesTheSubcache)
{
    const StyleWrapper wrapper (&CountingSheet::plain);
    EXPECT_EQ (backOf (wrapper.resolve (provider)), juce::Colour (0xff000000));

    // Nothing notifies the cache of this change; the next resolve has to notice it. The test
    // resolves anew each time instead of keeping a reference from generation 0.
    sheet->sheetGeneration = 1;
    EXPECT_EQ (backOf (wrapper.resolve (provider)), juce::Colour (0xff000001));
    EXPECT_EQ (backOf (wrapper.resolve (provider)), juce::Colour (0xff000001));
    EXPECT_EQ (sheet->plainRuns, 2);

    auto& subcache = cache().subcache<StylesSubcache<CountingSheet, AttributeList>>();
    // One entry means the set of generation 0 was removed and not kept beside the new one.
    EXPECT_EQ (subcache.size(), 1u);
}

TEST_F (StylesCacheTest, unresolvableStylesGiveTheEmptySetWithoutThrowing)
{
    // The sheet is no ProductStyles: the cast fails inside the cache...
    using ProductSubcache = StylesSubcache<ProductStyles, AttributeList>;
    EXPECT_THROW (cache().subcache<ProductSubcache>(), std::bad_cast);

    // ... and the wrapper swallows it.
    const auto& product = StyleWrapper (&ProductStyles::waveCurve).resolve (provider);
    EXPECT_EQ (&product, &StyleWrapper::emptySet());

    // A wrapper of a null style function.
    const StyleWrapper null (static_cast<AttributeList (BaseStyles::*)() const> (nullptr));
    EXPECT_EQ (&null.resolve (provider), &StyleWrapper::emptySet());

    // The default wrapper.
    EXPECT_TRUE (StyleWrapper().resolve (provider).empty());
    EXPECT_EQ (&StyleWrapper().resolve (provider), &StyleWrapper::emptySet());

    // No styles cache in the editor domain.
    ServiceProvider empty;
    EXPECT_TRUE (StyleWrapper (&CountingSheet::plain).resolve (empty).empty());
    // The sheet belongs to the fixture's provider, so resolving against the other one must not run
    // its function.
    EXPECT_EQ (sheet->plainRuns, 0);
}

TEST (StylesCacheWithoutSheet, takesTheSheetWhenItIsFilledLater)
{
    ServiceProvider provider;
    provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<StylesCache> (provider));
    const auto& cache = *provider.getService<StylesCache> (ServiceDomain::editor);
    EXPECT_EQ (cache.getStyles(), nullptr);

    const StyleWrapper wrapper (&ProductStyles::oscilloscopeView);
    // This failure must not be remembered: the same wrapper has to work further down, once the
    // sheet is there.
    EXPECT_TRUE (wrapper.resolve (provider).empty());

    auto sheet = std::make_unique<ProductStyles> (juce::Colour (0xffffe12e), juce::Colour (0xff878387));
    // Taken before the move and as the base type, since that is what getStyles is compared with.
    const StylesBase* expected = sheet.get();
    provider.fillServiceOwned (ServiceDomain::editor, std::move (sheet));
    EXPECT_EQ (cache.getStyles(), expected);
    EXPECT_EQ (*wrapper.resolve (provider).at (0).find (OscilloscopeViewAttributes::VIEW_MODE), 1);
}
