#pragma once

#include "framework/events/EventDispatcher.h"
#include "framework/events/EventFactory.h"
#include "framework/preferences/Preferences.h"
#include "framework/services/ServiceProvider.h"
#include "framework/tasks/TaskQueue.h"
#include "framework/workers/WorkerHandler.h"
#include "platform/LinuxPreferenceStore.h"
#include "support/TemporaryFolder.h"

#include <functional>

// The instance domain's pieces the web requests and the update check use:
// preferences in a folder of their own, an event factory whose events are
// delivered when the test runs the queue, and a worker handler.
struct WebServices
{
    WebServices()
    {
        registry.fillServiceOwned (ServiceDomain::instance,
                                   std::make_unique<Preferences> (registry, product,
                                                                  std::make_shared<LinuxPreferenceStore> (temporary.get())));
        preferences = registry.getService<Preferences> (ServiceDomain::instance);

        auto factory = std::make_unique<EventFactory> (dispatcher);
        eventFactory = factory.get();
        registry.fillService (ServiceDomain::instance, eventFactory);
        queue.addTaskFactory (std::move (factory));

        registry.fillServiceOwned (ServiceDomain::instance, std::make_unique<WorkerHandler> (registry));
    }

    ~WebServices() { registry.getData().clearDomain (ServiceDomain::instance); }

    static bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 20000)
    {
        for (int waited = 0; ! condition(); waited += 5)
        {
            if (waited > timeoutMs)
                return false;
            juce::Thread::sleep (5);
        }
        return true;
    }

    TemporaryFolder temporary;
    ProductInfo product;
    ServiceProvider registry;
    EventDispatcher dispatcher;
    TaskQueue queue { 8, "ui" };
    EventFactory* eventFactory = nullptr;
    Preferences* preferences = nullptr;
};
