#pragma once

#include "framework/workers/Worker.h"

#include <functional>
#include <memory>
#include <vector>

// Owns the workers of an instance and stops them at shutdown. Instance
// domain, message thread.
//
// A worker whose thread is still running is never deleted: when a stop runs
// out of time the worker is parked in a process-wide list instead, and is
// deleted by a later shutdown (or releaseParkedWorkers) once its thread has
// ended. Until then it keeps the handler's stopping flag alive and has been
// asked to exit, so it reports nothing.
class WorkerHandler : public Service, public ServiceProviderCarrier
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::workerHandler(); }

    struct Timing
    {
        int budgetMs = 5000;            // waited for all workers together
        int forcedStopTimeoutMs = 30000; // then waited for each straggler
    };

    explicit WorkerHandler (const ServiceProvider& provider);
    // Deletes the workers from the last to the first (parking running ones).
    ~WorkerHandler() override;

    void addWorker (std::unique_ptr<Worker> worker);
    int getNumWorkers() const { return (int) workers.size(); }
    Worker* getWorker (int index) const;

    bool isStopping() const { return stopping->load(); }
    std::shared_ptr<const std::atomic<bool>> getStoppingFlag() const { return stopping; }

    // The instance shutdown: sets the stopping flag, signals every worker,
    // waits up to the budget in sleeps of at most 10 ms while any thread still
    // runs, then stops each straggler with the forced time-out and deletes
    // all workers. When every thread ended in time the workers stay in the list.
    void stopAllWorkers();

    // For tests: the budget loop's sleep (milliseconds), and the time-outs.
    void setSleepFunction (std::function<void (int)> sleepFunction) { sleep = std::move (sleepFunction); }
    void setTiming (Timing newTiming) { timing = newTiming; }

    // Deletes the parked workers whose threads have ended; returns how many
    // are still parked.
    static int releaseParkedWorkers();

private:
    bool anyThreadRunning() const;
    void deleteWorker (std::unique_ptr<Worker> worker);

    std::shared_ptr<std::atomic<bool>> stopping = std::make_shared<std::atomic<bool>> (false);
    std::vector<std::unique_ptr<Worker>> workers;
    std::function<void (int)> sleep = [] (int ms) { juce::Thread::sleep (ms); };
    Timing timing;
};
