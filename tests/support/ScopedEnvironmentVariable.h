#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets (or, with no value, removes) one environment variable while it lives
// and puts the earlier value back afterwards. Test thread only.
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* variableName, std::optional<std::string> value) : name (variableName)
    {
        if (const char* old = std::getenv (name))
            previous = old;

        if (value.has_value())
            ::setenv (name, value->c_str(), 1);
        else
            ::unsetenv (name);
    }

    ~ScopedEnvironmentVariable()
    {
        if (previous.has_value())
            ::setenv (name, previous->c_str(), 1);
        else
            ::unsetenv (name);
    }

    ScopedEnvironmentVariable (const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator= (const ScopedEnvironmentVariable&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};
