/*
 * Carries state changes to a receiving context as pooled tasks: a post method fills a task, and
 * the task's executeOn later acts on the context. A generation number ties them together. A root
 * update hands over a new root state and sets the receiver's number, while the other changes carry
 * the generation of the context they came from and are normally dropped where the receiver's
 * differs. Shared objects leave a task through releasePayload, which hands them to the target's
 * disposer.
 */
#include "state/StateModelUpdateFactory.h"

namespace
{
// The simple pool takes its size from the parameter count instead: 40 parameters give 80, and 0
// parameters still give 1 through jmax.
constexpr int poolCapacity = 32;
constexpr int poolStep = 8;

// Lets a modification, simple modification or inform through in spite of a differing generation.
// Root updates do not consult it.
bool isForced (const StateUpdateContext& context)
{
    return (context.flags & StateUpdateContext::forceApply) != 0;
}

// Stands in wherever a root update has no apply function of its own.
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

    // Taken over before the null checks, so even an update without a source makes changes of
    // earlier generations stale.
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
    // Moving leaves the task's own pointer null, so a pooled task does not keep the state alive.
    // Without a target the local reference is simply dropped.
    std::shared_ptr<const Deletable> released = std::move (source);

    if (this->target != nullptr)
        this->target->getDisposer().release (released);

    released.reset();
    // Clearing the functions also frees whatever they captured, which would otherwise stay until
    // the task is filled again.
    apply = nullptr;
    staleFilter = nullptr;
}

void StateModelUpdateFactory::StateModelModificationUpdate::executeOn (StateModelUpdateFactoryContext& receiving)
{
    if (modification == nullptr || (generation != receiving.generation && ! isForced (context)))
        return;

    // A model id the receiver does not know drops the change without a report.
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
    if (generation != receiving.generation && ! isForced (context))
    {
        // The filter left by the last root update can rescue a stale change: with the receiver at
        // 6 and a task of 5 it is asked (6, 5, modelId), and true applies the change. With no
        // filter the change is dropped.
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
    // No stale filter is asked here, so an unforced inform needs an equal generation.
    if (generation != receiving.generation && ! isForced (context))
        return;

    if (auto* model = receiving.targetProvider->getModel (modelId))
        model->getModifier()->inform (context);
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

void StateModelUpdateFactory::postRootUpdate (const StateUpdateContext& context, std::shared_ptr<const StateModel> source,
                                              RootApply apply, StaleFilter staleFilter)
{
    auto* task = rootPool.acquire();
    task->context = context;
    task->source = std::move (source);
    // The target's number moves only when a root update executes. With the target at 4, two posts
    // before that both carry 5, and the second still applies because 5 is not below 5.
    task->generation = target->generation + 1;
    task->apply = apply ? std::move (apply) : RootApply (assignToRoot);
    task->staleFilter = std::move (staleFilter);
    addressAndPost (*task, nullptr);
}

void StateModelUpdateFactory::receiveRootUpdate (StateModelRootUpdate& received, LinkableTaskFactory* origin)
{
    // The very same source: both domains assign from one object.
    auto* task = rootPool.acquire();
    task->context = received.context;
    // Copied rather than moved, because the received task still needs its own functions and
    // source.
    task->apply = received.apply;
    task->staleFilter = received.staleFilter;
    task->source = received.source;
    // Carried over, not counted up again, so both receivers end at the same generation.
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
    // The origin's generation, not this target's: the change was made against the origin's state.
    // An origin at 5 and a receiver at 6 means the change predates the receiver's root.
    task->generation = origin.getTarget().generation;
    addressAndPost (*task, &origin);
}

void StateModelUpdateFactory::postSimpleModificationUpdate (const StateUpdateContext& context, const ModificationPayload& payload,
                                                            int32_t modelId, StateModelUpdateFactory& origin)
{
    auto* task = simplePool.acquire();
    task->context = context;
    task->payload = payload;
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
