/*
 * Shuts workers down without destroying one under its running thread. stopAllWorkers signals
 * everybody, waits on a shared budget and then deals with stragglers; deleteWorker either deletes
 * a worker or moves it to the process-wide parked list, which releaseParkedWorkers empties as
 * threads end.
 */
#include "framework/workers/WorkerHandler.h"

#include <mutex>

namespace
{
// Shared by all handlers in the process, hence the lock.
struct ParkedWorkers
{
    std::mutex lock;
    std::vector<std::unique_ptr<Worker>> workers;
};

// Deliberately never destroyed: a thread may still be running on a parked
// worker when the process ends.
ParkedWorkers& parked()
{
    static auto* list = new ParkedWorkers();
    return *list;
}
} // namespace

WorkerHandler::WorkerHandler (const ServiceProvider& provider)
    : ServiceProviderCarrier (provider)
{
}

WorkerHandler::~WorkerHandler()
{
    // Each worker leaves the list before it is deleted, so its destructor finds a list that no
    // longer holds it.
    while (! workers.empty())
    {
        auto last = std::move (workers.back());
        workers.pop_back();
        deleteWorker (std::move (last));
    }
    releaseParkedWorkers();
}

void WorkerHandler::addWorker (std::unique_ptr<Worker> worker)
{
    if (worker != nullptr)
        workers.push_back (std::move (worker));
}

Worker* WorkerHandler::getWorker (int index) const
{
    return index >= 0 && index < (int) workers.size() ? workers[(size_t) index].get() : nullptr;
}

bool WorkerHandler::anyThreadRunning() const
{
    for (auto& worker : workers)
        if (worker->isThreadRunning())
            return true;
    return false;
}

void WorkerHandler::stopAllWorkers()
{
    // The flag goes up before the signals, so a worker woken by its signal already sees the
    // shutdown. Signalling all of them first lets them wind down side by side during the wait.
    stopping->store (true);
    for (auto& worker : workers)
        worker->stop (0);

    int budget = timing.budgetMs;
    while (anyThreadRunning())
    {
        if (budget < 1)
        {
            // These waits follow one another: with the default timing, three stuck workers can
            // hold the caller for up to 90 seconds.
            for (auto& worker : workers)
                if (worker->isThreadRunning())
                    worker->stop (timing.forcedStopTimeoutMs);

            // The list is emptied before any deletion, so the handler shows no workers while their
            // destructors run.
            auto all = std::move (workers);
            workers.clear();
            for (auto& worker : all)
                deleteWorker (std::move (worker));
            break;
        }

        const auto step = juce::jmin (budget, 10);
        sleep (step);
        budget -= step;
    }

    releaseParkedWorkers();
}

void WorkerHandler::deleteWorker (std::unique_ptr<Worker> worker)
{
    if (worker == nullptr)
        return;

    if (worker->isThreadRunning())
    {
        // The destructor can get here without stopAllWorkers, so the thread is asked to exit
        // before its worker is parked.
        worker->stop (0);
        auto& list = parked();
        const std::lock_guard<std::mutex> guard (list.lock);
        list.workers.push_back (std::move (worker));
        return;
    }

    worker.reset();
}

int WorkerHandler::releaseParkedWorkers()
{
    std::vector<std::unique_ptr<Worker>> finished;
    int remaining = 0;
    {
        auto& list = parked();
        const std::lock_guard<std::mutex> guard (list.lock);
        for (auto it = list.workers.begin(); it != list.workers.end();)
        {
            if ((*it)->isThreadRunning())
            {
                ++it;
                continue;
            }
            finished.push_back (std::move (*it));
            it = list.workers.erase (it);
        }
        remaining = (int) list.workers.size();
    }
    // Deleted outside the lock: a worker's destructor is its own business.
    finished.clear();
    return remaining;
}
