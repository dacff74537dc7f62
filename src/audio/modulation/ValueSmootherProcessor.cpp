/*
 * Keeps a packed list of the smoothers that still move and runs only those. A state change adds a
 * smoother through its listener, and process removes it once it reports its arrival. After
 * construction or reset, one process call ignores the list, runs every smoother and builds the
 * list anew.
 */
#include "audio/modulation/ValueSmootherProcessor.h"

#include <algorithm>

class ValueSmootherProcessor::StateListener : public AbstractBroadcaster<StateModelListener>::Listener
{
public:
    StateListener (ValueSmootherProcessor& ownerToTell, ValueSmoother& smootherToWake)
        : owner (ownerToTell), smoother (smootherToWake)
    {
    }

    void stateChanged (const StateUpdateContext&, StateModel&) override { owner.activate (smoother); }

private:
    ValueSmootherProcessor& owner;
    ValueSmoother& smoother;
};

ValueSmootherProcessor::ValueSmootherProcessor (const ServiceProvider& provider) : AudioNode (provider)
{
}

// The listeners go first: they point at the smoothers.
ValueSmootherProcessor::~ValueSmootherProcessor()
{
    listeners.clear();
}

ValueSmoother& ValueSmootherProcessor::addValue (SimpleStateModel<float>& source, MonoPort& port,
                                                 const ValueSmoother::Parameters& parameters)
{
    // Held by pointer, so the address given to the listener, the active list and the caller stays
    // valid when the vector grows.
    smoothers.push_back (std::make_unique<ValueSmoother> (*serviceProvider, source, port, parameters));
    auto& smoother = *smoothers.back();

    listeners.push_back (std::make_unique<StateListener> (*this, smoother));
    source.addListener (listeners.back().get());

    activate (smoother);
    return smoother;
}

void ValueSmootherProcessor::activate (ValueSmoother& smoother) noexcept
{
    const auto end = active.begin() + numActive;
    // A smoother already in the list is not added twice, which would run it twice per piece. With
    // 32 entries in the list a further one is not added.
    if (numActive < maximumActive && std::find (active.begin(), end, &smoother) == end)
        active[(size_t) numActive++] = &smoother;
}

void ValueSmootherProcessor::process (int numSamples)
{
    if (runAllOnce)
    {
        // Every smoother snaps to its value; what is still moving stays active.
        runAllOnce = false;
        // Entries made since the reset can be dropped, because the loop visits every smoother
        // anyway.
        numActive = 0;
        for (auto& smoother : smoothers)
            if (smoother->process (numSamples))
                activate (*smoother);
        return;
    }

    int kept = 0;
    for (int i = 0; i < numActive; ++i)
        if (active[(size_t) i]->process (numSamples))
            active[(size_t) kept++] = active[(size_t) i];
    numActive = kept;
}

void ValueSmootherProcessor::reset()
{
    runAllOnce = true;
    numActive = 0;
    for (auto& smoother : smoothers)
        smoother->restart();
}
