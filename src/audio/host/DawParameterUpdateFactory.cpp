/*
 * Moves parameter changes from the posting threads to the audio queue's consumer in two steps.
 * postParameterUpdate only queues a task that points at the parameter; running that task puts the
 * parameter on the pending list, and the queue's post-run hook then applies those that are due.
 * The list and its bits have no lock, so they belong to the consumer alone; the posting side works
 * with the queue pointer, the slots and the pool.
 */
#include "audio/host/DawParameterUpdateFactory.h"

#include "audio/host/DawParameter.h"

#include <algorithm>

namespace
{
// Runs after the audio queue's posted tasks.
class DawParameterQueueHandler final : public TaskQueue::Task
{
public:
    explicit DawParameterQueueHandler (DawParameterUpdateFactory& f) : factory (f) {}
    void run() override { factory.applyDueParameters(); }

private:
    DawParameterUpdateFactory& factory;
};
} // namespace

void DawParameterUpdateFactory::UpdateParameterTask::run()
{
    if (factory != nullptr && parameter != nullptr)
        factory->addPending (*parameter);
}

void DawParameterUpdateFactory::SlotTask::run()
{
    if (factory != nullptr && parameter != nullptr)
        factory->addPending (*parameter);
}

DawParameterUpdateFactory::DawParameterUpdateFactory (int parameterCount)
    : pool (4 * juce::jmax (1, parameterCount), 8, true)
{
    const auto count = (size_t) juce::jmax (1, parameterCount);
    for (size_t i = 0; i < count; ++i)
        slotTasks.push_back (std::make_unique<SlotTask>());
    pending.reserve (count);
    // Rounded up to whole words: 12 parameters get one word of 32 bits, so slots 12 to 31 can be
    // marked too, although they post through the pool.
    pendingBits.assign ((count + 31) / 32, 0);
}

DawParameterUpdateFactory::~DawParameterUpdateFactory() = default;

void DawParameterUpdateFactory::postParameterUpdate (DawParameter& parameter)
{
    const int index = parameter.getSlotIndex();
    if (index >= 0 && (size_t) index < slotTasks.size())
    {
        auto& slot = *slotTasks[(size_t) index];
        // Whoever turns the flag from false to true owns the slot until its dispose, so the two
        // fields below have one writer at a time.
        if (slot.queued.exchange (true, std::memory_order_acq_rel))
            return;

        slot.parameter = &parameter;
        slot.factory = this;
        auto* target = queue.load();
        // Without this release a failed post would leave the flag set and block every later post
        // through this slot.
        if (target == nullptr || ! target->post (&slot))
            slot.dispose();
        return;
    }

    auto* task = pool.acquire();
    task->parameter = &parameter;
    task->factory = this;

    auto* target = queue.load();
    if (target == nullptr || ! target->post (task))
        task->dispose();
}

std::unique_ptr<TaskQueue::Task> DawParameterUpdateFactory::createPostTask()
{
    return std::make_unique<DawParameterQueueHandler> (*this);
}

juce::String DawParameterUpdateFactory::getFactoryName() const
{
    auto* attached = queue.load();
    return (attached != nullptr ? attached->getName() : juce::String()) + ":DawParameterUpdateFactory";
}

bool DawParameterUpdateFactory::isPending (int index) const noexcept
{
    // A negative index becomes a huge size_t, so it fails the range check just like one past the
    // end.
    const auto word = (size_t) index / 32;
    return word < pendingBits.size() && (pendingBits[word] & (1u << (index % 32))) != 0;
}

void DawParameterUpdateFactory::setPendingBit (int index, bool pendingNow) noexcept
{
    const auto word = (size_t) index / 32;
    if (word >= pendingBits.size())
        return;
    const auto bit = 1u << (index % 32);
    pendingBits[word] = pendingNow ? (pendingBits[word] | bit) : (pendingBits[word] & ~bit);
}

void DawParameterUpdateFactory::addPending (DawParameter& parameter)
{
    const int index = parameter.getSlotIndex();
    // Slots beyond the count the factory was built for cannot be marked:
    // such a parameter is looked for in the list instead.
    const bool beyond = index < 0 || (size_t) index / 32 >= pendingBits.size();
    if (beyond ? std::find (pending.begin(), pending.end(), &parameter) != pending.end() : isPending (index))
        return;

    setPendingBit (index, true);
    pending.push_back (&parameter);
}

void DawParameterUpdateFactory::applyDueParameters()
{
    if (pending.empty())
        return;

    // One reading of the clock for the whole walk.
    const auto now = pending.front()->getClock().now();
    size_t kept = 0;
    // Compacts in place: kept never passes the element being read, so with A, B and C pending and
    // only B due the list becomes A, C. The loop holds iterators into the list, so applyFromHost
    // must not lead to addPending.
    for (auto* parameter : pending)
    {
        if (parameter->isDue (now))
        {
            parameter->applyFromHost();
            setPendingBit (parameter->getSlotIndex(), false);
        }
        else
        {
            pending[kept++] = parameter;
        }
    }
    pending.resize (kept);
}
