#pragma once

#include "framework/events/AbstractEventDispatcher.h"

// The dispatcher each domain creates; registered under "AbstractEventDispatcher".
class EventDispatcher : public AbstractEventDispatcher
{
};
