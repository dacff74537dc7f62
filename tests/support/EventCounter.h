#pragma once

#include "framework/events/EventResponder.h"

// A responder that counts the events it receives.
class EventCounter : public EventResponder
{
public:
    void handleEvent (const Event&) override { ++count; }
    int count = 0;
};
