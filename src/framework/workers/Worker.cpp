/*
 * Runs a worker's job on its own thread and ends it cooperatively. start launches
 * WorkerThread::run, which calls the worker's run and turns an escaping exception into a message;
 * stop signals the thread and polls until it ends or time runs out.
 */
#include "framework/workers/Worker.h"

#include "framework/events/EventFactory.h"
#include "framework/text/TextMarkup.h"
#include "framework/workers/WorkerHandler.h"

Worker::Worker (const ServiceProvider& provider, const juce::String& workerName)
    : ServiceProviderCarrier (provider),
      name (workerName),
      eventFactory (provider.getService<EventFactory> (ServiceDomain::instance)),
      thread (*this, workerName)
{
    // Without a handler the worker gets a flag of its own that stays false, so shouldStop needs no
    // null check.
    if (auto* handler = provider.getService<WorkerHandler> (ServiceDomain::instance))
        stopping = handler->getStoppingFlag();
    else
        stopping = std::make_shared<std::atomic<bool>> (false);
}

Worker::~Worker()
{
    // The handler never deletes a worker whose thread still runs; this only
    // catches owners that skipped stop().
    jassert (! thread.isThreadRunning());
}

bool Worker::start()
{
    if (thread.isThreadRunning())
        return false;
    return thread.startThread();
}

bool Worker::stop (int timeoutMs)
{
    // The exit flag is set before the notify, so a run woken from waitForSignal already sees
    // shouldStop() answer true.
    thread.signalThreadShouldExit();
    thread.notify();

    while (thread.isThreadRunning())
    {
        // Tested after the thread state, so a time-out of 0 still returns true for an ended
        // thread. 25 ms is spent as sleeps of 10, 10 and 5.
        if (timeoutMs < 1)
            return false;
        const auto step = juce::jmin (timeoutMs, 10);
        juce::Thread::sleep (step);
        timeoutMs -= step;
    }
    return true;
}

bool Worker::shouldStop() const
{
    return stopping->load() || thread.threadShouldExit();
}

void Worker::report (const juce::String& text)
{
    if (! shouldStop() && eventFactory != nullptr)
        eventFactory->postStringEvent (EventIds::message, text);
}

void Worker::WorkerThread::run()
{
    // A stop may arrive between startThread and this point; the work is then skipped.
    if (worker.shouldStop())
        return;

    try
    {
        worker.run();
    }
    catch (const std::exception& e)
    {
        // The exception text is shown in a marked-up message dialog.
        worker.report ("Worker " + worker.name + ", exception: " + TextMarkup::escape (juce::String (e.what())));
    }
    catch (...)
    {
        worker.report ("Worker " + worker.name + ", Unknown exception");
    }
}
