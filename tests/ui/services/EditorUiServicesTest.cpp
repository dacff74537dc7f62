#include "audio/processor/AudioProcessor.h"
#include "support/RecordingMouse.h"
#include "ui/services/DesktopMouse.h"
#include "ui/services/TimerSlave.h"
#include "ui/services/TimerSlaves.h"
#include "ui/services/UiModifierState.h"

#include <gtest/gtest.h>

namespace
{
// Pumps the message loop until the processor's 50 ms timer has run (the
// condition holds) or two seconds passed.
template <typename Condition>
bool pumpUntil (Condition condition)
{
    for (int i = 0; i < 100 && ! condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    return condition();
}

struct CountingSlave : public TimerSlave
{
    using TimerSlave::TimerSlave;
    void timerCallback() override { ++ticks; }
    int ticks = 0;
};
} // namespace

// The editor domain an opened editor gets: the desktop pointer, the modifier
// keys refreshed by the processor's timer, and the shared tick.
TEST (EditorUiServices, theProcessorsTimerRefreshesTheModifierKeysAndTicksTheSlaves)
{
    AudioProcessor processor;
    const auto& provider = processor.getServiceProvider();
    // As a host opens it: the processor knows it as its active editor.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    constexpr auto d = ServiceDomain::editor;
    EXPECT_NE (dynamic_cast<DesktopMouse*> (provider.getService<DmMouse> (d)), nullptr);

    // The real pointer gives way to a recording one.
    provider.removeService (d, ServiceKeys::dmMouse());
    auto owned = std::make_unique<RecordingMouse>();
    auto* mouse = owned.get();
    provider.fillServiceOwned<DmMouse> (d, std::move (owned));
    mouse->keys.control = true;

    auto* modifiers = provider.getService<UiModifierState> (d);
    ASSERT_NE (modifiers, nullptr);
    {
        CountingSlave slave (provider);
        ASSERT_TRUE (pumpUntil ([&] { return slave.ticks > 0; }));
        EXPECT_TRUE (modifiers->control.getValue());
        EXPECT_TRUE (modifiers->command.getValue());
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (60); // the slave is gone

    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (60); // no editor: nothing to refresh
}
