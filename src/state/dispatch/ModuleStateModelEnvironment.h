#pragma once

#include "state/dispatch/StateModelModifierEnvironment.h"
#include "state/dispatch/StateModelTreeTargetProvider.h"

#include <memory>
#include <vector>

// The state environment of one domain ("audio" or "ui"): its target provider
// first, then the shared environments (the file-path manager), then the
// modifier environment of the domain's dispatcher. Attaching a tree visits
// every node, parents first, with each environment in that order. Owns the
// target provider and the modifier environments added to it. Domain service;
// set up on the message thread.
class ModuleStateModelEnvironment : public StateModelEnvironment, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::moduleStateModelEnvironment(); }

    explicit ModuleStateModelEnvironment (std::unique_ptr<StateModelTreeTargetProvider> provider);

    // Visited after the environments already present; not owned.
    void addSharedEnvironment (StateModelEnvironment& environment) { environments.push_back (&environment); }
    void addEnvironment (std::unique_ptr<StateModelModifierEnvironment> environment);

    // Attaches the document under the member name "state".
    void addStateRoot (StateModel& model) { visitModelTree (model, "state"); }
    void visitModelTree (StateModel& model, const juce::String& memberName);

    void visit (StateModel& model, Context& context) override;

    StateModelTreeTargetProvider& getTargetProvider() const { return *targetProvider; }
    const std::vector<std::unique_ptr<StateModelModifierEnvironment>>& getModifierEnvironments() const { return modifierEnvironments; }

private:
    std::unique_ptr<StateModelTreeTargetProvider> targetProvider;
    std::vector<StateModelEnvironment*> environments;
    std::vector<std::unique_ptr<StateModelModifierEnvironment>> modifierEnvironments;
};
