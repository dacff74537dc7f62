#pragma once

#include "audio/host/ParameterQuantification.h"
#include "framework/services/MillisecondClock.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"
#include "framework/services/TransmitTarget.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <limits>
#include <unordered_map>
#include <vector>

class DawParameter;
class DawParameterUpdateFactory;
class ServiceProvider;
class StateModelTreeTargetProvider;
class StateModelUpdateFactoryContext;
class ValueAdapter;

// Creates the processor's host parameters in slot order and knows which
// document member each bound one serves (member model id to slot index).
// A bound parameter writes host values into the audio document and watches
// the member's message-side copy, found by id in the message domain's tree
// once that is registered. Audio domain; set up on the message thread while
// the processor is built, the map read afterwards from the message thread and
// from loading threads.
//
// As the state transmitter's load listener it gives the parameters the values
// of every document sent to the live state, on the loading thread, before
// either copy has it: a host reads its parameters as soon as its restore
// returns, while the message copy may follow only when the message thread
// runs its queue. When that copy then takes the document in, the parameters
// stay as they are (see DawParameter::setLoadWasShownTest).
class DawParameterHandler : public Service, public TransmitTarget::LoadListener
{
public:
    static const juce::Identifier& serviceKey() { return ServiceKeys::dawParameterHandler(); }

    static const juce::String& reservedName();

    DawParameterHandler (DawParameterUpdateFactory* factory, int productParameterCount,
                         const ParameterQuantification::AbstractQuantification& quantification
                             = ParameterQuantification::Provider<ParameterQuantification::Legacy>::getInstance(),
                         const MillisecondClock& clock = MillisecondClock::approximate(),
                         const ServiceProvider* provider = nullptr);
    ~DawParameterHandler() override;

    // The processor the parameters are added to (which owns them).
    void setProcessor (juce::AudioProcessor* processorToServe) { processor = processorToServe; }

    // Appends a parameter bound to `audioMember` (host values go there) whose
    // listener watches `messageMember`; when that is null, the message tree's
    // node of the same id, or else the audio member itself.
    DawParameter& addBoundParameter (const juce::String& name, ValueAdapter& audioMember,
                                     ValueAdapter* messageMember = nullptr);
    // Appends `count` unbound "X (Reserved)" placeholders.
    void addReservedParameters (int count);
    // Pads with placeholders up to the product's parameter count.
    void padToParameterCount();
    // Every bound parameter's default and value become its member's current
    // value, with no hold-back in force.
    void takeDefaultsFromMembers();

    // The slot bound to the member with this model id, or -1.
    int getParameterIndex (juce::int32 memberModelId) const;
    const std::unordered_map<juce::int32, juce::int32>& getMemberIndexMap() const { return memberToIndex; }

    int getNumParameters() const { return (int) parameters.size(); }
    DawParameter* getParameter (int index) const;

    // A document sent to the live state (any thread but the audio thread):
    // every bound parameter takes its member's value in it, as a load.
    void documentSent (const StateModelTreeTargetProvider& documentNodes, int32_t generation) override;

    // This product designates no bypass parameter.
    juce::AudioProcessorParameter* getBypassParameter() const { return nullptr; }

private:
    void add (std::unique_ptr<DawParameter> parameter);

    juce::AudioProcessor* processor = nullptr;
    DawParameterUpdateFactory* updateFactory;
    const int parameterCount;
    const ParameterQuantification::AbstractQuantification& quantification;
    const MillisecondClock& clock;
    StateModelTreeTargetProvider* messageTargets = nullptr;
    // The message copy's update context: while it takes in a root update,
    // its generation is that update's.
    StateModelUpdateFactoryContext* messageContext = nullptr;
    // The newest generation whose document the parameters were given.
    std::atomic<int32_t> shownGeneration { std::numeric_limits<int32_t>::min() };
    std::unordered_map<juce::int32, juce::int32> memberToIndex;
    // Owned by the processor once added; owned here only while there is none.
    std::vector<DawParameter*> parameters;
    std::vector<std::unique_ptr<DawParameter>> unadded;
};
