# Warnings and floating-point rules for the project's own sources. JUCE, the
# VST3 SDK and fst are included as system headers, so they stay quiet.

set(TIDEWELL_WARNING_FLAGS -Wall -Wextra)
# Display texts depend on exact single-precision steps: no contraction into FMA.
set(TIDEWELL_FP_FLAGS -ffp-contract=off -fno-fast-math)

function(tidewell_own_sources)
    set_source_files_properties(${ARGN} PROPERTIES
        COMPILE_OPTIONS "${TIDEWELL_WARNING_FLAGS};${TIDEWELL_FP_FLAGS}")
endfunction()

function(tidewell_system_juce_includes target)
    target_include_directories(${target} SYSTEM PRIVATE ${TIDEWELL_JUCE_INCLUDES}
        "${TIDEWELL_JUCE_INCLUDES}/juce_audio_processors/format_types/VST3_SDK")
endfunction()
