/*
 * Builds and combines attribute lists: building keeps the first value given for a key, while
 * merging lets the incoming list win.
 */
#include "ui/style/AttributeList.h"

AttributeList AttributeList::fromEntries (std::initializer_list<AttributeEntry> entries)
{
    AttributeList list;
    for (const auto& entry : entries)
    {
        if (list.values.count (entry.getKey()) != 0)
            continue;

        if (const auto& other = entry.getSameAs())
        {
            const auto* existing = list.find (*other);
            // The key is added even when nothing was found, so contains() is true while the typed
            // find() gives null. An attribute that names itself ends up this way, as its own key
            // is not in the list yet.
            list.values.emplace (entry.getKey(), existing != nullptr ? *existing : AttributeValue());
        }
        else
        {
            list.values.emplace (entry.getKey(), entry.getValue());
        }
    }
    return list;
}

AttributeList AttributeList::merged (const AttributeList& other) const
{
    auto copy = *this;
    copy.mergeInto (other);
    return copy;
}

void AttributeList::mergeInto (const AttributeList& other)
{
    for (const auto& [key, value] : other.values)
        values.insert_or_assign (key, value);
}

const AttributeValue* AttributeList::find (const juce::Identifier& key) const
{
    auto found = values.find (key);
    return found != values.end() ? &found->second : nullptr;
}
