#pragma once

#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "state/dispatch/StateModelEnvironment.h"

#include <juce_core/juce_core.h>

// Resolves file-valued state models: a table from path text to the object a
// path stands for. It joins every module state environment so that such
// models would be resolved when a tree is attached; no state of this product
// is file-valued and nothing fills the table. Instance domain, message thread.
class FilePathManager : public StateModelEnvironment, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::filePathManager(); }

    FilePathManager() = default;

    // The object registered for `path`, or null (not owned).
    Deletable* find (const juce::String& path) const { return table[path]; }

    int size() const { return table.size(); }

    // Only file-valued nodes would be resolved, and no node kind of this
    // system is one.
    void visit (StateModel&, Context&) override {}

private:
    juce::HashMap<juce::String, Deletable*> table { 101 };
};
