#pragma once

#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <string>

// Points the user's configuration folder (where the preferences live) at a
// temporary one while it lives, so that a test's preferences neither read
// nor change the user's own.
class TemporaryConfigHome
{
public:
    TemporaryConfigHome()
    {
        if (const char* old = std::getenv ("XDG_CONFIG_HOME"))
            previous = old;
        ::setenv ("XDG_CONFIG_HOME", folder.get().getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryConfigHome()
    {
        if (previous.empty())
            ::unsetenv ("XDG_CONFIG_HOME");
        else
            ::setenv ("XDG_CONFIG_HOME", previous.c_str(), 1);
    }

    TemporaryConfigHome (const TemporaryConfigHome&) = delete;
    TemporaryConfigHome& operator= (const TemporaryConfigHome&) = delete;

private:
    TemporaryFolder folder;
    std::string previous;
};
