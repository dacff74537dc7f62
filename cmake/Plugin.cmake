# The plug-in: one core library (JUCE's shared-code target, holding every
# source under src/ and JUCE's modules, compiled once) and the VST3 and VST
# deliverables that wrap it. Tests, benchmarks and tools link the same library.

include("${CMAKE_SOURCE_DIR}/src/formats/Identity.cmake")

juce_set_vst2_sdk_path("${CMAKE_SOURCE_DIR}/src/formats/vst2")

juce_add_plugin(tidewell
    PRODUCT_NAME "${TIDEWELL_PRODUCT_NAME}"
    PLUGIN_NAME "${TIDEWELL_PLUGIN_NAME}"
    DESCRIPTION "${TIDEWELL_DESCRIPTION}"
    COMPANY_NAME "${TIDEWELL_COMPANY_NAME}"
    COMPANY_WEBSITE "${TIDEWELL_COMPANY_WEBSITE}"
    BUNDLE_ID "${TIDEWELL_BUNDLE_ID}"
    VERSION "${TIDEWELL_VERSION}"
    PLUGIN_MANUFACTURER_CODE "${TIDEWELL_MANUFACTURER_CODE}"
    PLUGIN_CODE "${TIDEWELL_PLUGIN_CODE}"
    FORMATS ${TIDEWELL_FORMATS}
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    VST3_CATEGORIES ${TIDEWELL_VST3_CATEGORIES}
    VST2_CATEGORY ${TIDEWELL_VST2_CATEGORY}
    AAX_IDENTIFIER "${TIDEWELL_AAX_IDENTIFIER}"
    NEEDS_CURL TRUE
    NEEDS_WEB_BROWSER FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE)

# VST hosts list a plug-in under its file name: no "lib" prefix.
set_target_properties(tidewell_VST PROPERTIES PREFIX "")

file(GLOB_RECURSE TIDEWELL_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
target_sources(tidewell PRIVATE ${TIDEWELL_SOURCES})
tidewell_own_sources(${TIDEWELL_SOURCES})
target_include_directories(tidewell PUBLIC "${CMAKE_SOURCE_DIR}/src")
tidewell_system_juce_includes(tidewell)

target_compile_definitions(tidewell
    PUBLIC
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=1
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_VST3_EMULATE_MIDI_CC_WITH_PARAMETERS=0
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1)

target_link_libraries(tidewell
    PRIVATE
        juce::juce_audio_utils
        juce::juce_audio_processors
        juce::juce_dsp
        juce::juce_opengl
        juce::juce_cryptography
        PkgConfig::TIDEWELL_CODECS
        PkgConfig::TIDEWELL_CURL
    PUBLIC
        juce::juce_recommended_config_flags)

# Everything that links the core library (tests, benchmarks, tools) sees the
# module headers and definitions exactly as the library was compiled with
# them, the way JUCE's own format wrappers do.
function(tidewell_link_core target)
    target_link_libraries(${target} PRIVATE tidewell PkgConfig::TIDEWELL_CODECS)
    target_include_directories(${target} SYSTEM PRIVATE
        $<TARGET_PROPERTY:tidewell,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
        $<TARGET_PROPERTY:tidewell,COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE ${TIDEWELL_WARNING_FLAGS} ${TIDEWELL_FP_FLAGS})
endfunction()
