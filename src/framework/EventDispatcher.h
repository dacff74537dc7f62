#pragma once

#include "framework/AbstractEventDispatcher.h"

// The dispatcher each domain creates; registered under "AbstractEventDispatcher".
class EventDispatcher : public AbstractEventDispatcher
{
};
