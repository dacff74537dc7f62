/*
 * Keeps for each domain a map of entries and a list of pointers to them in fill order. Filling an
 * entry runs the listeners waiting for it, and clearing a domain walks the list backwards. The
 * pointers stay valid while the map grows, because unordered_map does not move its elements, but
 * an entry must leave the list before it is erased.
 */
#include "framework/services/ServiceProvider.h"

#include <algorithm>

ServiceProvider::Data::~Data()
{
    // Editor first, instance last, so services of a higher domain can still reach those of a lower
    // one while they are destroyed.
    for (int d = 3; d >= 0; --d)
        clearDomain ((ServiceDomain) d);
}

void ServiceProvider::Data::clearDomain (ServiceDomain d)
{
    auto& dom = domain (d);

    // A service's destructor may still look up everything filled before it,
    // so entries are released one at a time, last filled first. The list is
    // walked by index: a destructor may fill this domain again.
    for (auto i = dom.fillOrder.size(); i > 0; --i)
    {
        // A key filled twice is listed twice; its second visit finds no owner left and releases
        // nothing.
        auto* entry = dom.fillOrder[i - 1];
        auto owner = std::move (entry->owner);
        entry->owner.reset();
        owner.reset();
        entry->service = nullptr;
    }

    dom.fillOrder.clear();
    dom.fillOrder.shrink_to_fit();
    dom.entries.clear();
}

ServiceProvider::ServiceProvider()
    : data (std::make_shared<Data>())
{
}

ServiceProvider::~ServiceProvider() = default;

void ServiceProvider::fillEntry (ServiceDomain d, const juce::Identifier& key, Service* service,
                                 std::shared_ptr<Service> owner) const
{
    auto& dom = data->domain (d);
    auto& entry = dom.entries[key];

    entry.service = service;
    // The old owner is released only after the new service is in place, so a lookup from the old
    // one's destructor finds its replacement.
    auto previous = std::move (entry.owner);
    entry.owner = std::move (owner);
    previous.reset();

    dom.fillOrder.push_back (&entry);

    // Listeners added while these run are stored for the next fill.
    auto listeners = std::move (entry.waiting);
    entry.waiting.clear();
    for (auto& listener : listeners)
        listener (*service);
}

Service* ServiceProvider::lookup (ServiceDomain d, const juce::Identifier& key) const
{
    const auto& entries = data->domain (d).entries;
    // Uses find, not operator[], so that a lookup never creates an entry. An entry that only has
    // waiting listeners gives null too.
    auto it = entries.find (key);
    return it != entries.end() ? it->second.service : nullptr;
}

void ServiceProvider::addServiceListenerByKey (ServiceDomain d, const juce::Identifier& key,
                                               std::function<void (Service&)> listener) const
{
    auto& entry = data->domain (d).entries[key];

    if (entry.service != nullptr)
        listener (*entry.service);
    else
        entry.waiting.push_back (std::move (listener));
}

void ServiceProvider::removeService (ServiceDomain d, const juce::Identifier& key) const
{
    auto& dom = data->domain (d);
    auto it = dom.entries.find (key);

    if (it == dom.entries.end())
        return;

    // Erases every occurrence, since a key filled more than once is listed more than once.
    auto* entry = &it->second;
    dom.fillOrder.erase (std::remove (dom.fillOrder.begin(), dom.fillOrder.end(), entry), dom.fillOrder.end());

    auto owner = std::move (entry->owner);
    entry->owner.reset();
    entry->service = nullptr;

    if (entry->waiting.empty())
        dom.entries.erase (it);

    // Released last, when the registry no longer refers to the service, so its destructor can use
    // the registry without finding itself.
    owner.reset();
}
