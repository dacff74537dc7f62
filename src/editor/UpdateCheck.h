#pragma once

#include "framework/services/Service.h"
#include "framework/workers/Worker.h"

#include <mutex>

class Preferences;

// Asks the maker's server whether a newer version exists. Runs on its own
// worker thread, started once per instance, the first time an editor of the
// instance is set up; owned by the instance's WorkerHandler.
//
// This form only reads what the last check stored; the server exchange comes
// later.
class UpdateCheck : public Service, public Worker
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::updateCheck(); }

    explicit UpdateCheck (const ServiceProvider& provider);
    ~UpdateCheck() override;

    bool isStarted() const { return started; }
    void markStarted() { started = true; }

    // The message the last check received ("LastUpdateCheckMessage"), once
    // the worker has run.
    juce::String getLastMessage() const;

    void run() override;

private:
    Preferences* preferences = nullptr;
    bool started = false;

    mutable std::mutex lock;
    juce::String lastMessage;
};
