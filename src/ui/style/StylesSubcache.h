#pragma once

#include "ui/style/AttributeList.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>

// Base of the styles cache's subcaches.
class StylesSubcacheBase
{
public:
    virtual ~StylesSubcacheBase() = default;
};

// The resolved styles of one style-sheet class for one result type and list
// of key argument types: one set per (style function, key arguments), built
// on first request and kept until the sheet's generation changes. References
// it hands out stay valid as long as the subcache lives and its generation
// does not change. Message thread.
template <typename Styles, typename Result, typename... Keys>
class StylesSubcache : public StylesSubcacheBase
{
    static_assert (std::is_same_v<Result, AttributeList> || std::is_same_v<Result, AttributeListSet>,
                   "a style function returns a list or a set of lists");

public:
    using StyleClass = Styles;
    using StyleFunction = Result (Styles::*) (Keys...) const;

    explicit StylesSubcache (const Styles& sheet) : styles (sheet) {}

    const AttributeListSet& get (int sheetGeneration, StyleFunction function, const Keys&... keys)
    {
        if (sheetGeneration != generation)
        {
            entries.clear();
            generation = sheetGeneration;
        }

        Request request { function, std::tuple<Keys...> (keys...) };
        auto found = entries.find (request);
        if (found != entries.end())
            return found->second;

        auto result = (styles.*function) (keys...);
        return entries.emplace (std::move (request), toSet (std::move (result))).first->second;
    }

    // Number of stored sets.
    size_t size() const noexcept { return entries.size(); }

private:
    // A style function and its key arguments; functions compare by address
    // and this-adjustment, arguments by value.
    struct Request
    {
        StyleFunction function;
        std::tuple<Keys...> keys;

        bool operator== (const Request& other) const { return function == other.function && keys == other.keys; }
    };

    struct RequestHash
    {
        size_t operator() (const Request& request) const noexcept
        {
            char bytes[sizeof (StyleFunction)];
            std::memcpy (bytes, &request.function, sizeof (StyleFunction));
            auto hash = std::hash<std::string_view>() (std::string_view (bytes, sizeof (bytes)));
            std::apply ([&hash] (const auto&... key)
                        { ((hash = hash * 31 + std::hash<std::decay_t<decltype (key)>>() (key)), ...); },
                        request.keys);
            return hash;
        }
    };

    static AttributeListSet toSet (AttributeList list) { return AttributeListSet { std::move (list) }; }
    static AttributeListSet toSet (AttributeListSet set) { return set; }

    const Styles& styles;
    std::unordered_map<Request, AttributeListSet, RequestHash> entries;
    int generation = -1;
};
