#pragma once

#include "framework/services/ServiceProvider.h"
#include "ui/style/StylesBase.h"
#include "ui/style/StylesSubcache.h"

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

// Memoised style lookups of one editor ("StylesCache", editor domain): one
// subcache per (style class, result type, key types), each keeping every
// style it was asked for, so that a style is built once however many
// elements use it. The sheet ("StylesBase") is filled right after the cache,
// so the cache takes it through a delayed fill. Message thread.
class StylesCache : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::stylesCache(); }

    explicit StylesCache (const ServiceProvider& provider);

    // The editor's style sheet; null until it is filled.
    const StylesBase* getStyles() const noexcept { return styles; }

    // The subcache of that type, made on first request and bound to the
    // sheet as the subcache's style class. Throws std::bad_cast when the
    // sheet is not of that class (or there is no sheet yet); callers inside
    // the toolkit catch it (StyleWrapper::resolve).
    template <typename Subcache>
    Subcache& subcache() const
    {
        const std::type_index type (typeid (Subcache));
        auto found = subcaches.find (type);
        if (found == subcaches.end())
        {
            if (styles == nullptr)
                throw std::bad_cast();
            auto& sheet = dynamic_cast<const typename Subcache::StyleClass&> (*styles);
            found = subcaches.emplace (type, std::make_shared<Subcache> (sheet)).first;
        }
        return static_cast<Subcache&> (*found->second);
    }

private:
    StylesBase* styles = nullptr;
    mutable std::unordered_map<std::type_index, std::shared_ptr<StylesSubcacheBase>> subcaches;
};
