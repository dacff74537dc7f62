#pragma once

#include "framework/services/Service.h"

#include <functional>

// Runs one function when it is destroyed. Filled last into a domain, it is the
// first thing released when that domain is cleared.
class DestructionService : public Service
{
public:
    explicit DestructionService (std::function<void()> onDestroy) : function (std::move (onDestroy)) {}

    ~DestructionService() override
    {
        if (function)
            function();
    }

private:
    std::function<void()> function;
};
