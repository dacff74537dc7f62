#pragma once

#include "framework/FilePathManager.h"

// Creates the state-model environment of a module ("audio", "ui"): a target
// provider with ":" as separator and the module's name, followed by the
// shared FilePathManager. Instance domain, message thread.
//
// The environments themselves come with the state framework's modification
// dispatchers; until then the factory only holds the FilePathManager and the
// domains are set up without module environments.
class ModuleStateModelEnvironmentFactory : public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::moduleStateModelEnvironmentFactory(); }

    explicit ModuleStateModelEnvironmentFactory (FilePathManager* manager) : filePathManager (manager) {}

    FilePathManager* getFilePathManager() const { return filePathManager; }

private:
    FilePathManager* filePathManager;
};
