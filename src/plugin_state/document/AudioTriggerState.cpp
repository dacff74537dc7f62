/*
 * Gives the audio trigger's five float settings their start values and text converters, and
 * describes all ten members by name in one descriptor shared by every instance. Only the set-up
 * view's flag is marked transient.
 */
#include "plugin_state/document/AudioTriggerState.h"

#include "state/describe/ClassDescriptorBuilder.h"
#include "state/text/FloatDisplays.h"
#include "state/text/StringConverterFactory.h"

#include <cmath>

// The cutoffs start at opposite ends, 0 for the low cut and 1 for the high cut. The threshold
// starts at 2 to the power -3.5, about 0.088.
AudioTriggerState::AudioTriggerState()
    : hpCutoff (0.0f, 0.0f, StringConverterFactory::createForFloat (&FloatDisplays::lowCutDisplay)),
      lpCutoff (1.0f, 1.0f, StringConverterFactory::createForFloat (&FloatDisplays::highCutDisplay)),
      threshold ((float) std::exp2 (-3.5), (float) std::exp2 (-3.5), StringConverterFactory::createForFloat (&FloatDisplays::decibelDisplay)),
      detail (0.5f, 0.5f, StringConverterFactory::createForFloat (&FloatDisplays::percentDisplay)),
      delay (0.5f, 0.5f, StringConverterFactory::createForFloat (&FloatDisplays::delayDisplay))
{
}

const TypeDescriptor& AudioTriggerState::getClassTypeDescriptor()
{
    // Built on the first call and then kept; C++ guards this initialisation when several threads
    // arrive at once. transient() follows the add() it marks.
    static const std::unique_ptr<TypeDescriptor> descriptor
        = ClassDescriptorBuilder<AudioTriggerState, ComplexStateModelDescriptor<AudioTriggerState>> ("AudioTriggerState")
              .add ("active", &AudioTriggerState::active)
              .add ("useSidechain", &AudioTriggerState::useSidechain)
              .add ("hpCutoff", &AudioTriggerState::hpCutoff)
              .add ("lpCutoff", &AudioTriggerState::lpCutoff)
              .add ("threshold", &AudioTriggerState::threshold)
              .add ("detail", &AudioTriggerState::detail)
              .add ("delay", &AudioTriggerState::delay)
              .add ("algorithm", &AudioTriggerState::algorithm)
              .add ("midiOutNote", &AudioTriggerState::midiOutNote)
              .add ("setupIsVisible", &AudioTriggerState::setupIsVisible).transient()
              .build();
    return *descriptor;
}
