#pragma once

#include "framework/services/Deletable.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// The four service domains of an instance.
enum class ServiceDomain : int
{
    instance = 0, // instance-wide: preferences, audio maths, shared objects, ...
    audio = 1,    // the audio copy of the document, audio queue, processors
    message = 2,  // the message-side document, undo, message queue
    editor = 3    // UI services and copies of message-side services
};

// The per-instance service registry handle. It maps (domain, key) to one
// Service. Everything of an instance holds a plain pointer to the instance's
// handle (the product factory). The registry takes no lock: it is filled,
// cleared and consulted on the message thread only (a private registry of the
// state transmitter is used by the one call that made it).
class ServiceProvider : public virtual Deletable
{
public:
    struct Entry
    {
        Service* service = nullptr;
        std::shared_ptr<Service> owner;
        std::vector<std::function<void (Service&)>> waiting;
    };

    struct IdentifierHash
    {
        size_t operator() (const juce::Identifier& id) const noexcept
        {
            return std::hash<const void*>() (id.getCharPointer().getAddress());
        }
    };

    struct Domain
    {
        std::unordered_map<juce::Identifier, Entry, IdentifierHash> entries;
        std::vector<Entry*> fillOrder;
    };

    class Data
    {
    public:
        Data() = default;
        ~Data();

        Domain& domain (ServiceDomain d) { return domains[(size_t) d]; }
        const Domain& domain (ServiceDomain d) const { return domains[(size_t) d]; }

        // Releases the domain's services in reverse fill order, then drops
        // every entry together with listeners that never ran.
        void clearDomain (ServiceDomain d);

    private:
        std::array<Domain, 4> domains;
    };

    ServiceProvider();
    ~ServiceProvider() override;

    ServiceProvider (const ServiceProvider&) = delete;
    ServiceProvider& operator= (const ServiceProvider&) = delete;

    template <typename T>
    void fillService (ServiceDomain d, T* service, const juce::Identifier& key = serviceKeyOf<T>()) const
    {
        fillEntry (d, key, toService (service), nullptr);
    }

    template <typename T>
    void fillServiceOwned (ServiceDomain d, std::unique_ptr<T> service, const juce::Identifier& key = serviceKeyOf<T>()) const
    {
        auto* raw = toService (service.get());
        std::shared_ptr<Service> owner (service.release() != nullptr ? raw : nullptr);
        fillEntry (d, key, raw, std::move (owner));
    }

    template <typename T>
    T* getService (ServiceDomain d, const juce::Identifier& key = serviceKeyOf<T>()) const
    {
        return fromService<T> (lookup (d, key));
    }

    // Sets `target` and calls `callback` as soon as the entry is filled: now,
    // when it already is, or inside the next fill of it.
    template <typename T>
    void fillServiceDelayed (T*& target, ServiceDomain d, std::function<void (T&)> callback = {}) const
    {
        fillServiceDelayed (target, d, serviceKeyOf<T>(), std::move (callback));
    }

    template <typename T>
    void fillServiceDelayed (T*& target, ServiceDomain d, const juce::Identifier& key,
                             std::function<void (T&)> callback = {}) const
    {
        auto* targetPointer = &target;
        addServiceListener<T> (d, key, [targetPointer, callback] (T& service)
        {
            *targetPointer = &service;
            if (callback)
                callback (service);
        });
    }

    void addServiceListenerByKey (ServiceDomain d, const juce::Identifier& key,
                                  std::function<void (Service&)> listener) const;

    // Takes a service out before its domain is cleared (one that lives for a
    // single call); an owned one is released. Listeners still waiting for
    // the key keep waiting.
    void removeService (ServiceDomain d, const juce::Identifier& key) const;

    Data& getData() const { return *data; }

    // Number of entries a domain holds (filled or waiting); for tests and checks.
    size_t entryCount (ServiceDomain d) const { return data->domain (d).entries.size(); }

private:
    template <typename T>
    void addServiceListener (ServiceDomain d, const juce::Identifier& key, std::function<void (T&)> callback) const
    {
        addServiceListenerByKey (d, key, [callback] (Service& service)
        {
            callback (*fromService<T> (&service));
        });
    }

    template <typename T>
    static Service* toService (T* p) { return static_cast<Service*> (p); }

    template <typename T>
    static T* fromService (Service* p) { return static_cast<T*> (p); }

    void fillEntry (ServiceDomain d, const juce::Identifier& key, Service* service,
                    std::shared_ptr<Service> owner) const;
    Service* lookup (ServiceDomain d, const juce::Identifier& key) const;

    std::shared_ptr<Data> data;
};
