#pragma once

#include "audio/host/ParameterQuantification.h"
#include "framework/services/MillisecondClock.h"
#include "state/modify/StateUpdateContext.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>

class DawParameterUpdateFactory;
class StateListener;
class StateModel;
class ValueAdapter;

// One host parameter slot. The host's value is stored atomically and carried
// to the audio side by a pooled update task; the audio queue's post-run hook
// then applies it to the bound document member, unless the user edited that
// member less than 1200 ms ago. The other way, a change of the member updates
// the value and notifies the host, wrapped in a change gesture when the user
// made it outside one. An unbound slot is a placeholder: not automatable, and
// host values for it are applied to nothing.
//
// Owned by the juce::AudioProcessor it is added to. setValue on any thread;
// the apply step on the audio queue's consumer; member changes on the thread
// that changes the member.
class DawParameter : public juce::AudioProcessorParameter
{
public:
    static constexpr juce::uint32 holdBackMs = 1200;

    DawParameter (int slotIndex, const juce::String& parameterName, DawParameterUpdateFactory* factory,
                  const MillisecondClock& clockToUse = MillisecondClock::approximate());
    ~DawParameter() override;

    // Binds the parameter to `audioMember`, where host values are written. The
    // member listener and the non-zero test watch `messageMember`, the
    // message-side copy of the same member (the audio member when null).
    void connectWith (const ParameterQuantification::AbstractQuantification& quantification,
                      ValueAdapter& audioMember, ValueAdapter* messageMember = nullptr);

    float getValue() const override { return value.load (std::memory_order_relaxed); }
    void setValue (float newValue) override;
    float getDefaultValue() const override { return defaultValue; }
    juce::String getName (int maximumStringLength) const override { return name.substring (0, maximumStringLength); }
    juce::String getLabel() const override { return {}; }
    int getNumSteps() const override { return stepCount >= 1 ? stepCount : 2147483647; }
    bool isDiscrete() const override { return discrete; }
    bool isBoolean() const override { return false; }
    float getValueForText (const juce::String&) const override { return 0.0f; }
    bool isOrientationInverted() const override { return false; }
    bool isAutomatable() const override { return automatable; }
    bool isMetaParameter() const override { return false; }
    Category getCategory() const override { return genericParameter; }

    int getSlotIndex() const noexcept { return slot; }
    bool isBound() const noexcept { return boundMember != nullptr; }
    StateModel* getBoundMember() const noexcept { return boundMember; }

    // The normalised value of the bound member as the host sees it (through
    // the quantification for stepped members); 0 when unbound.
    float getMemberNormalised() const;
    // The same for `member`, a copy of the bound member in any document of
    // the bound one's type (a loaded document before it goes live).
    float normalisedOf (const ValueAdapter& member) const;

    // A loaded document whose values the host was given when it was sent
    // (loadWasShown answers true while the watched copy takes it in) changes
    // the parameter no more: the host may have moved it since. Message side
    // (the thread that changes the watched member).
    void setLoadWasShownTest (std::function<bool()> loadWasShown) { loadShown = std::move (loadWasShown); }
    void setDefaultValue (float normalised) { defaultValue = normalised; }

    // Whether a normalised value maps to a non-zero member value.
    bool isNonZero (float normalised) const { return nonZeroTest ? nonZeroTest (normalised) : false; }

    // The member was edited by the user: host values wait 1200 ms.
    void markUserEdit();
    // Whether a host value may be applied now. The counter wraps, so only the
    // distance to the hold-back's end is compared, never the two values.
    bool isDue (juce::uint32 now) const noexcept;
    // Applies the host value stored at this moment to the member. Audio
    // queue's consumer.
    void applyFromHost();

    // Gates gestures, host notification and posting.
    void setNotifying (bool shouldNotify) noexcept { notifying = shouldNotify; }

    // A change of the bound member: context and the value it maps to.
    void onMemberChanged (const StateUpdateContext& context, float normalised);

    const MillisecondClock& getClock() const noexcept { return clock; }

private:
    void storeAndNotify (float normalised);

    const int slot;
    const juce::String name;
    bool automatable = false;
    bool discrete = false;
    int stepCount = -1;
    bool notifying = true;
    std::atomic<float> value { 0.0f };
    float defaultValue = 0.0f;
    // Bit 32 set while a hold-back is in force; the low word is its end.
    std::atomic<juce::uint64> holdBack { 0 };
    int gestureCount = 0;
    DawParameterUpdateFactory* updateFactory;
    const MillisecondClock& clock;

    StateModel* boundMember = nullptr;
    ValueAdapter* hostTarget = nullptr;
    ValueAdapter* watchedMember = nullptr;
    const ParameterQuantification::AbstractQuantification* quantification = nullptr;
    std::function<void (float)> applyValue;
    std::function<bool (float)> nonZeroTest;
    std::function<bool()> loadShown;
    std::unique_ptr<StateListener> memberListener;

    JUCE_DECLARE_NON_COPYABLE (DawParameter)
};
