# tidewell-host: a headless host that loads the built plug-in binaries by path
# through JUCE's own hosting classes, as a DAW would. It compiles its own copy
# of JUCE's modules with plug-in hosting switched on, which the plug-in itself
# must not have, so it does not link the core library.

juce_add_gui_app(tidewell-host
    PRODUCT_NAME "tidewell-host"
    COMPANY_NAME "${TIDEWELL_COMPANY_NAME}"
    VERSION "${TIDEWELL_VERSION}")

file(GLOB TIDEWELL_HOST_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tools/tidewell-host/*.cpp"
                                                  "${CMAKE_SOURCE_DIR}/tools/tidewell-host/*.h")
target_sources(tidewell-host PRIVATE ${TIDEWELL_HOST_SOURCES})
tidewell_own_sources(${TIDEWELL_HOST_SOURCES})
set_target_properties(tidewell-host PROPERTIES OUTPUT_NAME tidewell-host)

# The VST2 interface (fst, through our shim) must come after the VST3 SDK's
# folders, which JUCE adds itself.
target_include_directories(tidewell-host SYSTEM PRIVATE
    ${TIDEWELL_JUCE_INCLUDES}
    "${TIDEWELL_JUCE_INCLUDES}/juce_audio_processors/format_types/VST3_SDK"
    "${CMAKE_SOURCE_DIR}/src/formats/vst2")

target_compile_definitions(tidewell-host PRIVATE
    JUCE_PLUGINHOST_VST3=1
    JUCE_PLUGINHOST_VST=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_APPLICATION_NAME_STRING="tidewell-host"
    JUCE_APPLICATION_VERSION_STRING="${TIDEWELL_VERSION}")

# The editor mode drives and reads the display through Xlib and XTEST.
find_package(X11 REQUIRED)
target_link_libraries(tidewell-host PRIVATE
    X11::X11 X11::Xtst
    juce::juce_audio_utils
    juce::juce_audio_processors
    juce::juce_audio_formats
    PkgConfig::TIDEWELL_CODECS
    juce::juce_recommended_config_flags)

# make-demo-loop: writes the generated drum-and-pad loop the host tests and
# demos render. Only needs JUCE's audio formats, which the core library has.
add_executable(make-demo-loop
    "${CMAKE_SOURCE_DIR}/tools/make-demo-loop/Main.cpp"
    "${CMAKE_SOURCE_DIR}/tools/make-demo-loop/DemoLoop.cpp"
    "${CMAKE_SOURCE_DIR}/tools/make-demo-loop/DemoLoop.h")
tidewell_link_core(make-demo-loop)

# make-default-bank: regenerates resources/VstBank.fxb, the built-in bank with
# the default document, from the core library's own document and factory waves.
add_executable(make-default-bank "${CMAKE_SOURCE_DIR}/tools/make-default-bank/Main.cpp")
tidewell_link_core(make-default-bank)
tidewell_own_sources("${CMAKE_SOURCE_DIR}/tools/make-default-bank/Main.cpp")
