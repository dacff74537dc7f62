#include "state/dispatch/StateModelUpdateFactory.h"

#include <cstring>

namespace
{
constexpr int poolCapacity = 32;
constexpr int poolStep = 8;

bool isForced (const StateUpdateContext& context)
{
    return (context.flags & StateUpdateContext::forceApply) != 0;
}

void assignToRoot (const StateUpdateContext& context, const StateModel& source, StateModel& root)
{
    root.getDirectModifier().assignFrom (source, context);
}
} // namespace

// --- tasks -------------------------------------------------------------------

void StateModelUpdateFactory::StateModelRootUpdate::executeOn (StateModelUpdateFactoryContext& receiving)
{
    // A newer root update has been applied already.
    if (generation < receiving.generation)
        return;

    receiving.generation = generation;
    receiving.staleFilter = staleFilter;

    if (source == nullptr || receiving.root == nullptr)
        return;

    if (apply)
        apply (context, *source, *receiving.root);
    else
        assignToRoot (context, *source, *receiving.root);
}

void StateModelUpdateFactory::StateModelRootUpdate::releasePayload()
{
    std::shared_ptr<const Deletable> released = std::move (source);

    if (this->target != nullptr)
        this->target->getDisposer().release (released);

    released.reset();
    apply = nullptr;
    staleFilter = nullptr;
}

void StateModelUpdateFactory::StateModelModificationUpdate::executeOn (StateModelUpdateFactoryContext& receiving)
{
    if (modification == nullptr || (generation != receiving.generation && ! isForced (context)))
        return;

    if (auto* model = receiving.targetProvider->getModel (modification->getModelId()))
        model->getModifier()->modify (modification, context);
}

void StateModelUpdateFactory::StateModelModificationUpdate::releasePayload()
{
    std::shared_ptr<const Deletable> released = std::move (modification);

    if (this->target != nullptr)
        this->target->getDisposer().release (released);
}

void StateModelUpdateFactory::StateModelSimpleModificationUpdate::executeOn (StateModelUpdateFactoryContext& receiving)
{
    applySimple (receiving, context, payload, modelId, generation);
}

void StateModelUpdateFactory::applySimple (StateModelUpdateFactoryContext& receiving, const StateUpdateContext& context,
                                           const ModificationPayload& payload, int32_t modelId, int32_t generation)
{
    if (generation != receiving.generation && ! isForced (context))
    {
        if (! receiving.staleFilter || receiving.staleFilter (receiving.generation, generation, modelId))
            return;
    }

    if (auto* model = receiving.targetProvider->getModel (modelId))
        model->getModifier()->apply (payload, context);
}

void StateModelUpdateFactory::StateModelSimpleModificationUpdate::releasePayload()
{
    // Plain values stay to be overwritten; a shared object goes to the disposer.
    auto released = payload.takeSharedObject();

    if (released != nullptr && this->target != nullptr)
        this->target->getDisposer().release (released);
}

void StateModelUpdateFactory::StateModelInform::executeOn (StateModelUpdateFactoryContext& receiving)
{
    if (generation != receiving.generation && ! isForced (context))
        return;

    if (auto* model = receiving.targetProvider->getModel (modelId))
        model->getModifier()->inform (context);
}

// --- host values -------------------------------------------------------------

bool StateModelUpdateFactory::LatestHostValues::store (const StateUpdateContext& context, const ModificationPayload& payload,
                                                       int32_t modelId, int32_t generation)
{
    const auto alternative = payload.getAlternative();
    if (alternative != ModificationPayload::intValue && alternative != ModificationPayload::floatValue)
        return false;

    // Only the writer claims slots, so it may read the count relaxed.
    const int count = claimed.load (std::memory_order_relaxed);
    Slot* slot = nullptr;
    for (int i = 0; i < count && slot == nullptr; ++i)
        if (slots[i].modelId.load (std::memory_order_relaxed) == modelId)
            slot = &slots[i];

    if (slot == nullptr)
    {
        if (count == slotCount)
            return false;
        slot = &slots[count];
        slot->modelId.store (modelId, std::memory_order_relaxed);
        claimed.store (count + 1, std::memory_order_release);
    }

    uint32_t packedContext = 0;
    std::memcpy (&packedContext, &context, sizeof (packedContext));

    const auto sequence = slot->sequence.load (std::memory_order_relaxed);
    slot->sequence.store (sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    slot->context.store (packedContext, std::memory_order_relaxed);
    slot->alternative.store ((int32_t) alternative, std::memory_order_relaxed);
    if (alternative == ModificationPayload::intValue)
        slot->intValue.store (*payload.getInt(), std::memory_order_relaxed);
    else
        slot->floatValue.store (*payload.getFloat(), std::memory_order_relaxed);
    slot->generation.store (generation, std::memory_order_relaxed);
    slot->sequence.store (sequence + 2, std::memory_order_release);
    slot->pending.store (true, std::memory_order_release);
    return true;
}

template <typename Apply>
void StateModelUpdateFactory::LatestHostValues::drain (Apply&& apply)
{
    const int count = claimed.load (std::memory_order_acquire);
    for (int i = 0; i < count; ++i)
    {
        auto& slot = slots[i];
        if (! slot.pending.exchange (false, std::memory_order_acq_rel))
            continue;

        // A value written again while being read is read again; the writer
        // never waits, so this ends as soon as a read meets no write.
        for (;;)
        {
            const auto before = slot.sequence.load (std::memory_order_acquire);
            if ((before & 1) != 0)
                continue;

            const auto packedContext = slot.context.load (std::memory_order_relaxed);
            const auto alternative = slot.alternative.load (std::memory_order_relaxed);
            const auto intValue = slot.intValue.load (std::memory_order_relaxed);
            const auto floatValue = slot.floatValue.load (std::memory_order_relaxed);
            const auto generation = slot.generation.load (std::memory_order_relaxed);
            std::atomic_thread_fence (std::memory_order_acquire);
            if (slot.sequence.load (std::memory_order_relaxed) != before)
                continue;

            StateUpdateContext context;
            std::memcpy (static_cast<void*> (&context), &packedContext, sizeof (context));
            const auto payload = alternative == ModificationPayload::intValue ? ModificationPayload (intValue)
                                                                              : ModificationPayload (floatValue);
            // Not taken yet: kept for the next drain (a value written
            // meanwhile takes its place).
            if (! apply (context, payload, slot.modelId.load (std::memory_order_relaxed), generation))
                slot.pending.store (true, std::memory_order_release);
            break;
        }
    }
}

bool StateModelUpdateFactory::HandOvers::store (std::shared_ptr<const Deletable>& object)
{
    const int write = writeIndex.load (std::memory_order_relaxed);
    const int next = (write + 1) % capacity;
    if (next == readIndex.load (std::memory_order_acquire))
        return false;

    // The slot is empty: moving in frees nothing here.
    slots[write] = std::move (object);
    writeIndex.store (next, std::memory_order_release);
    return true;
}

void StateModelUpdateFactory::HandOvers::dropAll()
{
    int read = readIndex.load (std::memory_order_relaxed);
    while (read != writeIndex.load (std::memory_order_acquire))
    {
        slots[read].reset();
        read = (read + 1) % capacity;
        readIndex.store (read, std::memory_order_release);
    }
}

// Runs before and after the tasks of the factory's queue, on its consumer
// thread.
class StateModelUpdateFactory::DrainHostValues : public TaskQueue::Task
{
public:
    explicit DrainHostValues (StateModelUpdateFactory& f) : factory (f) {}
    void run() override { factory.drainHostValues(); }

private:
    StateModelUpdateFactory& factory;
};

void StateModelUpdateFactory::drainHostValues()
{
    handOvers.dropAll();
    hostValues.drain ([this] (const StateUpdateContext& context, const ModificationPayload& payload, int32_t modelId,
                              int32_t generation)
    {
        // Made after a root update that waits in this queue (a restore that
        // reached the other side first, host automation right after it): it
        // would be dropped as stale before that update, so it waits for the
        // drain after the tasks.
        if (generation > target->generation && ! isForced (context))
            return false;
        applySimple (*target, context, payload, modelId, generation);
        return true;
    });
}

std::unique_ptr<TaskQueue::Task> StateModelUpdateFactory::createPreTask()
{
    // A queue that runs every post at once never runs its hooks.
    auto* attached = queue.load();
    if (attached == nullptr || attached->runsPostsAtOnce())
        return {};

    drainedQueue.store (attached);
    return std::make_unique<DrainHostValues> (*this);
}

std::unique_ptr<TaskQueue::Task> StateModelUpdateFactory::createPostTask()
{
    // Takes the values the drain before the tasks kept for a root update
    // among them.
    auto* attached = queue.load();
    if (attached == nullptr || attached->runsPostsAtOnce())
        return {};
    return std::make_unique<DrainHostValues> (*this);
}

// --- factory -----------------------------------------------------------------

StateModelUpdateFactory::StateModelUpdateFactory (StateModelUpdateFactoryContext& context, int parameterCount,
                                                  StateModelUpdateFactory* primaryFactory)
    : TargetedTaskFactory<StateModelUpdateFactoryContext> (context, primaryFactory),
      informPool (poolCapacity, poolStep, true),
      modificationPool (poolCapacity, poolStep, true),
      simplePool (juce::jmax (1, 2 * parameterCount), poolStep, true),
      rootPool (poolCapacity, poolStep, true)
{
    addPipe (std::make_unique<Pipe<StateModelRootUpdate, StateModelUpdateFactory>> (*this, &StateModelUpdateFactory::receiveRootUpdate));
}

StateModelUpdateFactory::~StateModelUpdateFactory() = default;

int32_t StateModelUpdateFactory::postRootUpdate (const StateUpdateContext& context, std::shared_ptr<const StateModel> source,
                                                 RootApply apply, StaleFilter staleFilter)
{
    auto* task = rootPool.acquire();
    const auto generation = target->generation + 1;
    task->context = context;
    task->source = std::move (source);
    task->generation = generation;
    task->apply = apply ? std::move (apply) : RootApply (assignToRoot);
    task->staleFilter = std::move (staleFilter);
    addressAndPost (*task, nullptr);
    return generation;
}

void StateModelUpdateFactory::receiveRootUpdate (StateModelRootUpdate& received, LinkableTaskFactory* origin)
{
    // The very same source: both domains assign from one object.
    auto* task = rootPool.acquire();
    task->context = received.context;
    task->apply = received.apply;
    task->staleFilter = received.staleFilter;
    task->source = received.source;
    task->generation = received.generation;
    addressAndPost (*task, origin);
}

void StateModelUpdateFactory::postModificationUpdate (const StateUpdateContext& context,
                                                      const std::shared_ptr<StateModelModification>& modification,
                                                      StateModelUpdateFactory& origin)
{
    auto* task = modificationPool.acquire();
    task->context = context;
    task->modification = modification;
    task->generation = origin.getTarget().generation;
    addressAndPost (*task, &origin);
}

void StateModelUpdateFactory::postSimpleModificationUpdate (const StateUpdateContext& context, const ModificationPayload& payload,
                                                            int32_t modelId, StateModelUpdateFactory& origin)
{
    auto* attached = queue.load();
    const bool drained = attached != nullptr && attached == drainedQueue.load();
    if (drained && context.changeKind == StateUpdateContext::hostChange
        && hostValues.store (context, payload, modelId, origin.getTarget().generation))
        return;

    // A hand-over from the audio side only has to lose its last reference
    // here. Its payload carries the posting thread's last reference (the
    // disposer moves it in): it is moved on, never copied, so that the
    // posting thread holds nothing once the receiving side may let go, and
    // the object is freed on the receiving side only. The disposer's payload
    // is a local of its own, so taking from it is sound.
    ModificationPayload handedOver;
    const bool handOver = context.changeKind == StateUpdateContext::audioChange
                          && payload.getAlternative() == ModificationPayload::sharedObject;
    if (handOver)
    {
        auto object = const_cast<ModificationPayload&> (payload).takeSharedObject();
        if (drained && handOvers.store (object))
            return;
        handedOver = ModificationPayload (std::move (object));
    }

    auto* task = simplePool.acquire();
    task->context = context;
    task->payload = handOver ? std::move (handedOver) : payload;
    task->modelId = modelId;
    task->generation = origin.getTarget().generation;
    addressAndPost (*task, &origin);
}

void StateModelUpdateFactory::postInform (const StateUpdateContext& context, int32_t modelId, StateModelUpdateFactory& origin)
{
    auto* task = informPool.acquire();
    task->context = context;
    task->modelId = modelId;
    task->generation = origin.getTarget().generation;
    addressAndPost (*task, &origin);
}

void StateModelUpdateFactory::linkBothWays (StateModelUpdateFactory& a, StateModelUpdateFactory& b)
{
    LinkableTaskFactory::link (a, b);
    LinkableTaskFactory::link (b, a);
}
