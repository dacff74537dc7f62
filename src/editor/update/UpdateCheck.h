#pragma once

#include "editor/web/WebThread.h"
#include "framework/services/Service.h"

#include <memory>

class EventFactory;
class Preferences;

// Asks the connect service, at most every 48 hours (30 minutes after a failed
// try), whether there is news about a new version, and keeps its message.
// A message that differs from the last one is stored and announced with
// event 8. One per plug-in instance, owned by the instance's WorkerHandler;
// its worker is started once, by the first editor that finishes its
// start-up, and runs one check. An empty endpoint switches it off.
//
// The message is written on the worker thread and read on the message
// thread: it is published as one immutable record, so a reader sees the old
// or the new text whole.
class UpdateCheck : public WebThread, public Service
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::updateCheck(); }

    explicit UpdateCheck (const ServiceProvider& provider, ConnectSettings settings = ConnectSettings::fromBuild());
    ~UpdateCheck() override;

    // The first call marks the check started and starts its worker; later
    // calls do nothing. Message thread.
    bool startOnce();
    bool isStarted() const { return started; }

    // The last message received ("LastUpdateCheckMessage" until a check
    // brings a new one). Any thread.
    juce::String getMessage() const;

    void run() override;

private:
    void publish (const juce::String& text);

    Preferences* preferences = nullptr;
    EventFactory* events = nullptr;
    std::shared_ptr<const juce::String> message;
    bool started = false;
};
