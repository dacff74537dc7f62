#pragma once

#include "state/dispatch/AudioModificationDispatcher.h"
#include "state/dispatch/StateModelModifierEnvironment.h"

// Binds the audio copy of the document to its AudioModificationDispatcher:
// every logging root that keeps echo data starts a new echo counter, other
// nodes share their parent's; nothing is undoable or marks dirty here. Owns
// the dispatcher (shared with the installed modifiers). Message thread,
// during set-up.
class AudioModificationDispatcherEnvironment : public StateModelModifierEnvironment
{
public:
    explicit AudioModificationDispatcherEnvironment (std::shared_ptr<AudioModificationDispatcher> dispatcherToUse)
        : StateModelModifierEnvironment (ZoneContext::audioZone), dispatcher (std::move (dispatcherToUse))
    {
    }

    std::unique_ptr<StateModelModifier> createModifier (StateModel& model, Context& context) override
    {
        std::shared_ptr<StateModelModifier::Data> data;

        if (accepts (model))
        {
            auto* root = asLoggingRoot (model);

            if (root == nullptr || root->keepsEchoData())
                data = std::make_shared<AudioModificationDispatcher::Data> (model);
        }
        else if (auto* parent = context.getParent())
        {
            data = parent->getModifier()->getDataShared();
        }

        return model.createModificationModifier ({ dispatcher, std::move (data), false, false });
    }

    AudioModificationDispatcher& getDispatcher() const { return *dispatcher; }

private:
    std::shared_ptr<AudioModificationDispatcher> dispatcher;
};
