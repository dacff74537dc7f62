/*
 * Both ends ask the provider for the list afresh, so a slave that outlives the editor domain's
 * list skips the removal.
 */
#include "ui/services/TimerSlave.h"

#include "ui/services/TimerSlaves.h"

TimerSlave::TimerSlave (const ServiceProvider& provider) : serviceProvider (provider)
{
    if (auto* list = serviceProvider.getService<TimerSlaves> (ServiceDomain::editor))
        list->add (*this);
}

TimerSlave::~TimerSlave()
{
    if (auto* list = serviceProvider.getService<TimerSlaves> (ServiceDomain::editor))
        list->remove (*this);
}
