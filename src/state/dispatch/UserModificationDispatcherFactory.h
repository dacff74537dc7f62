#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "state/dispatch/UserModificationDispatcher.h"

// Optional instance-domain service through which a product supplies its own
// message-side dispatcher; without it, or when it answers null, the default
// UserModificationDispatcher is used. Asked once, on the message thread,
// while the message domain is set up.
class UserModificationDispatcherFactory : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::userModificationDispatcherFactory(); }

    virtual std::shared_ptr<UserModificationDispatcher> createUserModificationDispatcher (StateModel* document,
                                                                                       StateModelUpdateFactory& messageFactory) = 0;
};
