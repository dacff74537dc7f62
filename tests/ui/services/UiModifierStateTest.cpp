#include "support/UiTestServices.h"
#include "ui/services/UiModifierState.h"

#include <gtest/gtest.h>

namespace
{
using Keys = DmMouse::HeldKeys;

struct UiModifierStateTest : ::testing::Test
{
    UiModifierStateTest()
    {
        auto owned = std::make_unique<UiModifierState> (services.provider);
        // Taken before the move, because the provider owns the state afterwards. The pointer
        // dangles once the service is removed.
        modifiers = owned.get();
        services.provider.fillServiceOwned (ServiceDomain::editor, std::move (owned));
    }

    // One run of the message queue: the pre-hook reads the keys.
    void runQueue() { services.queue->runPending(); }

    // The order here is the order of every expected array below.
    std::array<bool, 5> states() const
    {
        return { modifiers->shift.getValue(), modifiers->control.getValue(), modifiers->alt.getValue(),
                 modifiers->command.getValue(), modifiers->winCtrlAlt.getValue() };
    }

    UiTestServices services;
    UiModifierState* modifiers = nullptr;
};

// An editor base stand-in that supplies its own readings.
struct SamplingEditorBase : public Service, public ModifierSourceHolder, public ModifierSource
{
    // Null lets a test withdraw the source while the service stays registered.
    ModifierSource* getModifierSource() override { return enabled ? this : nullptr; }
    ModifierSample sampleModifiers() override { return sample; }

    bool enabled = true;
    ModifierSample sample;
};
} // namespace

TEST_F (UiModifierStateTest, theHeldKeysSetTheFiveStatesOnEachQueueRun)
{
    struct Case
    {
        const char* what;
        Keys keys;
        std::array<bool, 5> expected; // shift, control, alt, command, winCtrlAlt
    };
    // Command follows control in every row. winCtrlAlt needs all three keys: { false, true, true,
    // true } sets it, and dropping either alt or the Windows key clears it.
    const Case cases[] = {
        { "nothing", {}, { false, false, false, false, false } },
        { "shift", { true, false, false, false }, { true, false, false, false, false } },
        { "ctrl alone sets command too", { false, true, false, false }, { false, true, false, true, false } },
        { "alt", { false, false, true, false }, { false, false, true, false, false } },
        { "shift ctrl alt without the Windows key", { true, true, true, false }, { true, true, true, true, false } },
        { "left Windows key with ctrl and alt", { false, true, true, true }, { false, true, true, true, true } },
        { "Windows key and ctrl only", { false, true, false, true }, { false, true, false, true, false } },
        { "Windows key alone", { false, false, false, true }, { false, false, false, false, false } },
    };
    // All rows share one state, so each row also checks that keys held in the row before are let
    // go.
    for (const auto& c : cases)
    {
        services.mouse->keys = c.keys;
        runQueue();
        EXPECT_EQ (states(), c.expected) << c.what;
    }
}

TEST_F (UiModifierStateTest, listenersHearEachChangeOnceWithTheDefaultChangeKind)
{
    int calls = 0;
    uint8_t kind = 0;
    auto listen = [&] (const StateUpdateContext& context, SimpleStateModel<bool>&) { ++calls, kind = context.changeKind; };
    SimpleStateModel<bool>::SimpleStateFunctionListener<decltype (listen)> listener (modifiers->shift, listen);
    modifiers->shift.addListener (&listener);

    services.mouse->keys.shift = true;
    runQueue();
    runQueue(); // unchanged: no second notice
    services.mouse->keys.shift = false;
    runQueue();

    // One call for the press and one for the release.
    EXPECT_EQ (calls, 2);
    EXPECT_EQ (kind, modifiers->shift.getDefaultChangeKind());
}

TEST_F (UiModifierStateTest, registeredComponentsAreVisibleOnlyWhileWinCtrlAltIsHeld)
{
    juce::Component shown, other;
    auto doomed = std::make_unique<juce::Component>();
    modifiers->components.add (&shown);
    modifiers->components.add (doomed.get());
    doomed.reset(); // leaves the set; the next switch must not touch it
    EXPECT_EQ (modifiers->components.size(), 1u);

    services.mouse->keys = { false, true, true, true };
    runQueue();
    EXPECT_TRUE (shown.isVisible());
    // Never added to the set, so it keeps the hidden state a new juce::Component starts with.
    EXPECT_FALSE (other.isVisible());

    services.mouse->keys = { false, true, true, false };
    runQueue();
    EXPECT_FALSE (shown.isVisible());
}

TEST_F (UiModifierStateTest, anEditorBaseWithAModifierSourceIsReadInPlaceOfTheKeyboard)
{
    auto owned = std::make_unique<SamplingEditorBase>();
    auto* base = owned.get();
    services.provider.fillServiceOwned<Service> (ServiceDomain::editor, std::move (owned), ServiceKeys::audioEditorBase());

    // Keyboard and sample disagree on purpose: shift here, control and alt there. The states then
    // tell which of the two was read.
    services.mouse->keys = { true, false, false, false };
    base->sample = { ModifierSample::controlBit | ModifierSample::altBit, true };
    const int readsBefore = services.mouse->keyReads;
    runQueue();
    EXPECT_EQ (states(), (std::array<bool, 5> { false, true, true, true, true }));
    // An unchanged count shows that the keyboard was not even asked.
    EXPECT_EQ (services.mouse->keyReads, readsBefore);

    // Without a source the keyboard is read again.
    base->enabled = false;
    runQueue();
    EXPECT_EQ (states(), (std::array<bool, 5> { true, false, false, false, false }));
}

TEST_F (UiModifierStateTest, aDestroyedStateLeavesTheQueueHooksAndTheQueueRunsOn)
{
    // This destroys the state, so modifiers must not be used from here on; the read counter is
    // what is left to check.
    services.provider.removeService (ServiceDomain::editor, ServiceKeys::uiModifierState());
    const int readsBefore = services.mouse->keyReads;
    runQueue();
    EXPECT_EQ (services.mouse->keyReads, readsBefore);
}

TEST (UiModifierState, outlivingTheMessageDomainIsSafe)
{
    UiTestServices services;
    // Owned by the test and not by the provider, so that it can be destroyed after the queue.
    auto modifiers = std::make_unique<UiModifierState> (services.provider);
    services.provider.getData().clearDomain (ServiceDomain::message); // the queue goes first
    modifiers.reset();
    SUCCEED();
}
