#pragma once

#include <juce_core/juce_core.h>

// A small notification with an integer id, copied into a dispatch task by an
// EventFactory and delivered to the responders registered for the id. Event
// ids: 1 tip-line text, 2 message for a dialog, 3 audio resources released,
// 4 prepare to play, 5 playback started, 6 playback stopped, 8 newer version
// available, 9 show and 10 hide a notification.
class Event
{
public:
    enum Kind : int
    {
        action = 1,
        integer = 2,
        string = 3
    };

    virtual ~Event() = default;

    virtual int getIntValue() const { return 0; }
    virtual bool getBoolValue() const { return false; }
    virtual int getSecondIntValue() const { return 0; }
    virtual juce::String getText() const { return {}; }

    int kind;
    int id;

protected:
    Event (int eventKind, int eventId) : kind (eventKind), id (eventId) {}
    Event (const Event&) = default;
    Event& operator= (const Event&) = default;
};

class ActionEvent : public Event
{
public:
    explicit ActionEvent (int eventId = 0) : Event (action, eventId) {}
};

class IntEvent : public Event
{
public:
    explicit IntEvent (int eventId = 0, int value = 0, int secondValue = 0, bool flag = false)
        : Event (integer, eventId), intValue (value), secondIntValue (secondValue), boolValue (flag) {}

    int getIntValue() const override { return intValue; }
    bool getBoolValue() const override { return boolValue; }
    int getSecondIntValue() const override { return secondIntValue; }

    int intValue;
    int secondIntValue;
    bool boolValue;
};

class StringEvent : public Event
{
public:
    explicit StringEvent (int eventId = 0, const juce::String& eventText = {})
        : Event (string, eventId), text (eventText) {}

    juce::String getText() const override { return text; }

    juce::String text;
};
