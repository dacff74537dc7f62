#pragma once

#include "audio/host/ParameterQuantification.h"
#include "framework/services/MillisecondClock.h"
#include "framework/services/Service.h"
#include "framework/services/ServiceKeys.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <unordered_map>
#include <vector>

class DawParameter;
class DawParameterUpdateFactory;
class ServiceProvider;
class StateModelTreeTargetProvider;
class ValueAdapter;

// Creates the processor's host parameters in slot order and knows which
// document member each bound one serves (member model id to slot index).
// A bound parameter writes host values into the audio document and watches
// the member's message-side copy, found by id in the message domain's tree
// once that is registered. Audio domain; set up on the message thread while
// the processor is built, the map read from the message thread.
class DawParameterHandler : public Service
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
    std::unordered_map<juce::int32, juce::int32> memberToIndex;
    // Owned by the processor once added; owned here only while there is none.
    std::vector<DawParameter*> parameters;
    std::vector<std::unique_ptr<DawParameter>> unadded;
};
