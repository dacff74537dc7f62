/*
 * Checks the registry that holds services by domain and key: filling, lookup, waiting for a
 * service that is not there yet, and release. Probes log their name when destroyed, so the log
 * shows which services the registry released, in what order and at what moment. Owned fills are
 * deleted by the registry, plain fills leave the object with the caller. The log is declared ahead
 * of the provider wherever both appear, because destructors still write to it while the provider
 * is going away.
 */
#include "framework/services/ServiceProvider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A service that records its destruction, and optionally what it could still
// look up while being destroyed.
struct Probe : Service
{
    // The key used when a lookup or fill names none. As a function-local static it is built on
    // first use, independent of the order in which globals are set up.
    static const juce::Identifier& serviceKey()
    {
        static const juce::Identifier key { "Probe" };
        return key;
    }

    Probe (std::string n, std::vector<std::string>& l) : name (std::move (n)), log (l) {}

    ~Probe() override
    {
        std::string entry = name;
        // Without a provider the entry is the bare name. With one, the lookup happens during
        // destruction, so "+found" means that the registry still answered while it was releasing
        // this very service.
        if (provider != nullptr)
            entry += lookupKey != nullptr && provider->getService<Probe> (lookupDomain, *lookupKey) != nullptr ? "+found" : "+missing";
        log.push_back (entry);
    }

    std::string name;
    std::vector<std::string>& log;
    // Not owned; it has to be alive when the probe is destroyed.
    const ServiceProvider* provider = nullptr;
    ServiceDomain lookupDomain = ServiceDomain::instance;
    const juce::Identifier* lookupKey = nullptr;
};

const juce::Identifier keyA { "A" }, keyB { "B" }, keyC { "C" };
} // namespace

TEST (ServiceProvider, delayedFillOnFilledEntryRunsBeforeReturning)
{
    std::vector<std::string> log;
    ServiceProvider provider;
    Probe service ("p", log);
    provider.fillService (ServiceDomain::audio, &service);

    Probe* target = nullptr;
    int calls = 0;
    // The entry is already filled, so the pointer is set and the callback runs within this call.
    provider.fillServiceDelayed<Probe> (target, ServiceDomain::audio, [&] (Probe& p) { ++calls; EXPECT_EQ (&p, &service); });

    EXPECT_EQ (target, &service);
    EXPECT_EQ (calls, 1);
}

TEST (ServiceProvider, delayedFillWaitsForTheFillAndRunsInRegistrationOrder)
{
    std::vector<std::string> log, order;
    ServiceProvider provider;

    Probe* first = nullptr;
    Probe* second = nullptr;
    provider.fillServiceDelayed<Probe> (first, ServiceDomain::message, [&] (Probe&) { order.push_back ("first"); });
    // A plain listener placed between two delayed fills: both kinds wait in one line and are
    // called in the order they were added.
    provider.addServiceListenerByKey (ServiceDomain::message, Probe::serviceKey(), [&] (Service&) { order.push_back ("plain"); });
    provider.fillServiceDelayed<Probe> (second, ServiceDomain::message, [&] (Probe& p) {
        // Inside the fill call the first waiter has already seen the service.
        EXPECT_EQ (first, &p);
        order.push_back ("second");
    });
    EXPECT_EQ (first, nullptr);
    EXPECT_TRUE (order.empty());

    Probe service ("p", log);
    provider.fillService (ServiceDomain::message, &service);

    EXPECT_EQ (first, &service);
    EXPECT_EQ (second, &service);
    EXPECT_EQ (order, (std::vector<std::string> { "first", "plain", "second" }));

    // Waiters run once: a second fill only reaches listeners added since.
    Probe other ("q", log);
    provider.fillService (ServiceDomain::message, &other);
    // The pointer was set once and does not follow the entry, which now holds the other service.
    EXPECT_EQ (first, &service);
    EXPECT_EQ (order.size(), 3u);
}

TEST (ServiceProvider, ownedRefillDeletesTheFirstServiceAtOnce)
{
    std::vector<std::string> log;
    ServiceProvider provider;
    provider.fillServiceOwned (ServiceDomain::instance, std::make_unique<Probe> ("old", log));
    EXPECT_TRUE (log.empty());

    // The replaced service is deleted inside this call and not when the provider goes, so "old" is
    // in the log straight away.
    provider.fillServiceOwned (ServiceDomain::instance, std::make_unique<Probe> ("new", log));
    EXPECT_EQ (log, (std::vector<std::string> { "old" }));
    EXPECT_EQ (provider.getService<Probe> (ServiceDomain::instance)->name, "new");

    // A non-owning fill over an owned one also releases it.
    Probe unowned ("unowned", log);
    provider.fillService (ServiceDomain::instance, &unowned);
    EXPECT_EQ (log, (std::vector<std::string> { "old", "new" }));
}

TEST (ServiceProvider, lookupsCreateNoEntry)
{
    ServiceProvider provider;
    // Goes through all four domains, with the default key and an explicit one. A lookup that added
    // an empty entry would raise the count above 0.
    for (int d = 0; d < 4; ++d)
    {
        EXPECT_EQ (provider.getService<Probe> ((ServiceDomain) d), nullptr);
        EXPECT_EQ (provider.getService<Probe> ((ServiceDomain) d, keyA), nullptr);
        EXPECT_EQ (provider.entryCount ((ServiceDomain) d), 0u);
    }
}

TEST (ServiceProvider, clearingReleasesInReverseFillOrderAndDomainsThreeToZero)
{
    std::vector<std::string> log;
    {
        ServiceProvider provider;
        // Fills domains 0 to 3 with a, b, c in each. Release runs backwards in both respects, so
        // the last fill, "3c", goes first and "0a" last.
        for (int d = 0; d < 4; ++d)
        {
            const auto domain = (ServiceDomain) d;
            const auto prefix = std::to_string (d);
            provider.fillServiceOwned (domain, std::make_unique<Probe> (prefix + "a", log), keyA);
            provider.fillServiceOwned (domain, std::make_unique<Probe> (prefix + "b", log), keyB);
            provider.fillServiceOwned (domain, std::make_unique<Probe> (prefix + "c", log), keyC);
        }
    }

    EXPECT_EQ (log, (std::vector<std::string> { "3c", "3b", "3a", "2c", "2b", "2a",
                                                 "1c", "1b", "1a", "0c", "0b", "0a" }));
}

TEST (ServiceProvider, destructorsStillSeeEarlierFillsAndLaterClearedDomains)
{
    std::vector<std::string> log;
    ServiceProvider provider;
    provider.fillServiceOwned (ServiceDomain::instance, std::make_unique<Probe> ("base", log), keyA);
    provider.fillServiceOwned (ServiceDomain::audio, std::make_unique<Probe> ("earlier", log), keyB);

    auto later = std::make_unique<Probe> ("later", log);
    // Set up before the move, which leaves the local pointer null.
    later->provider = &provider;
    later->lookupDomain = ServiceDomain::audio;
    later->lookupKey = &keyB;
    provider.fillServiceOwned (ServiceDomain::audio, std::move (later), keyC);

    auto crossDomain = std::make_unique<Probe> ("cross", log);
    crossDomain->provider = &provider;
    crossDomain->lookupDomain = ServiceDomain::instance;
    crossDomain->lookupKey = &keyA;
    // The last fill of the audio domain and so the first to be released. It looks into the
    // instance domain, which is not being cleared, while "later" looks for "earlier", which was
    // filled before it and is still there. A destructor can thus rely on what was filled before
    // its own service.
    provider.fillServiceOwned (ServiceDomain::audio, std::move (crossDomain), Probe::serviceKey());

    provider.getData().clearDomain (ServiceDomain::audio);

    EXPECT_EQ (log, (std::vector<std::string> { "cross+found", "later+found", "earlier" }));
    EXPECT_EQ (provider.entryCount (ServiceDomain::audio), 0u);
    EXPECT_NE (provider.getService<Probe> (ServiceDomain::instance, keyA), nullptr);
}

TEST (ServiceProvider, doubleNonOwningFillIsClearedOnce)
{
    std::vector<std::string> log;
    ServiceProvider provider;
    Probe one ("one", log), two ("two", log);
    provider.fillService (ServiceDomain::editor, &one);
    // Replaces the first probe in the same entry, so the clear finds one entry although two fills
    // were made.
    provider.fillService (ServiceDomain::editor, &two);

    provider.getData().clearDomain (ServiceDomain::editor);
    EXPECT_TRUE (log.empty()); // nothing owned, nothing deleted
    EXPECT_EQ (provider.getService<Probe> (ServiceDomain::editor), nullptr);
}

TEST (ServiceProvider, clearedDomainCanBeFilledAgainAndDropsUnsatisfiedListeners)
{
    std::vector<std::string> log;
    ServiceProvider provider;
    provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<Probe> ("first editor", log));

    bool neverCalled = true;
    // Waits on a key that is not filled before the clear.
    provider.addServiceListenerByKey (ServiceDomain::editor, keyA, [&] (Service&) { neverCalled = false; });
    provider.getData().clearDomain (ServiceDomain::editor);
    EXPECT_EQ (log, (std::vector<std::string> { "first editor" }));

    provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<Probe> ("second editor", log));
    // Fills the key the listener was waiting for. The clear has discarded that listener, so the
    // flag must remain true.
    provider.fillServiceOwned (ServiceDomain::editor, std::make_unique<Probe> ("a", log), keyA);
    EXPECT_TRUE (neverCalled);
    EXPECT_EQ (provider.getService<Probe> (ServiceDomain::editor)->name, "second editor");
}
