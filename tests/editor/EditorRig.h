#pragma once

#include "audio/processor/AudioProcessor.h"
#include "editor/AudioEditor.h"
#include "editor/screen/MainScreen.h"
#include "framework/events/AbstractEventDispatcher.h"
#include "framework/events/CollectingEventFactory.h"
#include "framework/events/Event.h"
#include "framework/events/EventResponder.h"
#include "plugin_state/document/PluginState.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryFolder.h"
#include "ui/controls/click/SetControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The product's processor with its editor open, as a host opens it, without
// a window: the editor's content is built once its start-up has run. The
// preferences live in a folder of the rig's own.
struct EditorRig
{
    EditorRig()
    {
        editorComponent.reset (processor.createEditorIfNeeded());
        editor = dynamic_cast<AudioEditor*> (editorComponent.get());
        EXPECT_NE (editor, nullptr);
        EXPECT_TRUE (pumpUntil ([this] { return editor != nullptr && editor->isSetUp() && editor->getMainScreen() != nullptr; }));
        document = dynamic_cast<PluginState*> (provider().getService<PluginStateBase> (ServiceDomain::editor));
        EXPECT_NE (document, nullptr);
    }

    ~EditorRig()
    {
        editorComponent.reset();
        pump (20);
    }

    const ServiceProvider& provider() { return processor.getServiceProvider(); }

    static void pump (int ms) { juce::MessageManager::getInstance()->runDispatchLoopUntil (ms); }

    // Pumps the message loop until the condition holds, for up to `ms`.
    static bool pumpUntil (const std::function<bool()>& condition, int ms = 2000)
    {
        for (int waited = 0; waited < ms && ! condition(); waited += 10)
            pump (10);
        return condition();
    }

    // Every component of the tree of type T that passes the test, in tree order.
    template <typename T>
    static std::vector<T*> find (juce::Component& root, const std::function<bool (T&)>& test = {})
    {
        std::vector<T*> found;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            if (auto* t = dynamic_cast<T*> (&c))
                if (! test || test (*t))
                    found.push_back (t);
            for (auto* child : c.getChildren())
                walk (*child);
        };
        walk (root);
        return found;
    }

    // The set control bound to the adapter that sets the index.
    SetControl* setControl (ValueAdapter& adapter, int index)
    {
        auto all = find<SetControl> (*editor, [&] (SetControl& c) { return c.valueAdapter() == &adapter && c.getValueIndex() == index; });
        return all.size() == 1 ? all.front() : nullptr;
    }

    template <typename T>
    T* controlOf (ValueAdapter& adapter)
    {
        auto all = find<T> (*editor, [&] (T& c) { return c.valueAdapter() == &adapter; });
        return all.size() == 1 ? all.front() : nullptr;
    }

    TemporaryFolder configFolder;
    ScopedEnvironmentVariable configHome { "XDG_CONFIG_HOME", configFolder.get().getFullPathName().toStdString() };
    AudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editorComponent;
    AudioEditor* editor = nullptr;
    PluginState* document = nullptr;
};

// Collects the texts of the message events (id 2) of the editor domain. The
// messages are let through at once, as the editor's dialogs let them through
// when they can show them.
struct MessageRecorder : public EventResponder
{
    explicit MessageRecorder (const ServiceProvider& provider)
        : dispatcher (provider.getService<AbstractEventDispatcher> (ServiceDomain::editor))
    {
        if (dispatcher != nullptr)
            dispatcher->addListener (this, EventIds::message);
        if (auto* collecting = dynamic_cast<CollectingEventFactory*> (provider.getService<EventFactory> (ServiceDomain::editor)))
            collecting->stopCollecting();
    }

    ~MessageRecorder() override
    {
        if (dispatcher != nullptr)
            dispatcher->removeListener (this);
    }

    void handleEvent (const Event& event) override { texts.add (event.getText()); }

    AbstractEventDispatcher* dispatcher;
    juce::StringArray texts;
};
