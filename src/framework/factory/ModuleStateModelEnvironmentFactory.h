#pragma once

#include "framework/services/FilePathManager.h"
#include "state/dispatch/ModuleStateModelEnvironment.h"

// Creates the state-model environment of a module ("audio", "ui"): a target
// provider with ":" as separator and the module's name, followed by the
// shared FilePathManager. Instance domain, message thread.
class ModuleStateModelEnvironmentFactory : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::moduleStateModelEnvironmentFactory(); }

    explicit ModuleStateModelEnvironmentFactory (FilePathManager* manager) : filePathManager (manager) {}

    FilePathManager* getFilePathManager() const { return filePathManager; }

    // A new environment for the module; the caller owns it.
    std::unique_ptr<ModuleStateModelEnvironment> create (const juce::String& moduleName) const
    {
        auto environment = std::make_unique<ModuleStateModelEnvironment> (std::make_unique<StateModelTreeTargetProvider> (moduleName));

        if (filePathManager != nullptr)
            environment->addSharedEnvironment (*filePathManager);

        return environment;
    }

private:
    FilePathManager* filePathManager;
};
