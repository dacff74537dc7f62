#include "audio/processor/AudioProcessor.h"
#include "editor/scope/OscilloscopePainter.h"
#include "editor/update/UpdateCheck.h"
#include "framework/factory/ProductFactoryBase.h"
#include "framework/preferences/PreferenceKeys.h"
#include "framework/preferences/Preferences.h"
#include "framework/services/SharedObjects.h"
#include "framework/tasks/TaskQueue.h"
#include "support/BlockThread.h"
#include "support/ScopePaintModes.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

// The editor's two meeting points with other threads, run by the thread
// sanitizer tree (its filter takes every "Threaded" suite): the oscilloscope
// reads the capture's column records while the audio thread writes them,
// and the update check's worker publishes its message and posts its event
// while the message thread opens and closes editors and reads the message.

namespace
{
void pump (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }

int filledColumns (const ScopeColumnBuffer& buffer)
{
    int filled = 0;
    for (int c = 0; c < ScopeColumnBuffer::maxColumns; ++c)
        filled += buffer.readColumn (0, c).filled > 0.0f ? 1 : 0;
    return filled;
}
} // namespace

TEST (ScopeReadThreaded, theEditorReadsTheCaptureRecordsWhileBlocksWriteThem)
{
    TemporaryFolder config;
    ScopedEnvironmentVariable configHome ("XDG_CONFIG_HOME", config.get().getFullPathName().toStdString());
    AudioProcessor processor;
    auto* shared = processor.getProductFactory().getService<SharedObjects> (ServiceDomain::instance);
    ASSERT_NE (shared, nullptr);
    auto* messageQueue = processor.getProductFactory().getService<TaskQueue> (ServiceDomain::message);
    ASSERT_NE (messageQueue, nullptr);

    // The open editor switches the capture on.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    BlockThread audio (processor);

    const auto modes = ScopePaintModes::all();
    OscilloscopePainter painter;
    juce::Image image (juce::Image::ARGB, ScopeColumnBuffer::maxColumns, 120, true);
    int mostFilled = 0;
    for (int frame = 0; frame < 240; ++frame)
    {
        ScopePaintModes::paintFrame (painter, image, modes, frame, SharedObjects::numScopeBuffers,
                                     [&] (int layer) -> ScopeColumnBuffer& { return shared->getScopeBuffer (layer); });
        mostFilled = std::max (mostFilled, filledColumns (shared->getScopeBuffer (0)));

        // The view asks for its width now and then, as a resize does; the
        // capture takes the count at its next reset.
        if (frame % 60 == 30)
            for (int layer = 0; layer < SharedObjects::numScopeBuffers; ++layer)
                shared->getScopeBuffer (layer).setColumnCount (frame % 120 == 30 ? 200 : ScopeColumnBuffer::maxColumns);

        // The host's message thread: the processor's timer, the editor's
        // own view repainting from the same records, a full repaint.
        if (frame % 8 == 0)
        {
            messageQueue->runPending();
            pump (2);
            editor->createComponentSnapshot (editor->getLocalBounds());
        }
        audio.waitForBlocks (1);
    }
    audio.stop();
    EXPECT_GT (mostFilled, 0) << "the capture never wrote a column while the editor was open";

    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

namespace
{
// The instance's update check with its exchange replaced by a reply that
// takes a while, so that the worker is busy while editors come and go.
class SlowUpdateCheck : public UpdateCheck
{
public:
    SlowUpdateCheck (const ServiceProvider& provider, int delayMs, juce::String reply)
        : UpdateCheck (provider, { "http://127.0.0.1:9/connect_2022/v1.py", {} }), delay (delayMs), text (std::move (reply)) {}

    ~SlowUpdateCheck() override { stop (10000); }

    WebThreadResult request (const juce::String&, const UrlParameterMap&) override
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (delay));
        ++requests;
        return { WebThreadResult::success, text };
    }

    const int delay;
    const juce::String text;
    std::atomic<int> requests { 0 };
};
} // namespace

TEST (UpdateCheckThreaded, theWorkerAnnouncesWhileTheMessageThreadOpensAndClosesEditors)
{
    TemporaryFolder config;
    ScopedEnvironmentVariable configHome ("XDG_CONFIG_HOME", config.get().getFullPathName().toStdString());

    for (int round = 0; round < 6; ++round)
    {
        AudioProcessor processor;
        const auto& provider = processor.getServiceProvider();
        auto* preferences = provider.getService<Preferences> (ServiceDomain::instance);
        ASSERT_NE (preferences, nullptr);
        preferences->set (PreferenceKeys::lastUpdateCheck(), {});
        preferences->set (PreferenceKeys::lastUpdateCheckMessage(), "Version 2.0.1 is out");

        const juce::String reply ("Version 2.0." + juce::String (10 + round) + " is out");
        SlowUpdateCheck check (provider, 3 * round, reply);
        provider.removeService (ServiceDomain::instance, UpdateCheck::serviceKey());
        provider.fillService<UpdateCheck> (ServiceDomain::instance, &check);
        BlockThread audio (processor);

        // The first editor starts the check; later ones open and close
        // around the worker, reading its message as the main menu does.
        for (int opening = 0; opening < 8 || check.isThreadRunning(); ++opening)
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
            ASSERT_NE (editor, nullptr);
            pump (2);
            if (auto* seen = provider.getService<UpdateCheck> (ServiceDomain::instance))
            {
                const auto message = seen->getMessage();
                EXPECT_TRUE (message == reply || message == "Version 2.0.1 is out") << message;
            }
            processor.editorBeingDeleted (editor.get());
            editor.reset();
            pump (1);
            ASSERT_LT (opening, 2000) << "the check never finished";
        }
        EXPECT_EQ (check.requests.load(), 1) << "round " << round;
        EXPECT_EQ (check.getMessage(), reply);
        EXPECT_EQ (preferences->get (PreferenceKeys::lastUpdateCheckMessage()), reply);

        // The event the worker posted arrives with nobody left to show it.
        pump (60);
        audio.stop();
        provider.removeService (ServiceDomain::instance, UpdateCheck::serviceKey());
    }
}
