#pragma once

#include "framework/services/Deletable.h"

// Base of every object that can be registered in a ServiceProvider. Classes
// usually derive from it as a second or third base; the registry stores the
// address of this sub-object.
class Service : public virtual Deletable
{
public:
    ~Service() override = default;
};
