#include "support/UiTestServices.h"
#include "ui/services/TimerSlave.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace
{
// Writes its name into the shared log on each tick, then runs its action.
struct LoggingSlave : public TimerSlave
{
    LoggingSlave (const ServiceProvider& p, std::vector<int>& logToUse, int nameToUse)
        : TimerSlave (p), log (logToUse), name (nameToUse)
    {
    }

    void timerCallback() override
    {
        log.push_back (name);
        if (action)
            action();
    }

    std::vector<int>& log;
    int name;
    std::function<void()> action;
};

struct TimerSlavesTest : ::testing::Test
{
    std::unique_ptr<LoggingSlave> make (int name) { return std::make_unique<LoggingSlave> (services.provider, log, name); }
    TimerSlaves& slaves() { return *services.provider.getService<TimerSlaves> (ServiceDomain::editor); }

    UiTestServices services;
    std::vector<int> log;
};
} // namespace

TEST_F (TimerSlavesTest, aSlaveDeletedBetweenTicksIsNotCalledAgainAndTheOthersKeepTheirOrder)
{
    auto a = make (1), b = make (2), c = make (3);
    slaves().tick();
    b.reset();
    slaves().tick();
    EXPECT_EQ (log, (std::vector<int> { 1, 2, 3, 1, 3 }));
    EXPECT_EQ (slaves().size(), 2u);
}

TEST_F (TimerSlavesTest, slavesDeletedDuringATickAreSkippedAndNewOnesWaitForTheNextTick)
{
    auto a = make (1), b = make (2), c = make (3);
    std::unique_ptr<LoggingSlave> added;

    a->action = [&] { c.reset(); };                    // a later slave goes
    b->action = [&]
    {
        added = make (4);                              // a new one comes
        b.reset();                                     // and the running slave goes (last: it owns this function)
    };
    slaves().tick();
    EXPECT_EQ (log, (std::vector<int> { 1, 2 }));

    log.clear();
    slaves().tick();
    EXPECT_EQ (log, (std::vector<int> { 1, 4 }));
}

TEST_F (TimerSlavesTest, aSlaveBornAtTheAddressOfADeadOneWaitsForTheNextTick)
{
    // An allocator may well give a new slave the memory of one just freed;
    // here that is forced by building both in the same storage.
    auto a = make (1);
    void* storage = ::operator new (sizeof (LoggingSlave));
    auto* b = new (storage) LoggingSlave (services.provider, log, 2);
    bool reborn = false;
    a->action = [&]
    {
        if (std::exchange (reborn, true))
            return;
        b->~LoggingSlave();
        b = new (storage) LoggingSlave (services.provider, log, 5);
    };

    slaves().tick();
    EXPECT_EQ (log, (std::vector<int> { 1 }));
    slaves().tick();
    EXPECT_EQ (log, (std::vector<int> { 1, 1, 5 }));

    b->~LoggingSlave();
    ::operator delete (storage);
}

TEST_F (TimerSlavesTest, pausedTicksCallNothing)
{
    auto a = make (1);
    slaves().setPaused (true);
    slaves().tick();
    EXPECT_TRUE (log.empty());
    slaves().setPaused (false);
    slaves().tick();
    EXPECT_EQ (log, (std::vector<int> { 1 }));
}

TEST_F (TimerSlavesTest, aSlaveThatClosesTheEditorEndsTheTick)
{
    auto a = make (1), b = make (2);
    a->action = [&] { services.provider.getData().clearDomain (ServiceDomain::editor); };
    slaves().tick();
    EXPECT_EQ (log, (std::vector<int> { 1 }));
    // The slaves outlive the list: their destructors find nothing to leave.
    a.reset();
    b.reset();
}

TEST (TimerSlave, withoutAnEditorDomainItLinksIntoNothing)
{
    ServiceProvider provider;
    std::vector<int> log;
    LoggingSlave slave (provider, log, 1);
    SUCCEED();
}
