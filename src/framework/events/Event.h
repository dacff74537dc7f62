#pragma once

#include <juce_core/juce_core.h>

// The ids of the events this product posts (7 is not used).
namespace EventIds
{
constexpr int hint = 1;              // string: a text for the editor's tip line
constexpr int message = 2;           // string: an error or message for a dialog
constexpr int audioReleased = 3;     // action: the host released the audio resources
constexpr int prepareToPlay = 4;     // action
constexpr int playbackStarted = 5;   // action
constexpr int playbackStopped = 6;   // action
constexpr int newVersion = 8;        // action: the update check found a newer version
constexpr int showNotification = 9;  // integer: the notification id
constexpr int hideNotification = 10; // integer: the notification id
} // namespace EventIds

// A small notification with an integer id, copied into a dispatch task by an
// EventFactory and delivered to the responders registered for the id.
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
