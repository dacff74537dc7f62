# Data built into the core library: the factory waves, from their readable
# source in resources/, embedded as the TidewellResources namespace.
juce_add_binary_data(tidewell_resources
    HEADER_NAME TidewellResources.h
    NAMESPACE TidewellResources
    SOURCES "${CMAKE_SOURCE_DIR}/resources/factory-waves.json")

set_target_properties(tidewell_resources PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_libraries(tidewell PRIVATE tidewell_resources)
