/*
 * Carries a task that has run in one factory on to the factories linked to it. Once executed, a
 * task reports to its primary, whose broadcaster calls the outgoing links; each passes it to its
 * target factory, where a pipe found by the task's name key handles it. The origin stamped before
 * posting travels along and keeps a task from going back to where it began.
 */
#include "framework/tasks/LinkableTaskFactory.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace
{
juce::String readableTypeName (const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle (type.name(), nullptr, nullptr, &status);
    // The string copies the text, so the malloc'ed buffer can be freed right after; freeing null
    // is harmless.
    juce::String result (status == 0 && demangled != nullptr ? demangled : type.name());
    std::free (demangled);
    return result;
}
} // namespace

void LinkableTaskFactory::LinkableTask::run()
{
    execute();
    // Primary stays null on a task that was never addressed. Forwarding happens inside run, before
    // the queue disposes of the task, so receivers still see it whole.
    if (primary != nullptr)
        primary->informLinks (*this, origin);
    runEnded();
}

void LinkableTaskFactory::LinkableTaskFactoryLink::taskRan (LinkableTask& task, LinkableTaskFactory* origin)
{
    // With A and B linked both ways, a task from A reaches B; a task B then posts with origin A
    // stops at the link back to A.
    if (to != origin)
        to->receiveFromLink (task, origin);
}

LinkableTaskFactory::LinkableTaskFactory (LinkableTaskFactory* primaryFactory)
    : primary (primaryFactory != nullptr ? primaryFactory : this)
{
}

LinkableTaskFactory::~LinkableTaskFactory()
{
    unlink (*this);
    pipes.clear();
    ownedPipes.clear();
}

void LinkableTaskFactory::link (LinkableTaskFactory& from, LinkableTaskFactory& to)
{
    auto owned = std::make_unique<LinkableTaskFactoryLink> (from, to);
    auto* created = owned.get();
    to.incomingLinks.push_back (created);
    from.outgoingLinks.push_back (std::move (owned));
    from.broadcaster.addListener (created);

    // The first notification of a broadcaster allocates its loop bookkeeping;
    // do it here, on the message thread, rather than in the first task run on
    // the audio thread.
    from.broadcaster.callListenersWith ([] (LinkableTaskFactoryListener&) {});
}

void LinkableTaskFactory::unlink (LinkableTaskFactory& factory)
{
    // The receiving factories hold plain pointers to these links, so those go first, before
    // clear() destroys the links.
    for (auto& link : factory.outgoingLinks)
    {
        auto& incoming = link->to->incomingLinks;
        incoming.erase (std::remove (incoming.begin(), incoming.end(), link.get()), incoming.end());
    }

    for (auto* link : factory.incomingLinks)
    {
        // Deleting the link detaches it from its factory's broadcaster.
        auto& outgoing = link->from->outgoingLinks;
        outgoing.erase (std::remove_if (outgoing.begin(), outgoing.end(),
                                        [link] (const auto& owned) { return owned.get() == link; }),
                        outgoing.end());
    }

    factory.incomingLinks.clear();
    factory.outgoingLinks.clear();
}

void LinkableTaskFactory::addPipe (std::unique_ptr<AbstractPipe> pipe)
{
    if (pipe == nullptr)
        return;

    // Keys match by address, not by text. A later pipe for the same key takes over the lookup.
    for (auto* key : pipe->getTaskTypes())
        pipes[key] = pipe.get();
    ownedPipes.push_back (std::move (pipe));
}

juce::String LinkableTaskFactory::getFactoryName() const
{
    auto* attached = queue.load();
    auto text = (attached != nullptr ? attached->getName() : juce::String()) + ":" + readableTypeName (typeid (*this));

    if (isBound())
        text << "(" << primary->getFactoryName() << ")";
    return text;
}

void LinkableTaskFactory::receiveFromLink (LinkableTask& task, LinkableTaskFactory* origin)
{
    const auto* key = task.name();
    if (key == nullptr)
        return;

    auto found = pipes.find (key);
    if (found != pipes.end())
        found->second->handle (task, origin);
}

void LinkableTaskFactory::informLinks (LinkableTask& task, LinkableTaskFactory* origin)
{
    broadcaster.callListenersWith ([&task, origin] (LinkableTaskFactoryListener& listener)
    {
        listener.taskRan (task, origin);
    });
}

void LinkableTaskFactory::addressAndPost (LinkableTask& task, LinkableTaskFactory* origin)
{
    address (task, origin);
    handToQueue (task);
}

void LinkableTaskFactory::address (LinkableTask& task, LinkableTaskFactory* origin) const
{
    task.primary = primary;
    task.origin = (origin == nullptr || origin == this) ? primary : origin;
}

void LinkableTaskFactory::handToQueue (LinkableTask& task)
{
    auto* target = queue.load();
    // After a successful post the task may already have run and been disposed of, so it must not
    // be touched here.
    if (target == nullptr || ! target->post (&task))
        task.dispose();
}
