#pragma once

#include "ActionScript.h"
#include "HostOptions.h"
#include "LoopPlayer.h"
#include "XServerConnection.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <deque>
#include <functional>

// The host's editor mode: opens the plug-in's editor in a top-level window
// as a DAW does, loops the input file through the plug-in on an audio thread
// of its own while the window is open, plays the action script into the
// window, writes snapshots, and after closing saves the state.
//
// The editor's start-up is asynchronous and its timers run every 50 ms, so
// nothing is played or shot before startUpMs have passed since the window
// appeared and the plug-in has drawn into the window (on a loaded machine
// that can take longer; after drawnTimeoutMs the session fails), and every
// snapshot waits settleMs after the action before it.
// Message thread; the owner keeps it, and the plug-in, until onFinished ran.
class EditorSession : private juce::Timer
{
public:
    using Finished = std::function<void (const juce::Result&)>;

    static constexpr int unzoomedEditorWidth = 604;   // the editor's width at 100 %
    static constexpr int startUpMs = 500;
    static constexpr int settleMs = 200;
    static constexpr int stepMs = 15;                 // between two pointer or key events
    static constexpr int drawnTimeoutMs = 20000;

    EditorSession (juce::AudioPluginInstance& plugin, const HostOptions& options);
    ~EditorSession() override;

    // Returns at once; `onFinished` is called on the message thread.
    void start (Finished onFinished);

private:
    class Window;

    struct Step
    {
        int delayMs = stepMs;                 // before it runs
        std::function<juce::Result()> run;
    };

    juce::Result open();
    void queueAction (const ActionScript::Action& action);
    void queue (int delayMs, std::function<juce::Result()> run);
    void timerCallback() override;
    void finish (juce::Result result);

    // Unzoomed editor pixels to screen pixels, following the window's current size.
    juce::Point<int> toScreen (juce::Point<double> editorPoint) const;
    juce::Result pointerTo (juce::Point<double> editorPoint);
    juce::Result shot (const juce::File& file);
    // Passes once the window shows more than the black it is filled with
    // before the plug-in draws; until then it runs again a step later.
    juce::Result waitUntilDrawn (int waitedMs);
    juce::Result closeAndSave();

    juce::AudioPluginInstance& plugin;
    const HostOptions& options;
    ActionScript script;
    XServerConnection server;
    LoopPlayer player;
    std::unique_ptr<Window> window;
    std::deque<Step> steps;
    Finished onFinished;
    bool finished = false;
};
