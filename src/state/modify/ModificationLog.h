#pragma once

#include "state/model/AbstractBroadcaster.h"

#include <cstdint>
#include <iterator>
#include <list>
#include <memory>

// The undo log family: steps, listeners, the target provider and the log
// itself, over a modifier type, a context type and a modification type.

// One recorded step: the modification that makes a change and the one that
// undoes it.
template <typename Modification>
class ModificationLogStep
{
public:
    ModificationLogStep (std::shared_ptr<Modification> forwardModification, std::shared_ptr<Modification> inverseModification)
        : forward (std::move (forwardModification)), inverse (std::move (inverseModification))
    {
    }

    virtual ~ModificationLogStep() = default;

    std::shared_ptr<Modification> forward;
    std::shared_ptr<Modification> inverse;
};

// Told when undo or redo availability may have changed and before a logged
// modification is applied.
template <typename Modifier, typename Context, typename Modification>
class AbstractModificationLogListener
{
public:
    virtual ~AbstractModificationLogListener() = default;
    virtual void availabilityChanged (bool /*redoAvailable*/, bool /*undoAvailable*/) {}
    virtual void modificationPerformed (const Context&, Modifier& /*target*/,
                                        const std::shared_ptr<Modification>&, bool /*undo*/) {}
};

// Turns a modification into the modifier it applies to and gives that
// modifier's plain context.
template <typename Modifier, typename Context, typename Modification>
class ModificationTargetProvider
{
public:
    virtual ~ModificationTargetProvider() = default;
    // Null when the modification's node is unknown.
    virtual Modifier* getTarget (const Modification& modification) = 0;
    virtual Context getContext (Modifier& target) = 0;
};

// The undo log of one logging root: a list of steps, oldest first, and a
// position; steps before it are done, the one at it and all after it undone.
// At most maxSteps are kept; the oldest goes first. Nothing re-applies an
// undone step: the next added step discards them. Message thread only.
template <typename Modifier, typename Context, typename Modification>
class ModificationLog : public AbstractBroadcaster<AbstractModificationLogListener<Modifier, Context, Modification>>
{
public:
    using Listener = AbstractModificationLogListener<Modifier, Context, Modification>;
    using Step = ModificationLogStep<Modification>;

    explicit ModificationLog (int32_t maximumSteps) : maxSteps (maximumSteps) {}

    // Appends a step without applying it; the position then stands at the
    // new step, and a caller that has applied the change moves on itself.
    void addStep (std::shared_ptr<Modification> forward, std::shared_ptr<Modification> inverse)
    {
        if (maxSteps <= 0)
            return;

        steps.erase (position, steps.end());
        steps.emplace_back (std::move (forward), std::move (inverse));

        while ((int64_t) steps.size() > (int64_t) maxSteps)
            steps.pop_front();

        position = std::prev (steps.end());
        informListeners();
    }

    // Moves the position past the step at it (a step just added and applied).
    void moveForward()
    {
        if (position != steps.end())
            ++position;
    }

    // Tells the listeners, then applies.
    void informAndApply (const Context& context, Modifier& target, const std::shared_ptr<Modification>& modification, bool undo)
    {
        this->callListenersWith ([&] (Listener& listener) { listener.modificationPerformed (context, target, modification, undo); });

        if (modification != nullptr)
            modification->apply (target, context);
    }

    void informListeners()
    {
        const auto redo = canRedo();
        const auto undo = canUndo();
        this->callListenersWith ([redo, undo] (Listener& listener) { listener.availabilityChanged (redo, undo); });
    }

    bool canUndo() const { return position != steps.begin(); }
    bool canRedo() const { return position != steps.end(); }

    // Forgets every step. A gesture pending on the log (an editor grouping a
    // drag into one step) is dropped with them: its step would lead from a
    // state the cleared history no longer holds (a load arriving mid-drag)
    // and undo the clearing change. The log records again.
    void clear()
    {
        steps.clear();
        position = steps.end();
        pending = false;
        enabled = true;
        informListeners();
    }

    const Step* getLastDoneStep() const { return canUndo() ? &*std::prev (position) : nullptr; }
    int getNumSteps() const { return (int) steps.size(); }
    int32_t getMaxSteps() const { return maxSteps; }

    // Recording adds steps only while enabled; pending is set while an editor
    // groups a gesture into one step.
    bool enabled = true;
    bool pending = false;

protected:
    std::list<Step> steps;
    typename std::list<Step>::iterator position = steps.end();
    int32_t maxSteps;
};

// A log that finds the targets of its modifications itself, so that it can
// undo.
template <typename Modifier, typename Context, typename Modification>
class TargetedModificationLog : public ModificationLog<Modifier, Context, Modification>
{
public:
    using TargetProvider = ModificationTargetProvider<Modifier, Context, Modification>;

    TargetedModificationLog (int32_t maximumSteps, TargetProvider& provider)
        : ModificationLog<Modifier, Context, Modification> (maximumSteps), targetProvider (provider)
    {
    }

    // Undoes the last done step; nothing when there is none or its node is
    // unknown.
    void undo()
    {
        if (! this->canUndo())
            return;

        auto inverse = std::prev (this->position)->inverse;
        auto* target = inverse != nullptr ? targetProvider.getTarget (*inverse) : nullptr;

        if (target == nullptr)
            return;

        const auto context = targetProvider.getContext (*target);
        --this->position;
        this->informAndApply (context, *target, inverse, true);
        this->informListeners();
    }

    TargetProvider& getTargetProvider() const { return targetProvider; }

private:
    TargetProvider& targetProvider;
};
