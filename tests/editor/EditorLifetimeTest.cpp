#include "audio/processor/AudioProcessor.h"
#include "editor/AudioEditorBase.h"
#include "framework/events/Event.h"
#include "framework/events/EventFactory.h"
#include "framework/factory/ProductFactoryBase.h"
#include "framework/tasks/TaskQueue.h"
#include "plugin_state/document/PluginState.h"
#include "support/BlockThread.h"
#include "support/DisplayRig.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryFolder.h"
#include "ui/lookandfeel/DmLookAndFeel.h"
#include "ui/menus/CallbackPopupMenu.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#if defined(__has_feature)
 #if __has_feature(address_sanitizer)
  #define TIDEWELL_LEAK_CHECK 1
  #include <sanitizer/lsan_interface.h>
 #endif
#elif defined(__SANITIZE_ADDRESS__)
 #define TIDEWELL_LEAK_CHECK 1
 #include <sanitizer/lsan_interface.h>
#endif

// A host opens and closes the editor while its audio thread runs blocks, and
// closes it at the awkward moments: before the editor's asynchronous
// start-up has run, with a popup menu open, with a message for the user
// being shown, in the middle of a drag. After every close the message loop
// runs on, so that anything the editor left queued meets a deleted editor.
// The sanitizer tree runs this with leak detection: a use after free, a
// leaked editor or a leaked menu window fails it there.

namespace
{
enum class Moment
{
    settled,           // start-up done, painted once
    startUpPending,    // closed before the message loop ran at all
    popupOpen,         // a popup menu of the editor is showing
    messageShown,      // a message for the user (event 2) arrived just before
    dragging,          // the left button went down on the editor and moved
};

const char* nameOf (Moment m)
{
    switch (m)
    {
        case Moment::settled: return "settled";
        case Moment::startUpPending: return "start-up pending";
        case Moment::popupOpen: return "popup open";
        case Moment::messageShown: return "message shown";
        case Moment::dragging: return "dragging";
    }
    return "?";
}

constexpr Moment moments[] = { Moment::settled, Moment::startUpPending, Moment::popupOpen, Moment::messageShown,
                               Moment::dragging };

void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

// The editor's start-up ends with it registering itself in the editor domain.
bool waitForStartUp (const ServiceProvider& provider)
{
    return DisplayRig::waitFor ([&] { return provider.getService<AudioEditorBase> (ServiceDomain::editor) != nullptr; },
                                3000);
}

int modalComponents() { return juce::ModalComponentManager::getInstance()->getNumModalComponents(); }

void sendMouse (juce::Component& editor, juce::Point<float> at, juce::ModifierKeys buttons)
{
    if (auto* peer = editor.getPeer())
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
}

// Everything a close must leave behind: no editor state, no editor
// services, no window of the editor's.
void expectClosedCleanly (AudioProcessor& processor, PluginState& messageDocument, const std::string& where)
{
    EXPECT_FALSE (messageDocument.metaData.editorOpen.getValue()) << where;
    EXPECT_EQ (processor.getServiceProvider().entryCount (ServiceDomain::editor), 0u) << where;
    pump (30);
    EXPECT_EQ (modalComponents(), 0) << where << ": a menu or modal window outlived the editor";
    EXPECT_EQ (processor.getServiceProvider().entryCount (ServiceDomain::editor), 0u) << where << ", after the loop ran";
}
} // namespace

TEST (EditorLifetimeThreadedOnDisplay, fiftyEditorsClosedAtAwkwardMomentsWhileBlocksRun)
{
    const bool display = DesktopMouse::hasDisplay();
    // The editor's preferences (zoom, OpenGL) as a fresh user has them.
    TemporaryFolder config;
    ScopedEnvironmentVariable configHome ("XDG_CONFIG_HOME", config.get().getFullPathName().toStdString());
    AudioProcessor processor;
    auto* messageDocument = dynamic_cast<PluginState*> (
        processor.getProductFactory().getService<PluginStateBase> (ServiceDomain::message));
    ASSERT_NE (messageDocument, nullptr);
    auto* messageQueue = processor.getProductFactory().getService<TaskQueue> (ServiceDomain::message);
    ASSERT_NE (messageQueue, nullptr);
    BlockThread audio (processor);

    int menuActionsRun = 0, skipped = 0;
    for (int opening = 0; opening < 50; ++opening)
    {
        const auto moment = moments[(size_t) opening % std::size (moments)];
        const auto where = std::string ("opening ") + std::to_string (opening) + ", " + nameOf (moment);
        const bool needsWindow = moment == Moment::popupOpen || moment == Moment::dragging;
        if (needsWindow && ! display)
        {
            ++skipped;
            continue;
        }

        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        ASSERT_NE (editor, nullptr) << where;
        EXPECT_TRUE (messageDocument->metaData.editorOpen.getValue()) << where;
        const auto& provider = processor.getServiceProvider();

        if (display && moment != Moment::startUpPending)
        {
            // As a host shows it: a window of its own on the desktop.
            editor->addToDesktop (0);
            editor->setVisible (true);
        }

        if (moment != Moment::startUpPending)
        {
            ASSERT_TRUE (waitForStartUp (provider)) << where;
            audio.waitForBlocks (2);
            messageQueue->runPending();
            pump (60);   // the shared 50 ms tick runs at least once
        }

        switch (moment)
        {
            case Moment::settled:
            {
                const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
                EXPECT_EQ (image.getWidth(), editor->getWidth()) << where;
                break;
            }
            case Moment::startUpPending:
                break;
            case Moment::popupOpen:
            {
                auto* lookAndFeel = provider.getService<DmLookAndFeel> (ServiceDomain::editor);
                ASSERT_NE (lookAndFeel, nullptr) << where;
                {
                    CallbackPopupMenu menu (provider, lookAndFeel);
                    menu.addItem ([&] { ++menuActionsRun; }, "First");
                    menu.addItem ([&] { ++menuActionsRun; }, "Second");
                    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (editor.get()));
                }
                EXPECT_TRUE (DisplayRig::waitFor ([] { return modalComponents() > 0; }, 3000)) << where;
                break;
            }
            case Moment::messageShown:
                if (auto* events = provider.getService<EventFactory> (ServiceDomain::editor))
                    events->postStringEvent (EventIds::message, "A message shown while the editor closes");
                pump (30);
                break;
            case Moment::dragging:
            {
                const auto centre = editor->getLocalBounds().getCentre().toFloat();
                const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
                sendMouse (*editor, centre, left);
                pump (10);
                for (int step = 1; step <= 5; ++step)
                {
                    sendMouse (*editor, centre + juce::Point<float> (8.0f * (float) step, 3.0f * (float) step), left);
                    pump (5);
                }
                break;
            }
        }

        // The host's close: the processor hears of it, then the editor goes.
        processor.editorBeingDeleted (editor.get());
        editor.reset();
        expectClosedCleanly (processor, *messageDocument, where);
        messageQueue->runPending();
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
        audio.waitForBlocks (1);
    }

    EXPECT_EQ (menuActionsRun, 0) << "a menu chose an item nobody clicked";
    const int blocks = audio.blockCount();
    audio.stop();
    EXPECT_GT (blocks, 100);
    if (AudioThreadGuard::isAvailable())
    {
        EXPECT_EQ (audio.allocationCount(), 0) << "in " << blocks << " blocks";
        EXPECT_EQ (audio.lockCount(), 0) << "in " << blocks << " blocks";
    }
    if (skipped > 0)
        std::cout << "[          ] " << skipped << " closings skipped: they need a display (run under xvfb-run)\n";
    messageQueue->runPending();
    pump (10);

#if TIDEWELL_LEAK_CHECK
    // Here rather than only at exit, so that a leak is laid at this test's
    // door (anything unreachable by now, from this test or an earlier one).
    EXPECT_EQ (__lsan_do_recoverable_leak_check(), 0) << "leaks: see the report above";
#endif
}
