# Build facts and settings compiled into the core library: the source
# revision, written at build time (a new commit shows without re-configuring),
# and where the web requests go and whom they trust. No address is code.

set(TIDEWELL_CONNECT_ENDPOINT "" CACHE STRING
    "Address of the connect service (https; plain http only to a loopback address); empty switches the update check off")
set(TIDEWELL_CONNECT_CA_FILE "" CACHE FILEPATH
    "Certificate authorities the web requests trust instead of the system's; empty: the system's")

set(TIDEWELL_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
add_custom_target(tidewell_build_revision
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}"
            "-DOUTPUT=${TIDEWELL_GENERATED_DIR}/BuildRevision.h"
            -P "${CMAKE_SOURCE_DIR}/cmake/WriteBuildRevision.cmake"
    BYPRODUCTS "${TIDEWELL_GENERATED_DIR}/BuildRevision.h")
add_dependencies(tidewell tidewell_build_revision)

set_source_files_properties("${CMAKE_SOURCE_DIR}/src/editor/sysinfo/BuildInfo.cpp"
    PROPERTIES INCLUDE_DIRECTORIES "${TIDEWELL_GENERATED_DIR}")
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/editor/web/ConnectSettings.cpp"
    PROPERTIES COMPILE_DEFINITIONS
        "TIDEWELL_CONNECT_ENDPOINT=\"${TIDEWELL_CONNECT_ENDPOINT}\";TIDEWELL_CONNECT_CA_FILE=\"${TIDEWELL_CONNECT_CA_FILE}\"")
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/framework/factory/ProductLinks.cpp"
    PROPERTIES COMPILE_DEFINITIONS
        "TIDEWELL_WEBSITE_LINK=\"${TIDEWELL_WEBSITE_LINK}\";TIDEWELL_COBRAND_LINK=\"${TIDEWELL_COBRAND_LINK}\";TIDEWELL_TUTORIALS_LINK=\"${TIDEWELL_TUTORIALS_LINK}\";TIDEWELL_UPDATE_PAGE_LINK=\"${TIDEWELL_UPDATE_PAGE_LINK}\"")
