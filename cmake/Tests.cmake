# GoogleTest suites, run through CTest. Every tests/**/*Test.cpp file joins the
# one test program; each test is its own CTest case (gtest_discover_tests).

enable_testing()
include(GoogleTest)

file(GLOB_RECURSE TIDEWELL_TEST_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/tests/*Test.cpp")
# tests/formats/vst2 loads the built VST into its own program (below).
list(FILTER TIDEWELL_TEST_SOURCES EXCLUDE REGEX "/tests/formats/vst2/")
file(GLOB TIDEWELL_TEST_SUPPORT CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/tests/support/*.cpp" "${CMAKE_SOURCE_DIR}/tests/support/*.h")

add_executable(tidewell_tests ${TIDEWELL_TEST_SOURCES} ${TIDEWELL_TEST_SUPPORT})
tidewell_link_core(tidewell_tests)
target_include_directories(tidewell_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(tidewell_tests PRIVATE GTest::gtest GTest::gmock Threads::Threads)
target_compile_definitions(tidewell_tests PRIVATE
    TIDEWELL_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")

gtest_discover_tests(tidewell_tests DISCOVERY_TIMEOUT 120 TEST_FILTER "-*OnDisplay*"
    PROPERTIES TIMEOUT 300)
# Tests that move the real pointer of the X display (and the host's editor
# mode below, which drives it through XTEST) take turns: run side by side,
# one would see the other's pointer.
gtest_discover_tests(tidewell_tests DISCOVERY_TIMEOUT 120 TEST_FILTER "*OnDisplay*"
    PROPERTIES TIMEOUT 300 RESOURCE_LOCK x_pointer)

# End-to-end checks of the built binaries through tidewell-host.
add_test(NAME host.vst3
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/tools/host_roundtrip.sh"
            "$<TARGET_FILE:tidewell-host>" "$<TARGET_FILE_DIR:tidewell_VST3>/../.." vst3
            "$<TARGET_FILE:make-demo-loop>")
add_test(NAME host.vst
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/tools/host_roundtrip.sh"
            "$<TARGET_FILE:tidewell-host>" "$<TARGET_FILE:tidewell_VST>" vst
            "$<TARGET_FILE:make-demo-loop>")
set_tests_properties(host.vst3 host.vst PROPERTIES TIMEOUT 600)

# The host's editor mode on both binaries; needs an X display (skips without).
foreach(format vst3 vst)
    if(format STREQUAL "vst3")
        set(plugin_path "$<TARGET_FILE_DIR:tidewell_VST3>/../..")
    else()
        set(plugin_path "$<TARGET_FILE:tidewell_VST>")
    endif()
    add_test(NAME host.editor.${format}
        COMMAND bash "${CMAKE_SOURCE_DIR}/tests/tools/host_editor.sh"
                "$<TARGET_FILE:tidewell-host>" "${plugin_path}" ${format} "$<TARGET_FILE:make-demo-loop>")
    set_tests_properties(host.editor.${format} PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77
        RESOURCE_LOCK x_pointer)
    # The main screen's controls with real input; its snapshots stay in build/snapshots.
    add_test(NAME host.mainscreen.${format}
        COMMAND bash "${CMAKE_SOURCE_DIR}/tests/tools/host_main_screen.sh"
                "$<TARGET_FILE:tidewell-host>" "${plugin_path}" ${format} "$<TARGET_FILE:make-demo-loop>"
                "${CMAKE_BINARY_DIR}/snapshots")
    set_tests_properties(host.mainscreen.${format} PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77
        RESOURCE_LOCK x_pointer)
endforeach()

# Snapshots of the editor at every zoom in every speed type, kept in
# build/snapshots, on a virtual screen of its own (skips without xvfb-run or
# a display).
add_test(NAME host.snapshots
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/tools/host_snapshots.sh"
            "$<TARGET_FILE:tidewell-host>" "$<TARGET_FILE_DIR:tidewell_VST3>/../.." "${CMAKE_BINARY_DIR}/snapshots")
set_tests_properties(host.snapshots PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

# Real X pointer input from xdotool into the host's editor window; the
# checks whose controls the editor has (tests/tools/host_pointer.sh).
set(TIDEWELL_POINTER_CHECKS pointer_moves wave_button mix_shift_drag predefined_selection end_phase_slider)
add_test(NAME host.pointer
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/tools/host_pointer.sh"
            "$<TARGET_FILE:tidewell-host>" "$<TARGET_FILE_DIR:tidewell_VST3>/../.." ${TIDEWELL_POINTER_CHECKS})
set_tests_properties(host.pointer PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 RESOURCE_LOCK x_pointer)

# The built VST driven by a host of our own that speaks the VST 2.4 interface
# by its numbers and includes no VST header, so it cannot share a wrong number
# with the plug-in. It links no JUCE: the plug-in brings its own.
find_package(ZLIB REQUIRED)
file(GLOB TIDEWELL_VST2_HOST_TEST_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_SOURCE_DIR}/tests/formats/vst2/*.cpp" "${CMAKE_SOURCE_DIR}/tests/formats/vst2/*.h")
add_executable(tidewell_vst2_host_tests ${TIDEWELL_VST2_HOST_TEST_SOURCES})
tidewell_own_sources(${TIDEWELL_VST2_HOST_TEST_SOURCES})
add_dependencies(tidewell_vst2_host_tests tidewell_VST)
target_include_directories(tidewell_vst2_host_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(tidewell_vst2_host_tests PRIVATE GTest::gtest_main ZLIB::ZLIB Threads::Threads ${CMAKE_DL_LIBS})
target_compile_definitions(tidewell_vst2_host_tests PRIVATE
    TIDEWELL_VST2_PLUGIN_PATH="$<TARGET_FILE:tidewell_VST>")
gtest_discover_tests(tidewell_vst2_host_tests TEST_PREFIX "vst2." PROPERTIES TIMEOUT 120)

# Every VST constant JUCE's VST client and host use is in the interface
# shim's compile-time checks.
add_test(NAME vst2.interface_coverage
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/formats/vst2/interface_coverage.sh" "${TIDEWELL_JUCE_INCLUDES}"
            "${CMAKE_SOURCE_DIR}/src/formats/vst2/pluginterfaces/vst2.x/InterfaceChecks.h")

# The include layers, on small trees and on src/ (scripts/check-layers.py).
add_test(NAME layers.check
    COMMAND bash "${CMAKE_SOURCE_DIR}/tests/tools/check_layers_test.sh" "${CMAKE_SOURCE_DIR}")

# Ten minutes of audio at 48 kHz through the VST3, rendered offline.
set(TIDEWELL_SOAK_SECONDS 600 CACHE STRING "Seconds of audio the host.soak test renders")
# The host checks every sample and exits non-zero with the reason.
add_test(NAME host.soak
    COMMAND "$<TARGET_FILE:tidewell-host>" "$<TARGET_FILE_DIR:tidewell_VST3>/../.." --soak ${TIDEWELL_SOAK_SECONDS} --seed 1)
set_tests_properties(host.soak PROPERTIES TIMEOUT 600)
