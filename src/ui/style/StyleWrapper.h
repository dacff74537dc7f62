#pragma once

#include "ui/style/StylesCache.h"

#include <functional>
#include <type_traits>

// A deferred look-up of one style: handed the editor's styles cache, it
// returns the resolved set of that style. Made from a pointer to a style
// function of a sheet class (a virtual one resolves through the sheet, so an
// override is what a base-class wrapper gets) and copies of its key
// arguments; a default wrapper gives an empty set. Message thread.
class StyleWrapper
{
public:
    using Callable = std::function<const AttributeListSet& (const StylesCache&)>;

    StyleWrapper();

    template <typename Styles, typename Result, typename... Keys>
    StyleWrapper (Result (Styles::*function) (Keys...) const, std::common_type_t<Keys>... keys)
    {
        static_assert ((std::is_same_v<Keys, std::decay_t<Keys>> && ...), "key arguments are taken by value");
        if (function == nullptr)
            return; // resolving an empty callable fails, and resolve() says so
        callable = [function, keys...] (const StylesCache& cache) -> const AttributeListSet&
        {
            auto& subcache = cache.subcache<StylesSubcache<Styles, Result, Keys...>>();
            return subcache.get (cache.getStyles()->generation(), function, keys...);
        };
    }

    // The set of the style, from the editor domain's styles cache. When the
    // style cannot be resolved (no cache, a style of a sheet class the
    // editor's sheet is not, an empty wrapper) it asserts and gives the empty
    // set, which leaves an element's look unchanged: no exception leaves here.
    const AttributeListSet& resolve (const ServiceProvider& provider) const;
    const AttributeListSet& resolve (const StylesCache& cache) const;

    // The set a default wrapper gives.
    static const AttributeListSet& emptySet();

private:
    Callable callable;
};
