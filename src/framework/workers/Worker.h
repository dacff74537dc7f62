#pragma once

#include "framework/services/ServiceProviderCarrier.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

class EventFactory;
class WorkerHandler;

// A named piece of background work with a thread of its own, owned by the
// instance's WorkerHandler. It runs `run` once per start on its thread; an
// exception escaping `run` ends the thread and is posted as a message (event
// id 2, "Worker <name>, exception: <what>") through the instance event
// factory, unless the instance is stopping. start and stop are called on the
// message thread; `run` is the only code on the worker's thread and should
// return soon once shouldStop() answers true.
class Worker : public ServiceProviderCarrier
{
public:
    // Looks up the instance's "EventFactory" and "WorkerHandler"; does not add
    // itself to the handler.
    Worker (const ServiceProvider& provider, const juce::String& name);
    ~Worker() override;

    // Starts the thread unless it runs; true when it was started.
    virtual bool start();
    // Asks the thread to exit and waits up to `timeoutMs` in sleeps of at most
    // 10 ms; true when it has ended. With 0 it only signals.
    virtual bool stop (int timeoutMs);
    // The work; called on the worker's thread.
    virtual void run() = 0;

    const juce::String& getName() const { return name; }
    bool isThreadRunning() const { return thread.isThreadRunning(); }

protected:
    // True once the instance is stopping or the thread was asked to exit.
    bool shouldStop() const;
    // Waits on the thread's event, which stop() signals; for `run`.
    bool waitForSignal (int timeoutMs) { return thread.wait (timeoutMs); }

private:
    class WorkerThread : public juce::Thread
    {
    public:
        WorkerThread (Worker& owner, const juce::String& name) : juce::Thread (name), worker (owner) {}
        void run() override;

    private:
        Worker& worker;
    };

    void report (const juce::String& text);

    juce::String name;
    EventFactory* eventFactory = nullptr;
    // Shared with the handler, so a worker that outlives it still reads a live flag.
    std::shared_ptr<const std::atomic<bool>> stopping;
    WorkerThread thread;
};
