/*
 * Packs a host rename into a pooled task on the posting thread and applies it to the audio copy
 * when the queue runs that task.
 */
#include "audio/host/ProgramNameUpdateFactory.h"

#include "state/modify/SimpleStateModelModification.h"

void ProgramNameUpdateFactory::RenameTask::run()
{
    if (target == nullptr || modification == nullptr)
        return;

    // Held here, the old text loses its last reference on a posting thread.
    replaced = target->getValue();
    target->getModifier()->modify (modification, StateUpdateContext::ofKind (StateUpdateContext::hostChange));
}

ProgramNameUpdateFactory::ProgramNameUpdateFactory (SimpleStateModel<juce::String>& audioProgramName)
    : target (audioProgramName), pool (4, 4, true)
{
}

ProgramNameUpdateFactory::~ProgramNameUpdateFactory() = default;

void ProgramNameUpdateFactory::postRename (const juce::String& name)
{
    auto* task = pool.acquire();
    task->target = &target;
    // The fields are filled before the post: once it succeeds the consumer may run the task at any
    // moment, so nothing here may touch them afterwards.
    task->modification = std::make_shared<SimpleStateModelModification<juce::String>> (target.getId(), name);
    task->replaced = {};

    auto* attached = queue.load();
    if (attached == nullptr || ! attached->post (task))
        task->dispose();
}

juce::String ProgramNameUpdateFactory::getFactoryName() const
{
    auto* attached = queue.load();
    return (attached != nullptr ? attached->getName() : juce::String()) + ":ProgramNameUpdateFactory";
}
